#include "ui/TPropertiesDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

#include "ui/TBusyWork.h"
#include "ui/TKarnaughForms.h"
#include "ui/TKarnaughView.h"
#include "ui/TNotationSetting.h"
#include "ui/TTableExport.h"

namespace tavrel {

namespace {

QPlainTextEdit* ReadOnlyText(const QString& text, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->setPlainText(text);
    return edit;
}

// Qt reads about 2 KB of the solution's HTML a millisecond, the tables of
// the minimal forms slowest; a page of 7 or 8 variables runs to hundreds of
// kilobytes, which the tool writes in a few milliseconds. A page past this
// opens on its leading sections and is read whole on a thread.
constexpr qsizetype kPreviewBytes = 6 * 1024;

// A paragraph of the first page with more characters of text than this is
// cut: a long formula laid out whole is most of the first paint (Qt shapes
// a paragraph's text whole, to lay it out and again to paint it), and the
// tab at the window's opening size shows about ten lines of 100 characters.
constexpr qsizetype kPreviewLine = 1024;

// A paragraph of the whole page with more characters of text than this is
// cut, and ends " …": Qt lays a paragraph out whole on the GUI thread when
// the page is put in the tab, and the perfect forms of 16 variables are one
// paragraph of megabytes each, seconds of a window that takes no input.
// What is saved and copied keeps every character.
constexpr qsizetype kShownLine = 32 * 1024;

// Where a paragraph line may end early: at a space outside any tag and any
// span, within `limit` characters of text; 0 when there is no such place or
// no need.
qsizetype ParagraphCut(QStringView line, qsizetype limit) {
    qsizetype cut = 0, text = 0;
    int spans = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (!inTag && c != u'<' && ++text > limit) return cut;
        if (c == u'<') {
            inTag = true;
            if (line.mid(i).startsWith(u"<span")) ++spans;
            if (line.mid(i).startsWith(u"</span")) --spans;
        } else if (c == u'>') {
            inTag = false;
        } else if (c == u' ' && !inTag && spans == 0) {
            cut = i;
        }
    }
    return 0;
}

// The first page: the page's head, its first section and as many whole
// sections after it as fit in kPreviewBytes, closed as the page closes, so
// never an empty page. A long paragraph ends it early, cut at a space, so
// that its text is always the start of the whole page's. The writer starts
// each section with "<h2>" on a line of its own, and puts a paragraph on a
// line of its own.
QString PreviewOf(const QString& html) {
    const QString section = QStringLiteral("\n<h2>");
    const qsizetype first = html.indexOf(section);
    if (first < 0) return html;
    qsizetype cut = html.indexOf(section, first + 1);
    if (cut < 0) cut = html.indexOf(QStringLiteral("\n</body>"), first);
    if (cut < 0) return html;
    for (qsizetype next = html.indexOf(section, cut + 1); next >= 0 && next <= kPreviewBytes;
         next = html.indexOf(section, next + 1))
        cut = next;
    QString preview = html.left(cut + 1);
    for (qsizetype start = first + 1; start < preview.size();) {
        const qsizetype end = preview.indexOf(u'\n', start);
        const QStringView line = QStringView(preview).mid(start, end - start);
        if (line.size() > kPreviewLine && line.startsWith(u"<p>") && line.endsWith(u"</p>"))
            if (const qsizetype at = ParagraphCut(line, kPreviewLine)) {
                preview.truncate(start + at);
                preview += QStringLiteral("</p>\n");
                break;
            }
        start = end + 1;
    }
    return preview + QStringLiteral("</body>\n</html>\n");
}

// The whole page as the tab shows it: every paragraph past kShownLine cut.
// The writer puts a paragraph on a line of its own.
QString ShownPage(const QString& html) {
    QString shown;
    shown.reserve(html.size());
    for (qsizetype start = 0; start < html.size();) {
        qsizetype end = html.indexOf(u'\n', start);
        end = end < 0 ? html.size() : end + 1;
        const QStringView line = QStringView(html).mid(start, end - start).trimmed();
        const qsizetype at =
            line.size() > kShownLine && line.startsWith(u"<p>") && line.endsWith(u"</p>")
                ? ParagraphCut(line, kShownLine)
                : 0;
        if (at) {
            shown += line.left(at);
            shown += QStringLiteral(" …</p>\n");
        } else {
            shown += QStringView(html).mid(start, end - start);
        }
        start = end;
    }
    return shown;
}

// The page as the browser shows it: the tables' look as attributes of each
// table instead of the page's style sheet, which Qt matches against every
// cell and which doubles the time to read a long page. Saved and copied
// pages keep the tool's bytes.
QString BrowserHtml(QString html) {
    static const QString sheet = QString::fromUtf8(writers::kSolutionStyleSheet);
    if (!html.contains(sheet)) return html;
    html.remove(sheet);
    html.replace(QStringLiteral("<table>"),
                 QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                "style=\"border-collapse: collapse; border-color: #808080\">"));
    return html;
}

