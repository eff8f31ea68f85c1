/*
 * Turns a truth table into text in one of five formats, kept in memory or saved as a file.
 * TableBytes, SaveTable and TableMimeData each hand a writer callback to a shared helper.
 * WrittenBytes runs the callback against a TOutput whose sink appends to a QByteArray. SaveWritten
 * runs it against a QSaveFile and commits only when the output flushed without error. Save dialogs
 * use ExportFormats, ExportFormatOfFilter and WithSuffix to turn the chosen filter back into a
 * format and a file name.
 */
#include "ui/TTableExport.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSaveFile>
#include <cerrno>

#include "writers/Output.h"

namespace tavrel {

// Qt's own reason is English and terse; the user gets a Russian one and
// Qt's in brackets for whoever needs the detail.
QString SaveFailureReason(const QString& path, const QSaveFile& file) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    QString reason;
    // The checks go from the folder to the file, so a missing or non-folder parent is reported
    // before anything the file itself could say.
    if (!folder.exists())
        reason = QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (!folder.isDir())
        reason = QStringLiteral("«%1» — не папка").arg(QDir::toNativeSeparators(folder.filePath()));
    else if (info.isDir())
        reason = QStringLiteral("это папка");
    else if (file.error() == QFileDevice::OpenError)
        reason = QStringLiteral("файл нельзя создать");
    else
        reason = QStringLiteral("запись не удалась");
    // Qt's reason is added only when it has one; otherwise the Russian reason stands alone.
    if (!file.errorString().isEmpty()) reason += QStringLiteral(" (%1)").arg(file.errorString());
    return reason;
}

const std::vector<TExportFormat>& ExportFormats() {
    static const std::vector<TExportFormat> formats = {
        {writers::TFormat::Csv, QStringLiteral("CSV, через запятую (*.csv)"),
         QStringLiteral("csv")},
        {writers::TFormat::Tsv, QStringLiteral("TSV, через табуляцию (*.tsv *.txt)"),
         QStringLiteral("tsv")},
        {writers::TFormat::Markdown, QStringLiteral("Markdown (*.md)"), QStringLiteral("md")},
        {writers::TFormat::Html, QStringLiteral("HTML (*.html *.htm)"), QStringLiteral("html")},
        {writers::TFormat::Latex, QStringLiteral("LaTeX (*.tex)"), QStringLiteral("tex")},
    };
    return formats;
}

const TExportFormat& ExportFormatOfFilter(const QString& filter) {
    for (const TExportFormat& format : ExportFormats())
        if (format.Filter == filter) return format;
    // An unknown filter falls back to the first entry, CSV.
    return ExportFormats().front();
}

QString WithSuffix(const QString& path, const QString& filter, const QString& suffix) {
    // The suffixes are the filter's patterns: "(*.html *.htm)".
    const qsizetype open = filter.lastIndexOf(u'(');
    // For "HTML (*.html *.htm)", the text after "(" minus the closing ")" splits into "*.html" and
    // "*.htm". Dropping each "*" gives ".html" and ".htm", so "report.HTM" comes back unchanged
    // and "report" becomes "report.html".
    const QStringList patterns = filter.mid(open + 1).chopped(1).split(u' ', Qt::SkipEmptyParts);
    for (const QString& pattern : patterns)
        if (path.endsWith(pattern.mid(1), Qt::CaseInsensitive)) return path;
    return path + u'.' + suffix;
}

QString WithSuffix(const QString& path, const TExportFormat& format) {
    return WithSuffix(path, format.Filter, format.Suffix);
}

QByteArray WrittenBytes(const std::function<void(writers::TOutput&)>& write) {
    QByteArray bytes;
    {
        // The sink never fails: it takes every byte and reports the full size written.
        writers::TOutput out([&bytes](const char* data, size_t size) -> ssize_t {
            bytes.append(data, qsizetype(size));
            return ssize_t(size);
        });
        write(out);
    }
    return bytes;
}

bool SaveWritten(const QString& path, const QString& what,
                 const std::function<void(writers::TOutput&)>& write, QString& error) {
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        writers::TOutput out([&file](const char* data, size_t size) -> ssize_t {
            const qint64 written = file.write(data, qint64(size));
            // A negative count is passed on as failure, with errno set so that the failure carries
            // a reason.
            if (written < 0) errno = EIO;
            return ssize_t(written);
        });
        write(out);
        ok = out.Flush();
        // Cancelling makes the commit below fail and discards the temporary file, so an existing
        // file at the path is left as it was.
        if (!ok) file.cancelWriting();
        // The commit is written before "&& ok" so that it runs even after a failed flush.
        ok = file.commit() && ok;
    }
    if (!ok)
        error = QStringLiteral("Не удалось сохранить %1 в файл «%2»: %3.")
                    .arg(what, QDir::toNativeSeparators(path), SaveFailureReason(path, file));
    return ok;
}

QByteArray TableBytes(const TTruthTable& table, writers::TFormat format, TPartColumns* parts,
                      char only) {
    return WrittenBytes([&](writers::TOutput& out) {
        writers::WriteTable(table, format, out, {parts, only});
    });
}

bool SaveTable(const TTruthTable& table, writers::TFormat format, const QString& path,
               QString& error, TPartColumns* parts, char only) {
    return SaveWritten(
        path, QStringLiteral("таблицу"),
        [&](writers::TOutput& out) {
            // Only a saved CSV starts with the byte order mark; TableBytes, and so the clipboard
            // text, has none.
            if (format == writers::TFormat::Csv) out.Write(writers::kUtf8ByteOrderMark);
            writers::WriteTable(table, format, out, {parts, only});
        },
        error);
}

std::unique_ptr<QMimeData> TableMimeData(const TTruthTable& table, TPartColumns* parts, char only) {
    // Above 20 variables there is no clipboard data at all. From 17 to 20 variables only the
    // tab-separated text is set, without the HTML form.
    if (table.VarCount() > kMaxClipboardVars) return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromUtf8(TableBytes(table, writers::TFormat::Tsv, parts, only)));
    if (table.VarCount() <= kMaxClipboardHtmlVars)
        data->setHtml(QString::fromUtf8(TableBytes(table, writers::TFormat::Html, parts, only)));
    return data;
}

}  // namespace tavrel
