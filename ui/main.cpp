#include <QApplication>

#include "ui/TForm1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name the taskbar shows.
    QApplication::setApplicationDisplayName(QStringLiteral("Tavrel v2.0"));
    tavrel::TForm1 form;
    form.show();
    return application.exec();
}