// Work given up on still runs to its end; the dialog waits for it when it
// closes, as the work holds only what it was given.
class TAbandonedSolutions : public QObject {
public:
    using QObject::QObject;
    std::vector<std::future<TSolutionDocument>> Futures;
};

// A page whose reading is given up on, as another is shown or the window
// closes: a page of megabytes takes seconds to read, and the window must
// not wait for it. The reading runs to its end beside the window, under the
// window's parent, which waits for it only when it closes itself.
class TAbandonedReading : public QObject {
public:
    TAbandonedReading(std::future<QTextDocument*> reading, QObject* parent)
        : QObject(parent), Reading(std::move(reading)) {
        setObjectName(QStringLiteral("AbandonedReading"));
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this] {
            if (Reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            delete Reading.get();
            deleteLater();
        });
        poll->start(50);
    }
    ~TAbandonedReading() override {
        if (Reading.valid()) delete Reading.get();
    }

private:
    std::future<QTextDocument*> Reading;
};

}  // namespace

TPropertiesDialog::TPropertiesDialog(const TFunctionProperties& properties, QWidget* parent,
                                     TNotationSetting* notation)
    : QDialog(parent),
      Notation(notation ? notation : new TNotationSetting(this)),
      Expression(properties.Expression),
      Report(properties.ReportSource),
      ExpressionCaption(properties.ExpressionCaption) {
    setObjectName(QStringLiteral("PropertiesDialog"));
    setWindowTitle(QStringLiteral("Свойства функции"));
    // The window's own small pixel font is for its fixed layout; a report
    // to read takes the desktop's font.
    setFont(QApplication::font());

    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(properties.ExpressionCaption, this);
    layout->addWidget(caption);
    ExpressionText = ReadOnlyText(
        QString::fromStdString(writers::InNotation(Expression.toStdString(), Notation->Value())),
        this);
    ExpressionText->setObjectName(QStringLiteral("ExpressionText"));
    // Two or three lines, scrolled when a pasted expression is longer.
    ExpressionText->setFixedHeight(ExpressionText->fontMetrics().lineSpacing() * 3 +
                                   2 * ExpressionText->frameWidth() + 8);
    caption->setBuddy(ExpressionText);
    layout->addWidget(ExpressionText);

    auto* notationRow = new QHBoxLayout;
    auto* notationLabel = new QLabel(QStringLiteral("&Запись:"), this);
    WordsButton = new QRadioButton(QStringLiteral("сл&ова"), this);
    WordsButton->setObjectName(QStringLiteral("WordsButton"));
    SymbolsButton = new QRadioButton(QStringLiteral("симво&лы"), this);
    SymbolsButton->setObjectName(QStringLiteral("SymbolsButton"));
    (Notation->Value() == writers::TNotation::Symbols ? SymbolsButton : WordsButton)
        ->setChecked(true);
    notationLabel->setBuddy(WordsButton);
    notationRow->addWidget(notationLabel);
    notationRow->addWidget(WordsButton);
    notationRow->addWidget(SymbolsButton);
    notationRow->addStretch(1);
    layout->addLayout(notationRow);
    connect(SymbolsButton, &QRadioButton::toggled, this, [this](bool symbols) {
        Notation->Set(symbols ? writers::TNotation::Symbols : writers::TNotation::Words);
    });
    connect(Notation, &TNotationSetting::Changed, this, &TPropertiesDialog::NotationChanged);

    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("PropertiesTabs"));
    // Without the frame round the pages: the style paints it as a gradient
    // over the whole page, a millisecond of every first paint.
    Tabs->setDocumentMode(true);
    auto* reportPage = new QWidget(Tabs);
    auto* reportLayout = new QVBoxLayout(reportPage);
    ReportText = ReadOnlyText(properties.Report, reportPage);
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    LinkRows(properties.RowLinks);
    reportLayout->addWidget(ReportText);
    Tabs->addTab(reportPage, QStringLiteral("Свойства"));

    if (properties.Function) {
        MapForms = new TKarnaughForms(*properties.Function, properties.Free, properties.DnfForms,
                                      properties.CnfForms, properties.Groups, Tabs);
        Map = MapForms->View;
        MapForms->SetNotation(Notation->Value());
        Tabs->addTab(MapForms, QStringLiteral("Карта Карно"));
    }
    Source = properties.SolutionSource;
    if (Source) AddSolutionTab(properties.Solution);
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
    if (Map) size = size.expandedTo(Map->sizeHint() + QSize(60, 220));
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    resize(size);
    ReportText->setFocus(Qt::OtherFocusReason);
}

