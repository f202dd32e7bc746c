#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace korva::db {
class Query;
}

namespace korva::framework {

// Told the number of rows written; returning false cancels (nothing is left on disk then).
using RowProgress = std::function<bool(int rows)>;

// The cells a spreadsheet program would get when typed in cell by cell: the header row holds the
// display names (written with the first record only, so an empty query gives an empty sheet);
// a value whose text reads as a number is a number, one that reads as a date a date, anything
// else text; a column is widened to its longest name (+3) or value (+5). `columns` 0 takes every
// field. The rows are read where the query holds them, so its cursor does not move. Returns
// false when cancelled; throws shell::FileError when the file cannot be written.
bool writeCellsWorkbook(db::Query& query, const QString& path, int columns,
                        const RowProgress& progress = {});

// The query in a sheet "Relatório", cells typed by the field's type (numbers, integers, dates;
// the display text otherwise), followed by `emptySheets` empty sheets.
bool writeTypedWorkbook(db::Query& query, const QString& path, int emptySheets,
                        const RowProgress& progress = {});

// One column of a report as a spreadsheet gets it: the printed title, the field it prints and
// the kind of cell.
struct ExportColumn {
    enum class Kind { Text, Integer, Amount, Date, DateTime };
    ExportColumn(QString title, QString field, Kind kind = Kind::Text,
                 QHash<QString, QString> values = {})
        : title(std::move(title)), field(std::move(field)), kind(kind), values(std::move(values)) {}
    QString title;
    QString field;
    Kind kind = Kind::Text;
    QHash<QString, QString> values; // texts written as other texts, as the report prints them
};

// A report's rows in one sheet named `sheetName`: the printed column titles in bold, amounts as
// numbers shown "#,##0.00", days and date-times as dates, texts as printed; each column as wide
// as its widest text. Nothing else: no internal columns, no further sheet. The rows are read
// where the query holds them. Returns false when cancelled; throws shell::FileError when the
// file cannot be written.
bool writeReportWorkbook(db::Query& query, const std::vector<ExportColumn>& columns,
                         const QString& path, const QString& sheetName,
                         const RowProgress& progress = {});

// A text as the format settings read it: decimal comma, no thousands separators.
bool textToNumber(const QString& text, double& value);
// "dd/mm/yyyy", optionally followed by a time.
bool textToDateTime(const QString& text, QDateTime& value);

} // namespace korva::framework
