#include "ui/TPropertiesDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/TKarnaughView.h"

namespace tavrel {

namespace {

QPlainTextEdit* ReadOnlyText(const QString& text, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setPlainText(text);
    return edit;
}

}  // namespace

TPropertiesDialog::TPropertiesDialog(const TFunctionProperties& properties, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(QStringLiteral("Свойства функции"));
    // The window's own small pixel font is for its fixed layout; a report
    // to read takes the desktop's font.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Выражение:"), this);
    layout->addWidget(caption);
    ExpressionText = ReadOnlyText(properties.Expression, this);
    ExpressionText->setObjectName(QStringLiteral("ExpressionText"));
    // Two or three lines, scrolled when a pasted expression is longer.
    ExpressionText->setFixedHeight(ExpressionText->fontMetrics().lineSpacing() * 3 +
                                   2 * ExpressionText->frameWidth() + 8);
    caption->setBuddy(ExpressionText);
    layout->addWidget(ExpressionText);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("PropertiesTabs"));
    auto* reportPage = new QWidget(Tabs);
    auto* reportLayout = new QVBoxLayout(reportPage);
    ReportText = ReadOnlyText(properties.Report, reportPage);
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LinkRows(properties.RowLinks);
    reportLayout->addWidget(ReportText);
    Tabs->addTab(reportPage, QStringLiteral("Свойства"));

    if (properties.Function) {
        auto* scroll = new QScrollArea(Tabs);
        scroll->setObjectName(QStringLiteral("KarnaughScroll"));
        scroll->setBackgroundRole(QPalette::Base);
        Map = new TKarnaughView(*properties.Function, properties.Groups, scroll);
        scroll->setWidget(Map);
        scroll->setAlignment(Qt::AlignCenter);
        Tabs->addTab(scroll, QStringLiteral("Карта Карно"));
    }
    layout->addWidget(Tabs, 1);

    // Buttons of our own: the standard ones would speak English, as no Qt
    // translation is loaded.
    auto* buttons = new QDialogButtonBox(this);
    CopyButton = buttons->addButton(QStringLiteral("Копировать всё"), QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    connect(CopyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(AllText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Wide enough for the map or a screenful of report, whichever is more,
    // never past the screen.
    QSize size(ReportText->fontMetrics().averageCharWidth() * 100,
               ReportText->fontMetrics().lineSpacing() * 30);
    if (Map) size = size.expandedTo(Map->sizeHint() + QSize(60, 160));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    ReportText->setFocus(Qt::OtherFocusReason);
}

void TPropertiesDialog::LinkRows(const std::vector<TFunctionProperties::TRowLink>& links) {
    Links = links;
    if (links.empty()) return;
    QTextCharFormat link;
    link.setAnchor(true);
    link.setForeground(palette().color(QPalette::Link));
    link.setFontUnderline(true);
    for (const auto& row : links) {
        QTextCursor cursor(ReportText->document());
        cursor.setPosition(int(row.Start));
        cursor.setPosition(int(row.Start + row.Length), QTextCursor::KeepAnchor);
        link.setAnchorHref(QString::number(row.Row));
        cursor.mergeCharFormat(link);
    }
    ReportText->viewport()->installEventFilter(this);
    ReportText->viewport()->setMouseTracking(true);
}

std::pair<qsizetype, qsizetype> TPropertiesDialog::RowLinkRange(int64_t row) const {
    for (const auto& link : Links)
        if (link.Row == row) return {link.Start, link.Length};
    return {0, 0};
}

bool TPropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ReportText->viewport()) return QDialog::eventFilter(watched, event);
    const auto anchorUnder = [this](QEvent* e) {
        return ReportText->anchorAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    };
    switch (event->type()) {
        case QEvent::MouseMove:
            ReportText->viewport()->setCursor(
                anchorUnder(event).isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
            break;
        case QEvent::MouseButtonPress:
            PressedAnchor = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                                ? anchorUnder(event)
                                : QString();
            break;
        case QEvent::MouseButtonRelease: {
            // A press and release on the same link is a click; a drag that
            // selects text from a link is not.
            const QString anchor = anchorUnder(event);
            const bool clicked = !anchor.isEmpty() && anchor == PressedAnchor &&
                                 !ReportText->textCursor().hasSelection();
            PressedAnchor.clear();
            if (clicked) emit RowLinkActivated(anchor.toLongLong());
            break;
        }
        default:
            break;
    }
    return false;
}

QString TPropertiesDialog::AllText() const {
    return QStringLiteral("Выражение: ") + ExpressionText->toPlainText() + u'\n' +
           ReportText->toPlainText();
}

}  // namespace tavrel