void TPropertiesDialog::AddSolutionTab(std::optional<TSolutionDocument> document) {
    auto* page = new QWidget(Tabs);
    page->setObjectName(QStringLiteral("SolutionPage"));
    auto* pageLayout = new QVBoxLayout(page);
    // Only the sections the tool would show can be chosen; the rest would
    // give a section that says it does not apply.
    // Five to a row: nine sections side by side would widen the window past
    // a small screen.
    constexpr int kBoxesPerRow = 5;
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(10);
    for (const analysis::TSectionInfo& section : analysis::Sections()) {
        if (std::find(Source->Applicable.begin(), Source->Applicable.end(), section.id) ==
            Source->Applicable.end())
            continue;
        auto* box = new QCheckBox(
            QString::fromUtf8(section.caption.data(), qsizetype(section.caption.size())), page);
        box->setObjectName(QStringLiteral("Section%1").arg(int(section.id)));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, box] { SectionsChanged(box); });
        const int at = int(SectionBoxes.size());
        SectionBoxes.emplace_back(section.id, box);
        if (section.id != analysis::TSection::Zhegalkin) {
            boxes->addWidget(box, at / kBoxesPerRow, at % kBoxesPerRow);
            continue;
        }
        // The way the polynomial is found stands beside its box, in the
        // same cell, so the grid keeps its columns.
        ZhegalkinMethodBox = new QComboBox(page);
        ZhegalkinMethodBox->setObjectName(QStringLiteral("ZhegalkinMethodBox"));
        for (const analysis::TZhegalkinMethodInfo& method : analysis::ZhegalkinMethods())
            ZhegalkinMethodBox->addItem(
                QString::fromUtf8(method.caption.data(), qsizetype(method.caption.size())));
        ZhegalkinMethodBox->setToolTip(QStringLiteral("Как строится полином Жегалкина"));
        connect(ZhegalkinMethodBox, &QComboBox::currentIndexChanged, this,
                &TPropertiesDialog::ZhegalkinMethodChanged);
        auto* cell = new QHBoxLayout;
        cell->setSpacing(4);
        cell->addWidget(box);
        cell->addWidget(ZhegalkinMethodBox);
        boxes->addLayout(cell, at / kBoxesPerRow, at % kBoxesPerRow);
    }
    boxes->setColumnStretch(kBoxesPerRow, 1);
    pageLayout->addLayout(boxes);

    SolutionText = new QTextBrowser(page);
    SolutionText->setObjectName(QStringLiteral("SolutionText"));
    SolutionText->setOpenLinks(false);
    SolutionText->viewport()->installEventFilter(this);
    pageLayout->addWidget(SolutionText, 1);
    ReadingPoll = new QTimer(this);
    ReadingPoll->setInterval(5);
    connect(ReadingPoll, &QTimer::timeout, this, &TPropertiesDialog::TakeReadPage);

    auto* buttons = new QHBoxLayout;
    CopySolutionButton = new QPushButton(QStringLiteral("Коп&ировать"), page);
    CopySolutionButton->setObjectName(QStringLiteral("CopySolutionButton"));
    SaveSolutionButton = new QPushButton(QStringLiteral("&Сохранить решение..."), page);
    SaveSolutionButton->setObjectName(QStringLiteral("SaveSolutionButton"));
    connect(CopySolutionButton, &QPushButton::clicked, this, &TPropertiesDialog::CopySolution);
    connect(SaveSolutionButton, &QPushButton::clicked, this, &TPropertiesDialog::SaveSolutionClick);
    buttons->addWidget(CopySolutionButton);
    buttons->addWidget(SaveSolutionButton);
    buttons->addStretch(1);
    pageLayout->addLayout(buttons);

    Tabs->addTab(page, QStringLiteral("Р&ешение"));
    if (document) {
        SetSolution(std::move(*document));
    } else {
        // Nothing to choose, copy or save until the document comes.
        SetSolutionEnabled(false);
        SolutionText->setPlainText(QStringLiteral("Решение строится…"));
    }
}

