#pragma once

// The desktop colours the window was drawn with, fixed here so the window
// looks the same whatever theme the desktop runs.

#include <QColor>

namespace tavrel {

inline const QColor clInfoBk{255, 255, 225};
inline const QColor clActiveBorder{180, 180, 180};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clWindowText{0, 0, 0};
inline const QColor clBlue{0, 0, 255};
inline const QColor clMaroon{128, 0, 0};
inline const QColor clRed{255, 0, 0};
// The hint colour, red 255, green 255, blue 153.
inline const QColor kHintColor{255, 255, 153};

}  // namespace tavrel
