#include "ui/TMenuKeysFilter.h"

#include <QKeyEvent>

namespace tavrel {

TMenuKeysFilter::TMenuKeysFilter(QObject* parent) : QObject(parent) {}

void TMenuKeysFilter::SetKeys(QList<QKeySequence> keys) { Keys = std::move(keys); }

bool TMenuKeysFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(
        QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
    if (!Keys.contains(pressed)) return false;
    event->ignore();  // not claimed: the shortcut goes to the menu
    return true;      // and the control never sees the override
}

}  // namespace tavrel
