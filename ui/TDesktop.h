#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace tavrel {

// The window's two ways out: showing help and opening a web page. Each is a
// replaceable function, so a test sees exactly what the window handed over
// and nothing is started.
struct TDesktop {
    // The help file by its bare name, and the help command (kHelpContents).
    std::function<void(const QString& fileName, int command)> ShowHelp;
    // A verb ("open") and the address to apply it to.
    std::function<void(const QString& verb, const QUrl& url)> Open;

    // Help is always the program's own, whatever file is named: no desktop
    // here has a viewer for that format, and built-in pages are the same on
    // every install. The web page goes to the desktop's browser; a missing
    // browser is the desktop's to report, not ours. Neither ever blocks.
    static TDesktop System();
};

inline constexpr int kHelpContents = 3;

}  // namespace tavrel
