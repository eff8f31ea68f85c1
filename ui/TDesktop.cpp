#include "ui/TDesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace tavrel {

QString ResolveHelpFile(const QString& fileName, const QString& programDir,
                        const QString& workingDir) {
    const QString beside = QDir(programDir).absoluteFilePath(fileName);
    if (QFileInfo::exists(beside)) return beside;
    return QDir(workingDir).absoluteFilePath(fileName);
}

TDesktop TDesktop::System() {
    TDesktop desktop;
    // The desktop's viewer opens the file at its start, which is its contents.
    desktop.ShowHelp = [](const QString& fileName, int /*command*/) {
        const QString path = ResolveHelpFile(fileName, QCoreApplication::applicationDirPath(),
                                             QDir::currentPath());
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    desktop.Open = [](const QString& verb, const QUrl& url) {
        if (verb == QLatin1String("open")) QDesktopServices::openUrl(url);
    };
    return desktop;
}

}  // namespace tavrel