void TPropertiesDialog::SetSolution(TSolutionDocument document) {
    if (!SolutionText) return;
    for (const auto& [section, box] : SectionBoxes) {
        const QSignalBlocker quiet(box);
        const auto& shown = document.Worked.sections;
        box->setChecked(std::find(shown.begin(), shown.end(), section) != shown.end());
    }
    if (ZhegalkinMethodBox && document.Worked.solution.zhegalkin) {
        const QSignalBlocker quiet(ZhegalkinMethodBox);
        const auto methods = analysis::ZhegalkinMethods();
        for (size_t i = 0; i < methods.size(); ++i)
            if (methods[i].id == document.Worked.solution.zhegalkin->method)
                ZhegalkinMethodBox->setCurrentIndex(int(i));
        ZhegalkinMethodShown = ZhegalkinMethodBox->currentIndex();
    }
    // The notation may have been switched while it was worked out.
    if (document.Notation != Notation->Value()) {
        document.Notation = Notation->Value();
        document.Html = QString::fromUtf8(SolutionBytes(document, writers::TDocumentFormat::Html));
    }
    Shown = std::move(document);
    ShowShownDocument();
}

void TPropertiesDialog::ShowShownDocument() {
    SetSolutionEnabled(true);
    ShowSolutionHtml(Shown->Html);
}

void TPropertiesDialog::SetSolutionEnabled(bool enabled) {
    for (const auto& [section, box] : SectionBoxes) box->setEnabled(enabled);
    if (ZhegalkinMethodBox) ZhegalkinMethodBox->setEnabled(enabled);
    CopySolutionButton->setEnabled(enabled);
    SaveSolutionButton->setEnabled(enabled);
}

void TPropertiesDialog::SolutionFailed(const QString& sentence) {
    if (!SolutionText || Shown) return;
    SolutionText->setPlainText(sentence);
}

void TPropertiesDialog::SectionsChanged(QCheckBox* toggled) {
    Rebuild([toggled] {
        const QSignalBlocker quiet(toggled);
        toggled->setChecked(!toggled->isChecked());
    });
}

