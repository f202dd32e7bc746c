/*
 * Reads PDF and xlsx files back for tests by running pdftotext, pdfinfo and unzip as child
 * processes and parsing what they print. The PDF functions wait a bounded time for their tool and
 * turn its output into pages, sizes or word boxes; the xlsx functions pull single XML parts out of
 * the archive through zipEntry and walk them with a stream reader. Nothing is kept between calls
 * and exit codes are not looked at: a tool that cannot run shows up as an empty or default result,
 * so callers need to check counts before they index.
 */
#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>

namespace korva::files {

// The text of a PDF as poppler reads it (layout kept), page by page.
inline QStringList pdfPages(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    QStringList pages = text.split(QLatin1Char('\f'));
    // pdftotext ends each page with a form feed, so the split leaves an empty piece behind the
    // last one: three pages give four pieces. With no output at all the single empty piece is
    // dropped too and the list is empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

inline QString pdfText(const QString& path) {
    return pdfPages(path).join(QLatin1Char('\f'));
}

inline int pdfPageCount(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    // -1 tells output without a page count from a real number of pages.
    return -1;
}

// The first page's size in points, as poppler reads it.
inline QSizeF pdfPageSize(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (!line.startsWith(QLatin1String("Page size:")))
            continue;
        // A line such as "Page size: 595.28 x 841.89 pts (A4)" gives the parts 595.28, x, 841.89,
        // pts: the height is part 2, behind the x.
        const QStringList parts = line.mid(10).simplified().split(' ');
        if (parts.size() >= 3)
            return QSizeF(parts[0].toDouble(), parts[2].toDouble());
    }
    // A default QSizeF is invalid, with width and height -1, so it cannot pass for a page.
    return {};
}

// The words of a PDF with their boxes in points, page by page, as poppler reads them.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PdfPage {
    QSizeF size;
    QList<PdfWord> words;
    // The words whose box lies below `y` points, left to right.
    QList<PdfWord> below(double y) const {
        // The top edge decides: a word that starts above y and reaches below it is left out.
        QList<PdfWord> out;
        for (const PdfWord& w : words)
            if (w.yMin >= y)
                out << w;
        // Only xMin is compared, so words from several lines below y come out mixed by their
        // horizontal position.
        std::sort(out.begin(), out.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        return out;
    }
    QString textBelow(double y) const {
        QStringList t;
        for (const PdfWord& w : below(y))
            t << w.text;
        return t.join(QLatin1Char(' '));
    }
};

inline QList<PdfPage> pdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(300000);
    QList<PdfPage> pages;
    QXmlStreamReader x(p.readAllStandardOutput());
    while (!x.atEnd()) {
        // atEnd() is also true after a parse error, so broken or empty output ends the loop with
        // the pages read so far.
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("page")) {
            pages << PdfPage{QSizeF(a.value("width").toDouble(), a.value("height").toDouble()), {}};
        } else if (x.name() == QLatin1String("word") && !pages.isEmpty()) {
            PdfWord w;
            w.xMin = a.value("xMin").toDouble();
            w.yMin = a.value("yMin").toDouble();
            w.xMax = a.value("xMax").toDouble();
            w.yMax = a.value("yMax").toDouble();
            // The attributes are read before this, since readElementText moves the reader on to
            // the closing tag.
            w.text = x.readElementText();
            pages.last().words << w;
        }
    }
    return pages;
}

inline QByteArray zipEntry(const QString& path, const QString& entry) {
    QProcess p;
    // -p sends the bare entry to standard output. A missing entry or archive gives an empty array,
    // in which the callers' XML loops find no elements.
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// One cell read back from an xlsx file: its kind ("n" number, "s" text, "d" a number with a
// date format) and value.
struct Cell {
    QString kind;
    QString text;
    double number = 0;
    // Day 0 of the serial is 1899-12-30 and the fraction is the time of day: 45296.5 is noon on
    // 2024-01-05. The 0.5 added before the cast rounds to the nearest millisecond.
    QDateTime date() const {
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0))
            .addMSecs(static_cast<qint64>(number * 86400000.0 + 0.5));
    }
};

// A worksheet's cells by reference ("A1"), and the sheet names and column widths of the book.
struct Sheet {
    QMap<QString, Cell> cells;
    QMap<int, double> widths; // 1-based column
    // Counts the row elements in the XML, not the highest row number.
    int rows = 0;
};

inline QStringList xlsxSheetNames(const QString& path) {
    QStringList names;
    QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/workbook.xml")));
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("sheet"))
            names << x.attributes().value(QLatin1String("name")).toString();
    return names;
}

inline Sheet xlsxSheet(const QString& path, int index = 1) {
    QStringList shared;
    {
        QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        while (!x.atEnd())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("t"))
                shared << x.readElementText();
    }
    // The styles whose number format shows a date ("d" cells); others show numbers.
    QList<bool> dateStyles;
    {
        // styles.xml lists its numFmt elements before cellXfs, so the codes are known when the
        // styles that name them are read.
        QMap<int, QString> codes;
        QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/styles.xml")));
        // xf elements also stand under cellStyleXfs. A cell's s attribute counts only those in
        // cellXfs, so taking the others in would shift the indexes.
        bool inCellXfs = false;
        while (!x.atEnd()) {
            const auto token = x.readNext();
            if (token == QXmlStreamReader::EndElement && x.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("numFmt"))
                codes[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
            else if (x.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && x.name() == QLatin1String("xf")) {
                const int id = a.value("numFmtId").toInt();
                // Lower case lets a code such as DD/MM/YYYY match the yy and dd looked for below.
                const QString code = codes.value(id).toLower();
                // Built-in formats 14 to 22 are dates.
                dateStyles << ((id >= 14 && id <= 22) || code.contains(QLatin1String("yy")) ||
                               code.contains(QLatin1String("dd")));
            }
        }
    }
    Sheet sheet;
    QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/worksheets/sheet%1.xml").arg(index)));
    QString ref, type;
    bool styled = false;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("row")) {
            ++sheet.rows;
        } else if (x.name() == QLatin1String("col")) {
            // One col element can cover a run of columns: min 2 and max 4 fill the widths of 2, 3
            // and 4.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                sheet.widths[c] = a.value("width").toDouble();
        } else if (x.name() == QLatin1String("c")) {
            // Kept outside the loop because the value arrives in a later child element. A cell
            // with neither a value nor inline text gets no entry in the map, so contains() tells
            // it from a written one.
            ref = a.value("r").toString();
            type = a.value("t").toString();
            styled = a.hasAttribute("s") && dateStyles.value(a.value("s").toInt(), true);
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            Cell c;
            if (type == QLatin1String("s")) {
                c.kind = QStringLiteral("s");
                // The value is a zero-based index into the shared strings; one out of range gives
                // an empty text.
                c.text = shared.value(v.toInt());
            } else if (type == QLatin1String("str")) {
                c.kind = QStringLiteral("s");
                c.text = v;
            } else {
                c.kind = styled ? QStringLiteral("d") : QStringLiteral("n");
                c.number = v.toDouble();
                c.text = v;
            }
            sheet.cells[ref] = c;
        } else if (x.name() == QLatin1String("t") && type == QLatin1String("inlineStr")) {
            Cell c;
            c.kind = QStringLiteral("s");
            c.text = x.readElementText();
            sheet.cells[ref] = c;
        }
    }
    return sheet;
}

} // namespace korva::files
