/*
 * Shows the program's built-in help pages in one top-level window, with Back, Forward and Contents
 * actions over a QTextBrowser. ShowContents creates the window on first use, keeps it in a guarded
 * pointer and brings it to the front at the contents page. Instance only reads that pointer. The
 * browser's history signals enable and disable the Back and Forward actions, and each change of
 * page retitles the window from the page's title.
 */
#include "ui/THelpWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace tavrel {

namespace {

// The QPointer becomes null if the window is deleted, so ShowContents then makes a new one.
QPointer<THelpWindow> TheHelpWindow;

}  // namespace

QUrl THelpWindow::ContentsPage() { return QUrl(QStringLiteral("qrc:/help/index.html")); }

// Qt::Window makes this a top-level window even when a parent is given.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    // Help left open must not keep the program running once its main
    // window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    // Each action takes its icon from the current style, and its tooltip names the shortcut in the
    // platform's own notation.
    const auto action = [this, bar](const char* name, const QString& text,
                                    QStyle::StandardPixmap icon, const QKeySequence& key) {
        QAction* a = bar->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        return a;
    };
    BackAction = action("BackAction", QStringLiteral("Назад"), QStyle::SP_ArrowBack,
                        QKeySequence(Qt::ALT | Qt::Key_Left));
    ForwardAction = action("ForwardAction", QStringLiteral("Вперёд"), QStyle::SP_ArrowForward,
                           QKeySequence(Qt::ALT | Qt::Key_Right));
    ContentsAction = action("ContentsAction", QStringLiteral("Содержание"), QStyle::SP_DirHomeIcon,
                            QKeySequence(Qt::ALT | Qt::Key_Home));

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(Browser, 1);

    connect(BackAction, &QAction::triggered, Browser, &QTextBrowser::backward);
    connect(ForwardAction, &QAction::triggered, Browser, &QTextBrowser::forward);
    connect(ContentsAction, &QAction::triggered, this, &THelpWindow::GoToContents);
    connect(Browser, &QTextBrowser::backwardAvailable, BackAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardAction, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::sourceChanged, this, &THelpWindow::UpdateTitle);
    // Disabled until the browser reports history, which it does only after pages are visited.
    BackAction->setEnabled(false);
    ForwardAction->setEnabled(false);

    // Escape closes the window; the action is added to the window, so the key works while the
    // window has focus.
    auto* closeAction = new QAction(this);
    closeAction->setShortcut(Qt::Key_Escape);
    connect(closeAction, &QAction::triggered, this, &QWidget::close);
    addAction(closeAction);

    Browser->document()->setDocumentMargin(12);
    Browser->setSource(ContentsPage());
    // Some ninety characters to a line: the pages' tables need the width.
    const QFontMetrics metrics = Browser->fontMetrics();
    // The size is 110 average characters by 38 lines, shrunk to at most nine tenths of the primary
    // screen's available area.
    QSize size(metrics.averageCharWidth() * 110, metrics.lineSpacing() * 38);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
}

THelpWindow* THelpWindow::Instance() { return TheHelpWindow; }

THelpWindow* THelpWindow::ShowContents() {
    if (!TheHelpWindow) {
        TheHelpWindow = new THelpWindow;
        // Not owned by any window, so it goes when the program does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                         [] { delete TheHelpWindow.data(); });
    }
    THelpWindow* window = TheHelpWindow;
    // Moving to the contents before showing the window means it opens at the top of the contents
    // page.
    window->GoToContents();
    // A minimized window is restored first, since show alone leaves it minimized.
    if (window->isMinimized()) window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

void THelpWindow::GoToContents() {
    // The page is set again only when another page is shown; either way the view scrolls to the
    // top.
    if (Browser->source() != ContentsPage()) Browser->setSource(ContentsPage());
    Browser->verticalScrollBar()->setValue(0);
}

void THelpWindow::UpdateTitle() {
    const QString page = Browser->documentTitle();
    // A page with no title gives the bare window name.
    setWindowTitle(page.isEmpty() ? QStringLiteral("Справка Tavrel")
                                  : QStringLiteral("Справка Tavrel — ") + page);
}

}  // namespace tavrel
