#include "ui/TDesktop.h"

#include <QDesktopServices>

#include "ui/THelpWindow.h"

namespace tavrel {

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
