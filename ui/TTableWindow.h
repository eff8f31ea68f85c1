#pragma once

#include <QPointer>
#include <QWidget>

namespace tavrel {

class TForm1;
class TTableGrid;

// "Таблица в отдельном окне": the grid's table in a window of its own that
// can grow to the whole screen, while the main window keeps its fixed size.
// Its grid shows what the main one shows, parts' columns and rows shown
// included, answers with the same menu and keys, and scrolls in step with
// it both ways.
class TTableWindow : public QWidget {
    Q_OBJECT
public:
    explicit TTableWindow(TForm1& form);

    TTableGrid* Grid;

private:
    // Copies the main grid's table, and what it shows of it, after the
    // change that asked for it has run its course.
    void MirrorLater();
    void Mirror();
    void Step(const TTableGrid& from, TTableGrid& to);

    TForm1& Form;
    // The main grid may go first as the form closes.
    QPointer<TTableGrid> Main;
    bool Stepping = false;
    bool MirrorPending = false;
};

}  // namespace tavrel
