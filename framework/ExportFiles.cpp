/*
 * Writes the rows of a query into a workbook in three ways: each cell typed by what its text reads
 * as, by the kinds of a report's columns, or by the type of the field. All three walk the rows
 * from the first through a QueryDataSource, keep sheet row 0 for headings and save only after the
 * last row. Progress is asked at intervals, and a refusal discards the book and returns false
 * before the save. The text readers below serve both the guessing of cell types and the conversion
 * of values that arrive as text.
 */
#include "framework/ExportFiles.h"

#include "platform/core/FormatFloat.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/xlsx/Workbook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <vector>

namespace korva::framework {

namespace {
// A new sheet's column width in the spreadsheet's character units.
constexpr double kDefaultWidth = 8.43;
constexpr int kProgressEvery = 500;

// Text is tried with a decimal comma first, because QVariant reads only a decimal point: "12,5"
// gives 12.5 here and would give 0 there. "12.5" fails the first reading and is then read by
// QVariant. Text that neither can read gives 0.
double toNumber(const QVariant& v) {
    double d = 0;
    if (v.typeId() == QMetaType::QString && textToNumber(v.toString(), d))
        return d;
    return v.toDouble();
}

// Text is read day first and then as an ISO date; if both fail the result is an invalid date.
QDate toDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        QDateTime when;
        return textToDateTime(v.toString(), when) ? when.date()
                                                  : QDate::fromString(v.toString(), Qt::ISODate);
    }
    return v.toDate();
}

// A plain date becomes midnight of that day. Text follows the same order as in toDate: day first,
// then ISO.
QDateTime toDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        QDateTime when;
        return textToDateTime(v.toString(), when)
                   ? when
                   : QDateTime::fromString(v.toString(), Qt::ISODate);
    }
    return v.toDateTime();
}
} // namespace

// Takes digits with an optional decimal comma, sign and exponent: "12,5", ",5" and "1e3" pass,
// while "12.5" and "1.234,56" do not, since a point is not in the pattern. When the pattern fails
// `value` keeps its old content; when the conversion fails, as with an exponent out of range, it
// has been overwritten, so use it only after a true result.
bool textToNumber(const QString& text, double& value) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

