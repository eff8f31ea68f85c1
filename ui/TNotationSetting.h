#pragma once

#include <QObject>

#include "writers/Notation.h"

namespace tavrel {

// "Запись: слова / символы": how the window writes every formula it shows,
// in the language's words or in a textbook's symbols. One per main window
// and kept for the session; the properties window switches it, and its
// report and solution and the worked row all read it here.
class TNotationSetting : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    writers::TNotation Value() const { return Notation; }
    void Set(writers::TNotation notation) {
        if (notation == Notation) return;
        Notation = notation;
        emit Changed(notation);
    }

signals:
    void Changed(writers::TNotation notation);

private:
    writers::TNotation Notation = writers::TNotation::Words;
};

}  // namespace tavrel
