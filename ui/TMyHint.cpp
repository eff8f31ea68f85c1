/*
 * A proxy style that changes only the tooltip's wake-up delay, leaving every other hint to the
 * base style. Install makes it the application's style, then sets the tooltip font and colour, in
 * that order.
 */
#include "ui/TMyHint.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace tavrel {

TMyHint::TMyHint(int hintPauseMs) : HintPause(hintPauseMs) {}

int TMyHint::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                       QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) return HintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TMyHint::Install(const QColor& hintColor, int hintPauseMs) {
    QApplication::setStyle(new TMyHint(hintPauseMs));
    QToolTip::setFont(QFont(QStringLiteral("Tahoma"), 10));
    QPalette palette = QToolTip::palette();
    palette.setColor(QPalette::ToolTipBase, hintColor);
    // The inactive group is set too, so hints keep the colour when the window is not active.
    palette.setColor(QPalette::Inactive, QPalette::ToolTipBase, hintColor);
    QToolTip::setPalette(palette);
}

}  // namespace tavrel
