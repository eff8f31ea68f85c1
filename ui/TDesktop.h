#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace tavrel {

// The window's two ways out to the desktop: showing the help file and
// opening a web page. Each is a replaceable function, so a test sees exactly
// what the window handed over and nothing is started.
struct TDesktop {
    // The help file by its bare name, and the help command (kHelpContents).
    std::function<void(const QString& fileName, int command)> ShowHelp;
    // A verb ("open") and the address to apply it to.
    std::function<void(const QString& verb, const QUrl& url)> Open;

    // Hands both to the desktop's own viewers; neither ever blocks, and a
    // missing viewer or file is the desktop's to report, not ours.
    static TDesktop System();
};

inline constexpr int kHelpContents = 3;

// Where the help file is looked for: beside the program, else in the
// working folder (the path there is returned even when it is missing too).
QString ResolveHelpFile(const QString& fileName, const QString& programDir,
                        const QString& workingDir);

}  // namespace tavrel