void TPropertiesDialog::ZhegalkinMethodChanged(int index) {
    const int before = ZhegalkinMethodShown;
    ZhegalkinMethodShown = index;
    Rebuild([this, before] {
        const QSignalBlocker quiet(ZhegalkinMethodBox);
        ZhegalkinMethodBox->setCurrentIndex(before);
        ZhegalkinMethodShown = before;
    });
}

void TPropertiesDialog::Rebuild(const std::function<void()>& undo) {
    std::vector<analysis::TSection> sections;
    for (const auto& [section, box] : SectionBoxes)
        if (box->isChecked()) sections.push_back(section);
    const analysis::TZhegalkinMethod method =
        ZhegalkinMethodBox
            ? analysis::ZhegalkinMethods()[size_t(ZhegalkinMethodBox->currentIndex())].id
            : analysis::TZhegalkinMethod::Triangle;
    std::future<TSolutionDocument> work = std::async(
        std::launch::async, [source = Source, sections, notation = Notation->Value(), method] {
            return BuildSolution(*source, sections, notation, method);
        });
    bool cancelled = false;
    {
        TBusyWork busy(*this, QStringLiteral("Построение решения…"),
                       QStringLiteral("SolutionProgress"), BusyCursorAfterMs, ProgressAfterMs);
        while (work.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            if (!busy.KeepGoing(0, 0)) {
                cancelled = true;
                break;
            }
    }
    if (cancelled) {
        TAbandonedSolutions* abandoned = nullptr;
        for (QObject* child : children())
            if (!abandoned) abandoned = dynamic_cast<TAbandonedSolutions*>(child);
        if (!abandoned) abandoned = new TAbandonedSolutions(this);
        abandoned->Futures.push_back(std::move(work));
        undo();
        return;
    }
    Shown = work.get();
    ShowShownDocument();
}

void TPropertiesDialog::NotationChanged() {
    const writers::TNotation notation = Notation->Value();
    {
        const QSignalBlocker quiet(SymbolsButton);
        (notation == writers::TNotation::Symbols ? SymbolsButton : WordsButton)->setChecked(true);
    }
    const TBusyCursor busy;
    ExpressionText->setPlainText(
        QString::fromStdString(writers::InNotation(Expression.toStdString(), notation)));
    if (MapForms) MapForms->SetNotation(notation);
    if (Report) {
        TReportText report = WrittenReport(*Report, notation);
        ReportText->setPlainText(report.Report);
        LinkRows(report.RowLinks);
    }
    // Only the writing changes; the working stays as it was.
    if (Shown) {
        Shown->Notation = notation;
        Shown->Html = QString::fromUtf8(SolutionBytes(*Shown, writers::TDocumentFormat::Html));
        ShowSolutionHtml(Shown->Html);
    }
}

void TPropertiesDialog::ShowSolutionHtml(const QString& page) {
    // A page still being read is of a document no longer shown.
    AbandonReading();
    ReadingPoll->stop();
    UnreadPage.clear();
    if (page.size() <= kPreviewBytes) {
        SolutionText->setHtml(BrowserHtml(page));
        return;
    }
    SolutionText->setHtml(BrowserHtml(PreviewOf(page)));
    UnreadPage = page;
    // A thread reading the page while its first sections are painted made
    // that paint half as long again, on two cores. The reading starts after
    // the page's paint, or the window's first paint when the tab is not on
    // screen.
    if (Painted && !SolutionText->isVisible()) StartReading();
}

void TPropertiesDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (Painted) return;
    Painted = true;
    // After the rest of this paint: the window paints before its children.
    QTimer::singleShot(0, this, &TPropertiesDialog::StartReading);
}

