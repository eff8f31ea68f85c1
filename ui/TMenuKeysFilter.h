#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

namespace tavrel {

// Makes the menu's shortcuts win over the focused control. An editable text
// field claims Ctrl+C and Ctrl+V for itself through the shortcut-override
// event, so the menu item would never fire; this filter refuses that claim
// for every key that a menu item holds.
class TMenuKeysFilter : public QObject {
    Q_OBJECT
public:
    explicit TMenuKeysFilter(QObject* parent = nullptr);
    void SetKeys(QList<QKeySequence> keys);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QKeySequence> Keys;
};

}  // namespace tavrel
