#include "ui/TDesktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "ui/THelpWindow.h"

namespace tavrel {

QString ResolveHelpFile(const QString& fileName, const QString& programDir,
                        const QString& workingDir) {
    const QString beside = QDir(programDir).absoluteFilePath(fileName);
    if (QFileInfo::exists(beside)) return beside;
    return QDir(workingDir).absoluteFilePath(fileName);
}

TDesktop TDesktop::System() {
    TDesktop desktop;
    // The only command the window gives is the contents one.
    desktop.ShowHelp = [](const QString& /*fileName*/, int /*command*/) {
        THelpWindow::ShowContents();
    };
    desktop.Open = [](const QString& verb, const QUrl& url) {
        if (verb == QLatin1String("open")) QDesktopServices::openUrl(url);
    };
    return desktop;
}

}  // namespace tavrel