void TPropertiesDialog::StartReading() {
    if (UnreadPage.isEmpty()) return;
    // The document is the thread's until it hands it to this one.
    Reading = std::async(std::launch::async,
                         [html = std::exchange(UnreadPage, QString()),
                          font = SolutionText->document()->defaultFont(), gui = thread()] {
                             auto* document = new QTextDocument;
                             document->setDefaultFont(font);
                             document->setHtml(BrowserHtml(ShownPage(html)));
                             document->moveToThread(gui);
                             return document;
                         });
    ReadingPoll->start();
}

void TPropertiesDialog::AbandonReading() {
    if (Reading.valid()) new TAbandonedReading(std::move(Reading), parent() ? parent() : this);
}

void TPropertiesDialog::TakeReadPage() {
    if (!Reading.valid() || Reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    ReadingPoll->stop();
    QTextDocument* document = Reading.get();
    // The browser deletes a document of its own making when another is
    // set; one read here is the browser's child and is deleted here.
    QTextDocument* before = SolutionText->document();
    if (before->parent() != SolutionText) before = nullptr;
    const int scrolled = SolutionText->verticalScrollBar()->value();
    document->setParent(SolutionText);
    SolutionText->setDocument(document);
    SolutionText->verticalScrollBar()->setValue(scrolled);
    delete before;
}

TPropertiesDialog::~TPropertiesDialog() { AbandonReading(); }

void TPropertiesDialog::CopySolution() {
    if (!Shown) return;
    auto data = std::make_unique<QMimeData>();
    data->setHtml(Shown->Html);
    data->setText(QString::fromUtf8(SolutionBytes(*Shown, writers::TDocumentFormat::Text)));
    QGuiApplication::clipboard()->setMimeData(data.release());
}

void TPropertiesDialog::SaveSolutionClick() {
    if (!Shown || !SaveDialog) return;
    QStringList filters;
    for (const TSolutionFormat& format : SolutionFormats()) filters << format.Filter;
    QString filter = filters.front();
    const QString chosen = SaveDialog(filters.join(QStringLiteral(";;")), filter);
    if (chosen.isEmpty()) return;
    const TSolutionFormat* format = &SolutionFormats().front();
    for (const TSolutionFormat& each : SolutionFormats())
        if (each.Filter == filter) format = &each;
    const QString path = WithSuffix(chosen, format->Filter, format->Suffix);
    QString error;
    bool saved = false;
    {
        TBusyCursor busy;
        saved = SaveSolution(*Shown, format->Format, path, error);
    }
    if (!saved && ShowError) ShowError(error);
}

void TPropertiesDialog::LinkRows(const std::vector<TFunctionProperties::TRowLink>& links) {
    Links = links;
    if (links.empty()) return;
    QTextCharFormat link;
    link.setAnchor(true);
    link.setForeground(palette().color(QPalette::Link));
    link.setFontUnderline(true);
    // One edit: the report is laid out again once, not once per link.
    QTextCursor cursor(ReportText->document());
    cursor.beginEditBlock();
    for (const auto& row : links) {
        cursor.setPosition(int(row.Start));
        cursor.setPosition(int(row.Start + row.Length), QTextCursor::KeepAnchor);
        link.setAnchorHref(QString::number(row.Row));
        cursor.mergeCharFormat(link);
    }
    cursor.endEditBlock();
    ReportText->viewport()->installEventFilter(this);
    ReportText->viewport()->setMouseTracking(true);
}

std::pair<qsizetype, qsizetype> TPropertiesDialog::RowLinkRange(int64_t row) const {
    for (const auto& link : Links)
        if (link.Row == row) return {link.Start, link.Length};
    return {0, 0};
}

bool TPropertiesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (SolutionText && watched == SolutionText->viewport()) {
        if (event->type() == QEvent::Paint && !UnreadPage.isEmpty())
            QTimer::singleShot(0, this, &TPropertiesDialog::StartReading);
        return QDialog::eventFilter(watched, event);
    }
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
    return ExpressionCaption + u' ' + ExpressionText->toPlainText() + u'\n' +
           ReportText->toPlainText();
}

}  // namespace tavrel
