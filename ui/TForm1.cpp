/*
 * Builds the main window in code. The constructor creates the client controls, the word buttons,
 * the menu, the grid's menu and the status bar in that order, with later steps using widgets the
 * earlier ones made, and then fixes the window's size and centres it. One button table drives both
 * each button's look and the command it runs. The Edit and Help menus' shortcuts are also handed
 * to a key filter on the field and the grid. Every message box goes through MessageBox, which a
 * test hook can take over, down to ShowPlatformMessageBox, which picks the icon from the flags and
 * turns CR-based breaks into line feeds.
 */
#include "ui/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/TColors.h"
#include "ui/TFormWindowOps.h"
#include "ui/TLogEdit.h"
#include "ui/TMenuKeysFilter.h"
#include "ui/TMyHint.h"
#include "ui/TTableGrid.h"
#include "ui/TavrelConfig.h"

namespace tavrel {

namespace {

// Client area in pixels below the menu bar: the field (54), the table box (213), the button box
// (69) and the 19-pixel status bar add up to 355.
constexpr int kClientWidth = 494;
constexpr int kClientHeight = 355;
constexpr int kHintPauseMs = 500;
const char* const kTitle = "Tavrel v2.0";

// A font by its height in pixels, as the window was laid out in them.
QFont PixelFont(const QString& family, int pixels, bool bold = false) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One word button: Number names it SpeedButtonN and chooses its command, X is its left edge in the
// control panel, Hint is its tooltip, and Colour is held by reference to one of the named colours.
struct TButtonSpec {
    int Number;
    int X;
    const char* Caption;
    const char* Hint;
    const QColor& Colour;
};

// The word buttons 1 to 5, 7 and 8 insert their caption; 9 builds the table.
// There is no button 6.
const TButtonSpec kButtons[] = {
    {1, 9, "True", "Истина (1)", clBlue},         {2, 60, "False", "Ложь (0)", clBlue},
    {3, 134, "Not", "Отрицание", clMaroon},       {4, 192, "And", "Конъюнкция", clMaroon},
    {5, 250, "Or", "Дизъюнкция", clMaroon},       {7, 308, "->", "Импликация", clMaroon},
    {8, 366, "<->", "Эквивалентность", clMaroon}, {9, 440, "=", "Построить таблицу", clRed},
};

}  // namespace

TForm1::TForm1(TDesktop desktop, QWidget* parent)
    : QMainWindow(parent), Desktop(std::move(desktop)), MenuKeys(new TMenuKeysFilter(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(kTitle));
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, clBtnFace);
    setPalette(pal);

    // Order matters: the buttons go into GroupBox2 from CreateControls, the menus install filters
    // on LogEdit and Grid1, and FormCreate writes into the status bar's second panel.
    CreateControls();
    CreateButtons();
    CreateMenu();
    CreateGridMenu();
    CreateStatusBar();
    FormCreate();

    // A single border with system menu and minimise only; the flags must be
    // set before the first show, or the maximise button stays offered.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Height is the menu bar's own height plus the client area, so a 21-pixel menu bar gives a
    // window 376 pixels high, and the window cannot be resized.
    setFixedSize(kClientWidth, MainMenu1->sizeHint().height() + kClientHeight);
    // Centres the window on the primary screen's free area; with no screen it stays where Qt puts
    // it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(client);

    LogEdit = new TLogEdit(client);
    WindowOps = std::make_unique<TFormWindowOps>(*this);
    LogEdit->setObjectName(QStringLiteral("LogEdit"));
    LogEdit->setGeometry(0, 0, kClientWidth, 54);

    GroupBox1 = new QGroupBox(QStringLiteral("Таблица истинности для данного выражения"), client);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    // The boxes are placed by fixed geometry, one under the other, spanning 0–54, 54–267 and
    // 267–336.
    GroupBox1->setGeometry(0, 54, kClientWidth, 213);
    Grid1 = new TTableGrid(GroupBox1);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // Only the grid is laid out, filling the table box inside a 2-pixel margin.
    auto* gridLayout = new QVBoxLayout(GroupBox1);
    gridLayout->setContentsMargins(2, 2, 2, 2);
    gridLayout->addWidget(Grid1);

    GroupBox2 = new QGroupBox(QStringLiteral("Панель управления"), client);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    GroupBox2->setGeometry(0, 267, kClientWidth, 69);

    // Tab goes from the field to the grid; the buttons take no focus, so they are never in the
    // chain.
    setTabOrder(LogEdit, Grid1);
}

void TForm1::CreateButtons() {
    for (const TButtonSpec& spec : kButtons) {
        auto* button = new QToolButton(GroupBox2);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(spec.Number));
        button->setText(QString::fromUtf8(spec.Caption));
        button->setToolTip(QString::fromUtf8(spec.Hint));
        button->setAutoRaise(true);
        // Like the flat buttons they stand for, they never take the focus
        // from the field the word goes into.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(PixelFont(QStringLiteral("Tahoma"), 11, true));
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, spec.Colour);
        button->setPalette(pal);
        button->setGeometry(spec.X, 23, 46, 35);
        // Button 9 builds the table; every other button inserts its own caption at the caret,
        // where InsertKeyword looks the button up again by its number.
        const int number = spec.Number;
        if (number == 9)
            connect(button, &QToolButton::clicked, this, &TForm1::SpeedButton9Click);
        else
            connect(button, &QToolButton::clicked, this, [this, number] { InsertKeyword(number); });
    }
    // The members are found by the object names set above, so a button whose name changed would
    // leave its member null.
    SpeedButton1 = findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    SpeedButton2 = findChild<QToolButton*>(QStringLiteral("SpeedButton2"));
    SpeedButton3 = findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
    SpeedButton4 = findChild<QToolButton*>(QStringLiteral("SpeedButton4"));
    SpeedButton5 = findChild<QToolButton*>(QStringLiteral("SpeedButton5"));
    SpeedButton7 = findChild<QToolButton*>(QStringLiteral("SpeedButton7"));
    SpeedButton8 = findChild<QToolButton*>(QStringLiteral("SpeedButton8"));
    SpeedButton9 = findChild<QToolButton*>(QStringLiteral("SpeedButton9"));
}

