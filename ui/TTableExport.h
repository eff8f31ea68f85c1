#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Parts.h"
#include "engine/TruthTable.h"
#include "writers/TableWriter.h"

class QMimeData;
class QSaveFile;

namespace tavrel {

// A file format the grid's table can be saved in, as the save dialog
// offers it.
struct TExportFormat {
    writers::TFormat Format;
    QString Filter;  // "Markdown (*.md)"
    QString Suffix;  // "md", added to a name typed without one
};
const std::vector<TExportFormat>& ExportFormats();
// The format a dialog filter stands for; the first one for a filter not
// in the list.
const TExportFormat& ExportFormatOfFilter(const QString& filter);
// The name as typed, with the format's suffix unless it already ends in
// one of that format's suffixes.
QString WithSuffix(const QString& path, const TExportFormat& format);
// The same for a dialog filter "Name (*.a *.b)" and the suffix to add.
QString WithSuffix(const QString& path, const QString& filter, const QString& suffix);
// Why a file could not be written, in Russian, with Qt's reason in brackets.
QString SaveFailureReason(const QString& path, const QSaveFile& file);

// What a writer puts out, collected in memory.
QByteArray WrittenBytes(const std::function<void(writers::TOutput&)>& write);
// What a writer puts out, as the whole file or none of it. On failure,
// `error` is "Не удалось сохранить {what} в файл «path»: reason.".
bool SaveWritten(const QString& path, const QString& what,
                 const std::function<void(writers::TOutput&)>& write, QString& error);

// The bytes tavrel-cli writes for the table in that format; with the
// parts' columns, what it writes with --parts.
// With `only` ('0' or '1'), what it writes with --only.
QByteArray TableBytes(const TTruthTable& table, writers::TFormat format,
                      TPartColumns* parts = nullptr, char only = 0);

// Writes the table atomically: either the whole file is there or the old
// one (if any) is left untouched. On failure returns false with a Russian
// sentence naming the file and the reason.
bool SaveTable(const TTruthTable& table, writers::TFormat format, const QString& path,
               QString& error, TPartColumns* parts = nullptr, char only = 0);

// More rows than a clipboard should carry: hundreds of megabytes of text
// would take seconds and memory to copy, and no spreadsheet takes them.
inline constexpr int kMaxClipboardVars = 20;
// Above this the HTML form is left out: it is several times the size of
// the text and word processors choke on it long before.
inline constexpr int kMaxClipboardHtmlVars = 16;
// The table as tab-separated text with an HTML table beside it; nullptr
// when the table is too large for the clipboard.
std::unique_ptr<QMimeData> TableMimeData(const TTruthTable& table, TPartColumns* parts = nullptr,
                                         char only = 0);

}  // namespace tavrel
