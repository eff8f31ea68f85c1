#pragma once

#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace tavrel {

// The program's own help: Russian pages compiled into the program, read in
// a window of their own that can stay open beside the main window.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    // The one help window of the application, made on first use, brought to
    // the front at its contents page. The page the reader left stays one
    // "Назад" away.
    static THelpWindow* ShowContents();
    // The window ShowContents made, or null before the first call.
    static THelpWindow* Instance();

    static QUrl ContentsPage();

    void GoToContents();

    QTextBrowser* Browser;
    QAction *BackAction, *ForwardAction, *ContentsAction;

private:
    void UpdateTitle();
};

}  // namespace tavrel
