#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/TForm1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The name the taskbar shows.
    QApplication::setApplicationDisplayName(QStringLiteral("Tavrel v2.0"));
    // The window speaks Russian whatever the desktop's language, so the
    // dialogs Qt itself draws (saving a file, a context menu of the field)
    // should too. Without the translations installed they stay in English.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    tavrel::TForm1 form;
    form.show();
    return application.exec();
}
