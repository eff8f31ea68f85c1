#pragma once

#include <QProxyStyle>

namespace tavrel {

// The look of every hint of the program: Tahoma 10 pt on the hint colour,
// shown once the mouse has rested on a control for the hint pause.
class TMyHint : public QProxyStyle {
public:
    explicit TMyHint(int hintPauseMs);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Makes TMyHint the application's style. Installing a style wipes the
    // tooltip font, so the font is set after it, here.
    static void Install(const QColor& hintColor, int hintPauseMs);

private:
    int HintPause;
};

}  // namespace tavrel
