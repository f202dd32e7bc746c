#include "framework/ExportFiles.h"

#include "platform/db/Query.h"
#include "platform/xlsx/Workbook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <vector>

namespace korva::framework {

namespace {
// A new sheet's column width in the spreadsheet's character units.
constexpr double kDefaultWidth = 8.43;
constexpr int kProgressEvery = 500;
} // namespace

bool textToNumber(const QString& text, double& value) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

bool textToDateTime(const QString& text, QDateTime& value) {
    static const QRegularExpression date(QStringLiteral(
        "^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2,4})(\\s+(\\d{1,2}):(\\d{2})(:(\\d{2}))?)?\\s*$"));
    const auto m = date.match(text);
    if (!m.hasMatch())
        return false;
    int year = m.captured(3).toInt();
    if (m.captured(3).size() <= 2)
        year += year < 50 ? 2000 : 1900;
    const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
    if (!d.isValid())
        return false;
    QTime t(0, 0);
    if (!m.captured(4).isEmpty()) {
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
    std::vector<double> widths(static_cast<std::size_t>(std::max(count, 0)), kDefaultWidth);
    int j = 1;
    for (query.first(); !query.eof(); query.next()) {
        // The header comes with the first record (rows are written top to bottom).
        for (int i = 0; j == 1 && i < count; ++i) {
            const QString name = query.field(i).displayLabel();
            double& width = widths[static_cast<std::size_t>(i)];
            if (width < name.size())
                width = name.size() + 3;
            sheet.writeText(0, i, name);
        }
        for (int i = 0; i < count; ++i) {
            db::Field& f = query.field(i);
            double& width = widths[static_cast<std::size_t>(i)];
            const QString text = f.asString();
            if (!f.isNull() && width < text.size())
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
        if (progress && j % kProgressEvery == 0 && !progress(j - 1)) {
            book.discard();
            return false;
        }
    }
    for (int i = 0; i < count; ++i)
        if (widths[static_cast<std::size_t>(i)] != kDefaultWidth)
            sheet.setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    book.save();
    return true;
}

bool writeTypedWorkbook(db::Query& query, const QString& path, int emptySheets,
                        const RowProgress& progress) {
    xlsx::Workbook book(path);
    xlsx::Sheet& sheet =
        book.addSheet(QCoreApplication::translate("korva::framework", "Relatório"));
    for (int s = 0; s < emptySheets; ++s)
        book.addSheet();
    const int count = query.fieldCount();
    query.first();
    for (int c = 0; c < count; ++c)
        sheet.writeText(0, c, query.field(c).displayLabel());
    int r = 1;
    for (; !query.eof(); query.next(), ++r) {
        for (int c = 0; c < count; ++c) {
            db::Field& f = query.field(c);
            if (f.isNull())
                continue; // an empty cell, never a zero or a date of 1899
            switch (f.dataType()) {
            case db::FieldType::Float:
                sheet.writeNumber(r, c, f.asFloat());
                break;
            case db::FieldType::Integer:
                sheet.writeInteger(r, c, f.asInteger());
                break;
            case db::FieldType::Date:
                sheet.writeDate(r, c, f.asDate());
                break;
            case db::FieldType::DateTime:
                sheet.writeDateTime(r, c, f.asDateTime());
                break;
            default:
                sheet.writeText(r, c, f.displayText());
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
