// Output speed of a 100,000-row listing of five columns, against bare loops on the same data:
// - PDF through the report engine (bands, fields, formats, page breaks, page numbers) against a
//   QPdfWriter loop drawing the same texts with the same fonts at the same positions;
// - xlsx through the typed export against a libxlsxwriter loop writing the same cells.
// Both sides read the same buffered query, so the ratio is what the engine adds. The ratios are
// printed at the end with the process's peak memory.

#include "framework/ExportFiles.h"
#include "platform/core/FormatFloat.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include "bench/common/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <xlsxwriter.h>

using namespace korva;

namespace {

// Must equal the row limit written out in the INSERT of setup(), because the items-per-second
// figures are computed from this constant and not from the rows read.
constexpr int kRows = 100000;

struct Setup {
    QTemporaryDir dir;
    QSqlDatabase qt;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<db::Query> query;
};

// The first call builds the table and opens the query; later calls return the same object. It is
// never deleted, so no database destructor runs during static destruction, after the QApplication
// in main has gone. The query stays open between benchmarks, and the bare loops rewind it with
// first().
Setup& setup() {
    static Setup* s = [] {
        auto* s = new Setup;
        s->qt = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        s->qt.setDatabaseName(QDir(s->dir.path()).filePath(QStringLiteral("main.db")));
        s->qt.open();
        s->db = std::make_unique<db::Database>(QStringLiteral("bench_report"));
        s->db->attach(s->qt);
        s->db->execSql(QStringLiteral("CREATE TABLE L (ID integer, NOME varchar(60), DIA date, "
                                      "VALOR numeric(15,2), DOCUMENTO varchar(20))"));
        // Each value follows from the row number, so the data is the same on every run. Row 3000
        // gets the amount 110.00, because 3000 * 37 % 100000 is 11000, and the document DOC21000.
        // The day offset runs from 0 to 364, which keeps the dates within 2026.
        s->db->execSql(QStringLiteral(
            "INSERT INTO L WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
            "i < 100000) SELECT i, 'PAGAMENTO DE BOLETO ' || i, "
            "date('2026-01-01', '+' || (i % 365) || ' days'), (i * 37 % 100000) / 100.0, "
            "'DOC' || (i * 7) FROM n"));
        s->query = std::make_unique<db::Query>(*s->db);
        s->query->sql().setText(
            QStringLiteral("SELECT ID, NOME, DIA, VALOR, DOCUMENTO FROM L ORDER BY ID"));
        s->query->open();
        return s;
    }();
    return *s;
}

QFont arial(double pt, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    f.setBold(bold);
    return f;
}

// One column of the listing, with left and width in millimetres from the left margin. The field
// name also serves as the column title, and an empty format means the value is shown as it is.
struct Column {
    const char* field;
    double left, width;
    Qt::Alignment align;
    const char* format;
};
// Shared by both PDF benchmarks, so a change here moves both sides together. The last column ends
// at 154 + 36 = 190 mm, the A4 width less the two margins. BM_PdfBare and BM_XlsxBare also rely on
// the order and on there being five entries.
const Column kColumns[] = {{"ID", 0, 20, Qt::AlignRight, ""},
                           {"NOME", 24, 70, Qt::AlignLeft, ""},
                           {"DIA", 98, 22, Qt::AlignLeft, "dd/mm/yyyy"},
                           {"VALOR", 122, 28, Qt::AlignRight, "#,0.00;-#,0.00"},
                           {"DOCUMENTO", 154, 36, Qt::AlignLeft, ""}};
// Band heights in millimetres, used by the engine's report and by the bare loop's page arithmetic.
constexpr double kLine = 4.5, kHeader = 12, kColumnHeader = 5, kFooter = 6;
constexpr double kMargin = 10;

// Rectangles are relative to their band, whereas BM_PdfBare adds the margins and band offsets by
// hand. Moving the title or the page number here needs the same move there, or the two sides no
// longer draw the same page.
void buildReport(report::Report& r) {
    r.margins = QMarginsF(kMargin, kMargin, kMargin, kMargin);
    r.pageHeader.height = kHeader;
    r.pageHeader.addLabel("titulo", "Listagem de lançamentos", QRectF(0, 0, 190, 8),
                          arial(14, true), Qt::AlignRight);
    r.columnHeader.height = kColumnHeader;
    r.detail.height = kLine;
    for (const Column& c : kColumns) {
        r.columnHeader.addLabel(c.field, c.field, QRectF(c.left, 0, c.width, kColumnHeader),
                                arial(9, true), c.align);
        r.detail.addField(c.field, c.field, QRectF(c.left, 0, c.width, kLine), arial(9), c.align,
                          c.format);
    }
    r.pageFooter.height = kFooter;
    r.pageFooter.addSystem("pagina", report::SystemField::PageNumber, QRectF(150, 0, 40, kFooter),
                           arial(9), Qt::AlignRight);
}

// The report is built before the loop, so only writePdf is timed.
void BM_PdfEngine(benchmark::State& state) {
    Setup& s = setup();
    report::Report r;
    buildReport(r);
    r.setQuery(s.query.get());
    const QString path = QDir(s.dir.path()).filePath(QStringLiteral("engine.pdf"));
    for (auto _ : state)
        report::writePdf(r, path);
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The same page: header, column titles, 5 texts per row at the same places, page number.
void BM_PdfBare(benchmark::State& state) {
    Setup& s = setup();
    db::Query& q = *s.query;
    const QString path = QDir(s.dir.path()).filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        // Zero page margins put the painter's origin at the corner of the paper, which is why each
        // rectangle below adds kMargin itself.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter p(&writer);
        // Device units per millimetre, about 47.24, so the 10 mm margin becomes roughly 472 units.
        const double dpm = 1200 / 25.4;
        auto rect = [dpm](double x, double y, double w, double h) {
            return QRectF(x * dpm, y * dpm, w * dpm, h * dpm);
        };
        const QFont title = arial(14, true), head = arial(9, true), body = arial(9);
        // Whole rows that fit between the column titles and the footer: 297 - 20 - 12 - 5 - 6
        // leaves 254 mm, and 254 / 4.5 truncates to 56.
        const int perPage =
            static_cast<int>((297 - 2 * kMargin - kHeader - kColumnHeader - kFooter) / kLine);
        // Starting with a full page makes the first row draw the headings, while page 0 skips the
        // footer and newPage, as the writer already begins on a page.
        int page = 0, onPage = perPage;
        int idx[5];
        // Looks the columns up by name once per pass, so the row loop can fetch them by index.
        for (int c = 0; c < 5; ++c)
            idx[c] = q.fieldByName(QString::fromLatin1(kColumns[c].field)).index();
        for (q.first(); !q.eof(); q.next()) {
            // The break waits for a row that needs the space, so a row count that exactly fills
            // the last page leaves no blank page behind it.
            if (onPage == perPage) {
                if (page > 0) {
                    p.setFont(body);
                    p.drawText(rect(kMargin + 150, 297 - kMargin - kFooter, 40, kFooter),
                               Qt::AlignRight | Qt::AlignVCenter, QString::number(page));
                    writer.newPage();
                }
                ++page;
                onPage = 0;
                p.setFont(title);
                p.drawText(rect(kMargin, kMargin, 190, 8), Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("Listagem de lançamentos"));
                p.setFont(head);
                for (const Column& c : kColumns)
                    p.drawText(rect(kMargin + c.left, kMargin + kHeader, c.width, kColumnHeader),
                               c.align | Qt::AlignVCenter, QString::fromLatin1(c.field));
                p.setFont(body);
            }
            // The first row starts at 27 mm and the 56th at 274.5 mm, ending at 279 mm, above the
            // footer at 281 mm.
            const double y = kMargin + kHeader + kColumnHeader + onPage * kLine;
            for (int c = 0; c < 5; ++c) {
                const Column& col = kColumns[c];
                db::Field& f = q.field(idx[c]);
                QString text;
                // 2 and 3 are the places of DIA and VALOR in kColumns; reordering that table means
                // changing these tests too.
                if (c == 2)
                    text = formatDateTime(QString::fromLatin1(col.format), f.asDateTime());
                else if (c == 3)
                    text = formatFloat(QString::fromLatin1(col.format), f.asFloat());
                else
                    text = f.displayText();
                p.drawText(rect(kMargin + col.left, y, col.width, kLine),
                           col.align | Qt::AlignVCenter, text);
            }
            ++onPage;
        }
        // The loop numbers a page only when it moves on to the next, so the last page gets its
        // number here.
        p.drawText(rect(kMargin + 150, 297 - kMargin - kFooter, 40, kFooter),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(page));
        p.end();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_XlsxEngine(benchmark::State& state) {
    Setup& s = setup();
    const QString path = QDir(s.dir.path()).filePath(QStringLiteral("engine.xlsx"));
    for (auto _ : state)
        framework::writeTypedWorkbook(*s.query, path, 1);
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_XlsxBare(benchmark::State& state) {
    Setup& s = setup();
    db::Query& q = *s.query;
    const QByteArray path = QFile::encodeName(QDir(s.dir.path()).filePath("bare.xlsx"));
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In this mode a row is flushed once a later one begins, so cells must be written in row
        // order, as the loops below do.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        // A date cell holds a plain number, so without this format it would show as a serial
        // number.
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "dd/mm/yyyy");
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Relatório");
        workbook_add_worksheet(book, nullptr);
        for (int c = 0; c < 5; ++c)
            worksheet_write_string(sheet, 0, c, kColumns[c].field, nullptr);
        // Row 0 holds the titles, so the data fills rows 1 to 100,000.
        int r = 1;
        for (q.first(); !q.eof(); q.next(), ++r) {
            worksheet_write_number(sheet, r, 0, static_cast<double>(q.field(0).asInteger()),
                                   nullptr);
            worksheet_write_string(sheet, r, 1, q.field(1).displayText().toUtf8().constData(),
                                   nullptr);
            const QDate d = q.field(2).asDate();
            lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
            worksheet_write_datetime(sheet, r, 2, &dt, date);
            worksheet_write_number(sheet, r, 3, q.field(3).asFloat(), nullptr);
            worksheet_write_string(sheet, r, 4, q.field(4).displayText().toUtf8().constData(),
                                   nullptr);
        }
        // Assembles the file and frees the workbook along with its sheets and formats, so it
        // belongs in the timed loop and the next iteration has to create them all again.
        workbook_close(book);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform plugin on construction. Offscreen
    // needs no display, and a value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Builds the data now, so that its cost does not fall inside the first benchmark.
    setup();
    // These names must match the ones passed to ratio() below. Each benchmark makes one full pass
    // over the rows per repetition, three times.
    for (auto [name, fn] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
             {"Pdf/Bare", BM_PdfBare},
             {"Pdf/Engine", BM_PdfEngine},
             {"Xlsx/Bare", BM_XlsxBare},
             {"Xlsx/Engine", BM_XlsxEngine}})
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    korva::bench::RatioReporter reporter(korva::bench::RatioReporter::Clock::Processor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Gives 0.0 when either time is absent, for example when a command-line filter left out one
    // benchmark of the pair.
    auto ratio = [&](const char* engine, const char* bare) {
        const auto e = reporter.times.find(engine), b = reporter.times.find(bare);
        return e != reporter.times.end() && b != reporter.times.end() ? e->second / b->second : 0.0;
    };
    rusage usage{};
    // The peak covers the whole process up to here, so it cannot be assigned to a single
    // benchmark. Linux reports it in KiB, hence the division: 204800 prints as 200.0 MiB.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\n100,000 rows, engine as a ratio to the bare loop (processor time):\n");
    // The targets are only printed; the exit status is 0 whatever the ratios are.
    std::printf("  PDF  %.2fx (target: at most 2.0)\n", ratio("Pdf/Engine", "Pdf/Bare"));
    std::printf("  xlsx %.2fx (target: at most 1.5)\n", ratio("Xlsx/Engine", "Xlsx/Bare"));
    std::printf("Peak memory of the process (query of 100,000 rows included): %.1f MiB\n",
                usage.ru_maxrss / 1024.0);
    benchmark::Shutdown();
    return 0;
}
