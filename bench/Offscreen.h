#pragma once

// A window bench runs offscreen unless told otherwise, and offscreen
// complains of every window it cannot raise; the figures stay readable
// without those lines. Call before the QApplication is made.

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace tavrel::bench {

inline void QuietOffscreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg ||
            !text.startsWith(QStringLiteral("This plugin does not support")))
            fprintf(stderr, "%s\n", qPrintable(text));
    });
}

}  // namespace tavrel::bench