void TForm1::CreateMenu() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Menus keep the desktop's menu font, not the window's.
    MainMenu1->setFont(QApplication::font(MainMenu1));

    // Each item gets its caption, an object name equal to its member's name, a shortcut and a
    // handler on this form.
    const auto item = [this](QMenu* menu, const char* name, const char* caption,
                             const QKeySequence& key, void (TForm1::*handler)()) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    Edit6 = MainMenu1->addMenu(QStringLiteral("Правка"));
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Reset1 = item(Edit6, "Reset1", "Очистить калькулятор", Qt::Key_F5, &TForm1::Reset1Click);
    N2 = separator(Edit6, "N2");
    Copy1 = item(Edit6, "Copy1", "Копировать", Qt::CTRL | Qt::Key_C, &TForm1::Copy1Click);
    Paste1 = item(Edit6, "Paste1", "Вставить", Qt::CTRL | Qt::Key_V, &TForm1::Paste1Click);
    FromTextbook1 = item(Edit6, "FromTextbook1", "Вставить из учебника...",
                         Qt::CTRL | Qt::SHIFT | Qt::Key_V, &TForm1::FromTextbookClick);
    FromVector1 = item(Edit6, "FromVector1", "Функция по вектору...",
                       Qt::CTRL | Qt::SHIFT | Qt::Key_F, &TForm1::FromVectorClick);
    N3 = separator(Edit6, "N3");
    Exit1 = item(Edit6, "Exit1", "Выход", Qt::ALT | Qt::Key_F4, &TForm1::Exit1Click);

    Help1 = MainMenu1->addMenu(QStringLiteral("Справка"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Helptopic1 = item(Help1, "Helptopic1", "Помощь...", Qt::Key_F1, &TForm1::Helptopic1Click);
    N1 = separator(Help1, "N1");
    AboutCalculator1 = item(Help1, "AboutCalculator1", "О программе...", QKeySequence(),
                            &TForm1::AboutCalculator1Click);

    // The shortcuts of the seven items that have one go to MenuKeys, whose filter is installed on
    // the field and the grid; the About item has none, and the separators are left out.
    MenuKeys->SetKeys({Reset1->shortcut(), Copy1->shortcut(), Paste1->shortcut(),
                       FromTextbook1->shortcut(), FromVector1->shortcut(), Exit1->shortcut(),
                       Helptopic1->shortcut()});
    LogEdit->installEventFilter(MenuKeys);
    Grid1->installEventFilter(MenuKeys);
}

void TForm1::CreateStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Takes the application's font for status bars rather than the window's pixel font.
    StatusBar1->setFont(QApplication::font(StatusBar1));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(19);
    // The hand cursor goes with the click handling: the form's eventFilter opens the maker's page
    // on a left release inside the bar.
    StatusBar1->setCursor(Qt::PointingHandCursor);
    setStatusBar(StatusBar1);

    StatusPanel0 = new QLabel(QString::fromUtf8(kTitle), StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel0->setFixedWidth(150);
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    for (QLabel* panel : {StatusPanel0, StatusPanel1}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    // The last panel always reaches the right edge of the bar.
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);
    StatusBar1->installEventFilter(this);
}

void TForm1::FormCreate() {
    TMyHint::Install(kHintColor, kHintPauseMs);
    StatusPanel1->setText(CopyrightNotice());
}

void TForm1::FormShow() { LogEdit->setFocus(Qt::OtherFocusReason); }

// FormShow runs after the base handler on every show event, so the field takes the focus each time
// the window is shown.
void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

QString TForm1::CopyrightNotice() const { return QString::fromUtf8(TAVREL_COPYRIGHT); }

// The page StatusBar1Click opens: the maker's host from the configuration followed by the
// soft.html path.
QUrl TForm1::MakerPage() const {
    return QUrl(QStringLiteral("http://") + QString::fromUtf8(TAVREL_MAKER_HOST) +
                QStringLiteral("/soft.html"));
}

void TForm1::MessageBox(const QString& text, const QString& caption, int flags) {
    // A test's handler receives the text, caption and flags unchanged, and no box is shown.
    if (MessageBoxHandler) {
        MessageBoxHandler(text, caption, flags);
        return;
    }
    // A box about one of the window's own dialogs stands over that dialog.
    QWidget* owner = QApplication::activeWindow();
    // With the properties window active, for example, the box is owned by it; with no active
    // window, or one not parented by the form, the form owns it.
    if (!owner || owner->parentWidget() != this) owner = this;
    ShowPlatformMessageBox(owner, text, caption, flags);
}

void ShowPlatformMessageBox(QWidget* owner, const QString& text, const QString& caption,
                            int flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Only the icon bits, flags & 0xF0, choose the icon; any other value, including none, gives a
    // box with no icon, and the box always has just OK.
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            icon = QMessageBox::Critical;
            break;
        case 32:
            icon = QMessageBox::Question;
            break;
        case 48:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    QString shown = text;
    // Order matters: pairs are folded first, so each CR LF or LF CR becomes one break. AboutText's
    // LF CR CR becomes LF CR and then LF LF, a blank line before the address.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    QMessageBox box(icon, caption, shown, QMessageBox::Ok, owner);
    // Plain text, so characters in the message are never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace tavrel