// Writes `value` only on success. The pattern checks just the shape; QDate and QTime then refuse
// impossible values such as 31/02/2024 or 25:00.
bool textToDateTime(const QString& text, QDateTime& value) {
    static const QRegularExpression date(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(\\s+(\\d{1,2}):(\\d{2})(:(\\d{2}))?)?\\s*$"));
    const auto m = date.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    // Two-digit years turn at 50: "49" is 2049 and "50" is 1950. Longer years are taken as
    // written.
    if (m.captured(3).size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    if (!m.captured(4).isEmpty()) {
        // Seconds that were left out are captured as empty text, which toInt turns into 0.
        t = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(8).toInt());
        if (!t.isValid())
            return false;
    }
    value = QDateTime(d, t);
    return true;
}

bool writeCellsWorkbook(db::Query& query, const QString& path, int columns,
                        const RowProgress& progress) {
    const int count = columns == 0 ? query.fieldCount() : std::min(columns, query.fieldCount());
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet();
    // A negative `columns` makes `count` negative; without the clamp the cast to an unsigned size
    // would ask for a huge vector.
    std::vector<double> widths(static_cast<std::size_t>(std::max(count, 0)), kDefaultWidth);
    // The sheet row to write next. It is 1 only during the first record, which is what triggers
    // the heading row.
    int j = 1;
    // The rows are read where the query holds them: a list's cursor stays where it was.
    report::QueryDataSource rows(query);
    for (rows.seek(0); !rows.eof(); rows.next()) {
        // The header comes with the first record (rows are written top to bottom).
        for (int i = 0; j == 1 && i < count; ++i) {
            const QString name = query.field(i).displayLabel();
            double& width = widths[static_cast<std::size_t>(i)];
            // A name of 12 characters exceeds 8.43 and sets the width to 15; one of 8 characters
            // leaves the default.
            if (width < name.size())
                width = name.size() + 3;
            sheet.writeText(0, i, name);
        }
        for (int i = 0; i < count; ++i) {
            const QVariant value = rows.value(i);
            double& width = widths[static_cast<std::size_t>(i)];
            const QString text = db::variantText(value);
            // Only a text longer than the current width widens the column: 10 characters give 15,
            // a later text of 12 changes nothing, and one of 16 gives 21. Nulls never widen,
            // though their text is still written below.
            if (!value.isNull() && value.isValid() && width < text.size())
                width = text.size() + 5;
            double number = 0;
            QDateTime when;
            if (textToNumber(text, number))
                sheet.writeNumber(j, i, number);
            else if (textToDateTime(text, when))
                sheet.writeDateTime(j, i, when);
            else
                sheet.writeText(j, i, text);
        }
        ++j;
        // `j` has already moved on, so `j - 1` is the number of rows written; the first call comes
        // at j = 500 and reports 499.
        if (progress && j % kProgressEvery == 0 && !progress(j - 1)) {
            book.discard();
            return false;
        }
    }
    // The exact comparison works because a width is either the untouched constant or a whole
    // number assigned above.
    for (int i = 0; i < count; ++i)
        if (widths[static_cast<std::size_t>(i)] != kDefaultWidth)
            sheet.setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    book.save();
    return true;
}

// The headings are written before any row, so an empty query still gives a sheet with its titles.
// `widths` and `index` run parallel to `columns`.
bool writeReportWorkbook(db::Query& query, const std::vector<ExportColumn>& columns,
                         const QString& path, const QString& sheetName,
                         const RowProgress& progress) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet = book.addSheet(sheetName);
    std::vector<double> widths;
    std::vector<int> index;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const int col = static_cast<int>(c);
        sheet.writeHeading(0, col, columns[c].title);
        widths.push_back(std::max<double>(kDefaultWidth, columns[c].title.size() + 2));
        const db::Field* f = query.findField(columns[c].field);
        // The lookup by name is done once here rather than for each row; -1 marks a field the
        // query does not have and keeps the positions aligned.
        index.push_back(f ? f->index() : -1);
    }
    int r = 1;
    report::QueryDataSource rows(query);
    for (rows.seek(0); !rows.eof(); rows.next(), ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const int col = static_cast<int>(c);
            const QVariant value = rows.value(index[c]);
            if (value.isNull() || !value.isValid())
                continue;
            double& width = widths[c];
            switch (columns[c].kind) {
            case ExportColumn::Kind::Amount: {
                // The amount exact to the cent, as stored.
                const auto money = Money::fromVariant(value);
                // A value that Money cannot read falls back to the general number reading.
                const double amount = money ? money->toDouble() : toNumber(value);
                sheet.writeAmount(r, col, amount);
                // The width is measured on the formatted amount, not on the raw value: a result of
                // eight characters asks for 10.
                width =
                    std::max(width, formatFloat(QStringLiteral("#,##0.00"), amount).size() + 2.0);
                break;
            }
            case ExportColumn::Kind::Integer:
                // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
                sheet.writeInteger(r, col, static_cast<qint64>(std::llround(toNumber(value))));
                break;
            case ExportColumn::Kind::Date:
                sheet.writeDate(r, col, toDate(value));
                width = std::max(width, 12.0);
                break;
            case ExportColumn::Kind::DateTime:
                sheet.writeDateTime(r, col, toDateTime(value));
                width = std::max(width, 20.0);
                break;
            case ExportColumn::Kind::Text: {
                QString text = rows.displayText(index[c]);
                // The display text is looked up in the column's replacements and stays as it is
                // when none is listed.
                text = columns[c].values.value(text, text);
                sheet.writeText(r, col, text);
                // The cap lets a text widen the column to 82 at most; the text itself is written
                // whole, and a longer title keeps its own width.
                width = std::max(width, std::min<double>(text.size(), 80) + 2);
                break;
            }
            }
        }
        // Here `r` is still the row just written, and since headings take row 0 it equals the
        // number of rows: the first call reports 500.
        if (progress && r % kProgressEvery == 0 && !progress(r)) {
            book.discard();
            return false;
        }
    }
    for (std::size_t c = 0; c < columns.size(); ++c)
        sheet.setColumnWidth(static_cast<int>(c), widths[c]);
    book.save();
    return true;
}

bool writeTypedWorkbook(db::Query& query, const QString& path, int emptySheets,
                        const RowProgress& progress) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet =
        book.addSheet(QCoreApplication::translate("korva::framework", "Relatório"));
    // `sheet` is used again after these calls, so addSheet must leave references to earlier sheets
    // valid.
    for (int s = 0; s < emptySheets; ++s)
        book.addSheet();
    const int count = query.fieldCount();
    // Written outside the row loop, so an empty query still gets its headings, unlike in
    // writeCellsWorkbook.
    for (int c = 0; c < count; ++c)
        sheet.writeText(0, c, query.field(c).displayLabel());
    int r = 1;
    // The rows are read where the query holds them: a list's cursor stays where it was.
    report::QueryDataSource rows(query);
    for (rows.seek(0); !rows.eof(); rows.next(), ++r) {
        for (int c = 0; c < count; ++c) {
            const QVariant value = rows.value(c);
            if (value.isNull() || !value.isValid())
                continue; // an empty cell, never a zero or a date of 1899
            switch (query.field(c).dataType()) {
            case db::FieldType::Float:
                sheet.writeNumber(r, c, toNumber(value));
                break;
            case db::FieldType::Integer:
                sheet.writeInteger(r, c, static_cast<qint64>(std::llround(toNumber(value))));
                break;
            case db::FieldType::Date:
                sheet.writeDate(r, c, toDate(value));
                break;
            case db::FieldType::DateTime:
                sheet.writeDateTime(r, c, toDateTime(value));
                break;
            // Types without a case of their own, Boolean among them, go out as display text.
            default:
                sheet.writeText(r, c, rows.displayText(c));
                break;
            }
        }
        if (progress && r % kProgressEvery == 0 && !progress(r)) {
            book.discard();
            return false;
        }
    }
    book.save();
    return true;
}

} // namespace korva::framework
