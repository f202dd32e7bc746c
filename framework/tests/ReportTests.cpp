// The report engine, the preview window, the print dialog's exports, the listing and the export
// dialog, checked through the files they write (read back with poppler and unzip).

#include "framework/ExportFiles.h"
#include "framework/TF_EntryGrid5.h"
#include "framework/TF_Preview.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_RelatorioExportar.h"
#include "framework/TF_Relatorio_Default5.h"
#include "framework/TNumEdit.h"
#include "framework/tests/FileReaders.h"
#include "framework/tests/FrameworkFixture.h"
#include "platform/core/Abort.h"
#include "platform/core/Error.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/report/Document.h"
#include "platform/shell/SafeFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/DataGrid.h"
#include "platform/xlsx/Workbook.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace korva;
using namespace korva::framework;
using korva::ui::Answer;
using korva::ui::testing::UiScript;

namespace {

// Rows held in memory, for engine tests that need no database.
class Rows : public report::DataSource {
public:
    // Each row must hold its values in the order of the field names, since value() finds a column
    // by the position of its name.
    Rows(QStringList fields, QList<QVariantList> rows) : fields_(fields), rows_(rows) {}
    // Takes any position: past the last row eof() becomes true, and seeking back starts the rows
    // again, which a report needs to go over its data more than once.
    void seek(int row) override { at_ = row; }
    bool eof() const override { return at_ >= rows_.size(); }
    QVariant value(const QString& f) const override {
        // Past the end there is no value. The field has to be one of those given to the
        // constructor, because an unknown name would index at -1.
        return eof() ? QVariant() : rows_[at_][fields_.indexOf(f)];
    }
    // The format argument is ignored, so tests get the value's plain text.
    QString text(const QString& f, const QString&) const override { return value(f).toString(); }

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    int at_ = 0;
};

// A file size limit for this process while it lives; writing past it fails with EFBIG instead
// of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // The signal is ignored before the limit goes down, because its default action ends the
        // process at the first write that is too long.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor can
        // raise the soft limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order: the old limit comes back while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

QByteArray contents(const QString& path) {
    QFile f(path);
    // A file that cannot be opened and an empty one look the same here, so tests compare with
    // known contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    // The ASSERT leaves only this helper; the calling test goes on and fails at its own checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QStringList filesIn(const QString& dir) {
    // Hidden files are listed too, so a temporary file whose name starts with a dot cannot be
    // overlooked.
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

// What a new file of this process gets: 0666 less the umask.
QFile::Permissions newFilePermissions() {
    // The umask can only be read by setting it, so it is put back at once. For that moment it is 0
    // for the whole process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this is 0644: read and write for the owner, read for the group and for
    // others.
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions p;
    // Qt reports the owner's rights twice for a file of the current user, as Owner and as User, so
    // both flags are needed for an exact comparison.
    if (mode & S_IRUSR)
        p |= QFile::ReadOwner | QFile::ReadUser;
    if (mode & S_IWUSR)
        p |= QFile::WriteOwner | QFile::WriteUser;
    if (mode & S_IRGRP)
        p |= QFile::ReadGroup;
    if (mode & S_IWGRP)
        p |= QFile::WriteGroup;
    if (mode & S_IROTH)
        p |= QFile::ReadOther;
    if (mode & S_IWOTH)
        p |= QFile::WriteOther;
    return p;
}

QFont font(double pt = 9) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(pt);
    return f;
}

// A listing of numbered lines with a page header, column header, footer with page-of-pages and
// a summary that counts the lines.
void buildListing(report::Report& r) {
    // Positions are in millimetres from the corner of the band. The page header gets no height of
    // its own; the page arithmetic in the first test counts the 8 mm of this label.
    r.pageHeader.addLabel("titulo", "Lista de Teste", QRectF(0, 0, 190, 8), font(14));
    r.columnHeader.addLabel("colNome", "Nome", QRectF(0, 0, 60, 5), font());
    r.columnHeader.height = 5;
    r.detail.addField("nome", "NOME", QRectF(0, 0, 60, 5), font());
    r.detail.addField("valor", "VALOR", QRectF(70, 0, 30, 5), font(), Qt::AlignRight);
    // With 5 mm a line, the number of lines on a page follows directly from the height left for
    // the body.
    r.detail.height = 5;
    r.summary.addLabel("resumo", "Linhas:", QRectF(0, 0, 20, 5), font());
    r.summary.addSystem("conta", report::SystemField::DetailCount, QRectF(22, 0, 20, 5), font());
    r.pageFooter.height = 6;
    r.pageFooter.addSystem("pagina", report::SystemField::PageOfPages, QRectF(150, 0, 40, 6),
                           font(), Qt::AlignRight);
}

// Counts from 1, so the text names the line: row 3 is "Linha 3" with the value "30".
QList<QVariantList> numbered(int n) {
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantList{QStringLiteral("Linha %1").arg(i), QString::number(i * 10)};
    return rows;
}

} // namespace

TEST(ReportEngine, PagesBreakWhereTheBodyIsFullAndEveryPageCarriesItsHeadersAndFooter) {
    QTemporaryDir dir;
    // At 51 lines a page, 120 lines fill two pages and put the remaining 18 on the third, with the
    // summary behind them.
    Rows rows({"NOME", "VALOR"}, numbered(120));
    report::Report r;
    buildListing(r);
    r.setData(&rows);
    const QString pdf = dir.filePath("lista.pdf");
    ASSERT_TRUE(report::writePdf(r, pdf));

    // 297 - 20 margins - 8 header - 5 column header - 6 footer leaves 258 mm: 51 lines a page.
    const QStringList pages = files::pdfPages(pdf);
    // Both counts stop the test if they are wrong, because the loop below indexes pages 0 to 2.
    ASSERT_EQ(files::pdfPageCount(pdf), 3);
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains("Lista de Teste")) << p;
        EXPECT_TRUE(pages[p].contains("Nome")) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1))) << p;
    }
    EXPECT_TRUE(pages[0].contains("Linha 51"));
    EXPECT_FALSE(pages[0].contains("Linha 52"));
    EXPECT_TRUE(pages[1].contains("Linha 52"));
    EXPECT_TRUE(pages[2].contains("Linha 120"));
    // The label and the count are separate elements, and the gap between them depends on how the
    // text is laid out, so the pattern takes any amount of space.
    EXPECT_TRUE(pages[2].contains(QRegularExpression("Linhas:\\s+120")));
    EXPECT_FALSE(pages[1].contains("Linhas:"));
}

TEST(ReportEngine, MemoStretchesItsBandAndGroupsPrintTheirHeaderOncePerValue) {
    QTemporaryDir dir;
    // Trimmed, so the text has exactly 200 words with single spaces and no empty word at the end.
    const QString longText = QString("palavra ").repeated(200).trimmed();
    // Rows of one group have to stand together. Banco twice and then Conta make two groups, so the
    // header label is expected twice and not three times.
    Rows rows({"TIPO", "ERRO"}, {{"Banco", "curto"}, {"Banco", longText}, {"Conta", "outro"}});
    report::Report r;
    r.groups.emplace_back();
    r.groups[0].field = "TIPO";
    r.groups[0].header.height = 5;
    r.groups[0].header.addLabel("tipo", "Tipo:", QRectF(0, 0, 15, 5), font());
    r.groups[0].header.addField("valorTipo", "TIPO", QRectF(16, 0, 40, 5), font());
    r.detail.height = 4;
    // The memo is designed 4 mm high, room for about one line at this size; the long text can only
    // be whole if the band grows with it.
    r.detail.addMemo("erro", "ERRO", QRectF(0, 0, 60, 4), font(8));
    r.setData(&rows);
    const QString pdf = dir.filePath("memo.pdf");
    ASSERT_TRUE(report::writePdf(r, pdf));
    const QString text = files::pdfText(pdf);
    EXPECT_EQ(text.count("Tipo:"), 2);
    // Every word of the long text is printed: nothing is cut at the band's design height.
    EXPECT_EQ(text.count("palavra"), 200);
    // The wrapping is also called directly, without a report around it: joining the lines with
    // spaces must give back the same number of words.
    const QStringList lines = report::wrapText(longText, font(8), 60);
    EXPECT_GT(lines.size(), 10);
    EXPECT_EQ(lines.join(' ').count("palavra"), 200);
}

TEST(ReportEngine, GroupFootersShowTheLastRowOfTheirOwnGroup) {
    QTemporaryDir dir;
    // A group's end shows only when the next row has another value. By then the source may stand
    // on Conta, yet the footer has to print Banco.
    Rows rows({"TIPO", "ERRO"}, {{"Banco", "erro-a"}, {"Banco", "erro-b"}, {"Conta", "erro-c"}});
    report::Report r;
    r.groups.emplace_back();
    r.groups[0].field = "TIPO";
    r.groups[0].header.addLabel("tipo", "Tipo:", QRectF(0, 0, 15, 5), font());
    r.groups[0].header.addField("valorTipo", "TIPO", QRectF(16, 0, 40, 5), font());
    r.groups[0].footer.addLabel("fim", "Fim de", QRectF(0, 0, 15, 5), font());
    r.groups[0].footer.addField("fimTipo", "TIPO", QRectF(16, 0, 40, 5), font());
    r.detail.addField("erro", "ERRO", QRectF(0, 0, 60, 5), font());
    r.setData(&rows);
    const QString pdf = dir.filePath("grupos.pdf");
    ASSERT_TRUE(report::writePdf(r, pdf));
    const QString text = files::pdfText(pdf);
    // Label and value are separate elements, so the patterns allow any space between them.
    const QRegularExpression banco("Fim de\\s+Banco"), conta("Fim de\\s+Conta");
    ASSERT_TRUE(text.contains(banco)) << text.toStdString();
    ASSERT_TRUE(text.contains(conta)) << text.toStdString();
    EXPECT_EQ(text.count("Fim de"), 2);
    // The places in the text give the printing order: erro-b, the footer of Banco, erro-c, the
    // footer of Conta.
    EXPECT_LT(text.indexOf("erro-b"), text.indexOf(banco));
    EXPECT_LT(text.indexOf(banco), text.indexOf("erro-c"));
    EXPECT_LT(text.indexOf("erro-c"), text.indexOf(conta));
}

TEST(ReportEngine, AMemoTallerThanAPageGoesOnOverThePagesAndNeverOverTheFooter) {
    QTemporaryDir dir;
    QStringList words;
    // Numbered words show a lost, repeated or misplaced one by its number, which a count of equal
    // words could not.
    for (int i = 1; i <= 2500; ++i)
        words << QStringLiteral("w%1").arg(i);
    Rows rows({"ERRO"}, {{"antes"}, {words.join(' ')}, {"depois"}});
    report::Report r;
    r.pageHeader.addLabel("titulo", "Erros", QRectF(0, 0, 190, 8), font(14));
    r.detail.height = 4;
    // This label shares the band with the memo. It shows whether the band's other elements are
    // repeated when the memo runs on to another page.
    r.detail.addLabel("marca", "#", QRectF(0, 0, 4, 4), font(8));
    r.detail.addMemo("erro", "ERRO", QRectF(6, 0, 60, 4), font(8));
    r.pageFooter.height = 6;
    r.pageFooter.addSystem("pagina", report::SystemField::PageOfPages, QRectF(150, 0, 40, 6),
                           font(), Qt::AlignRight);
    r.setData(&rows);
    const QString pdf = dir.filePath("memo.pdf");
    ASSERT_TRUE(report::writePdf(r, pdf));
    const QStringList pages = files::pdfPages(pdf);
    ASSERT_GE(pages.size(), 4);
    const QRegularExpression word("\\bw(\\d+)\\b");
    // Runs on over the pages and is not reset, so a word lost at a page break is found at the
    // first word of the next page.
    int expected = 1;
    for (int p = 0; p < pages.size(); ++p) {
        // The footer ends every page, below the last line of the memo on it.
        const int footer =
            pages[p].indexOf(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size()));
        ASSERT_GE(footer, 0) << p;
        // The extracted text keeps the layout from top to bottom, so a word found before the
        // footer's text was printed above the footer.
        for (auto it = word.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            ASSERT_EQ(m.captured(1).toInt(), expected) << "page " << p;
            EXPECT_LT(m.capturedStart(), footer) << "page " << p;
            ++expected;
        }
        EXPECT_TRUE(pages[p].contains("Erros")) << p;
    }
    EXPECT_EQ(expected, 2501); // every word once, in order, across the pages
    EXPECT_TRUE(pages.first().contains("antes"));
    EXPECT_TRUE(pages.last().contains("depois"));
    // Three rows, three marks, although the middle row covers several pages.
    EXPECT_EQ(pages.join(' ').count('#'), 3); // the row's other elements print once

    // The preview paints the same pages from where each starts.
    report::Document doc(r);
    // Generated from the same report a second time, which also shows that the first run left the
    // data source usable.
    ASSERT_TRUE(doc.generate());
    EXPECT_EQ(doc.pageCount(), pages.size());
}

TEST(ReportEngine, AWriteThatFailsSaysWhyAndLeavesThePreviousFileAndNoTemporaryOne) {
    QTemporaryDir dir;
    // Enough lines for the PDF to outgrow the 16 KB allowed below.
    Rows rows({"NOME", "VALOR"}, numbered(3000));
    report::Report r;
    buildListing(r);
    r.setData(&rows);
    const QString pdf = dir.filePath("lista.pdf");
    writeFile(pdf, "antigo");
    {
        // The limit holds only inside this block, so the checks and later writes are not affected
        // by it.
        FileSizeLimit limit(16 * 1024);
        try {
            report::writePdf(r, pdf);
            // Reached only when writePdf returns at all: for a failed write even a return value of
            // false would be wrong, since false is the answer for a cancelled run.
            ADD_FAILURE() << "a write past the size limit was taken for a success";
        } catch (const shell::FileError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passa do "
                                     "tamanho máximo permitido.")
                          .arg(pdf));
        }
    }
    // The old contents show that the new file was not written over the old one in place, and the
    // single directory entry shows that the unfinished one was removed.
    EXPECT_EQ(contents(pdf), QByteArray("antigo"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"lista.pdf"});

    // The folder removed while the pages are written.
    const QString folder = dir.filePath("sai");
    ASSERT_TRUE(QDir().mkpath(folder));
    try {
        // The callback gets the page number and decides whether to go on. It removes the folder at
        // page 2 and returns true, so the run has to fail by itself when it puts the file in
        // place.
        report::writePdf(r, folder + "/x.pdf", [&](int page) {
            if (page == 2)
                QDir(folder).removeRecursively();
            return true;
        });
        ADD_FAILURE() << "a file renamed into a removed folder was taken for a success";
    } catch (const shell::FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("a pasta não existe mais")))
            << e.message().toStdString();
    }

    // A file its owner protected is not replaced.
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Putting a new file in place by renaming needs rights on the folder, not on the old file, so
    // the protection has to be looked at explicitly or the file would be lost.
    try {
        report::writePdf(r, pdf);
        ADD_FAILURE() << "a protected file was replaced";
    } catch (const shell::FileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo \"%1\" está protegido contra gravação e "
                                              "não pode ser substituído.")
                                   .arg(pdf));
    }
    EXPECT_EQ(contents(pdf), QByteArray("antigo"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"lista.pdf"});

    // A replaced file keeps its permissions; a new one gets those of any new file.
    QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // The group may read this file and others may not, a mode a new file would not usually get, so
    // the rights after the write must come from the old file.
    ASSERT_TRUE(report::writePdf(r, pdf));
    EXPECT_TRUE(contents(pdf).startsWith("%PDF"));
    // The User flags describe the current user's access and not the stored mode, so they are
    // masked out before the comparison.
    EXPECT_EQ(QFile::permissions(pdf) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QString fresh = dir.filePath("nova.pdf");
    // No file stands here yet, so there are no rights to take over and the umask decides.
    ASSERT_TRUE(report::writePdf(r, fresh));
    EXPECT_EQ(QFile::permissions(fresh), newFilePermissions());
}

TEST(ReportEngine, PrintingPutsTheReportsPaperAndOrientationOnThePrinter) {
    QTemporaryDir dir;
    Rows rows({"NOME", "VALOR"}, numbered(10));
    report::Report r;
    buildListing(r);
    r.orientation = QPageLayout::Landscape;
    r.setData(&rows);
    const QString path = dir.filePath("impresso.pdf");
    UiScript script;
    // Stands in for the user in the system's print dialog. The printer is turned into a PDF file,
    // so the result can be measured without a device.
    script.modal("PrintDialog", [&](QDialog& d) {
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        // A printer whose default is Letter, upright.
        printer->setPageSize(QPageSize(QPageSize::Letter));
        // Paper and orientation are set to values that differ from the report's; if they were left
        // in force the page size below would be wrong.
        printer->setPageOrientation(QPageLayout::Portrait);
        d.done(QDialog::Accepted);
    });
    ASSERT_TRUE(report::printWithDialog(r, nullptr));
    // True when the queued dialog really came up and was handled.
    ASSERT_TRUE(script.finished());
    const QSizeF points = files::pdfPageSize(path);
    // A4 is 297 by 210 mm; 297 / 25.4 * 72 gives 841.89 points and 210 gives 595.28. Letter
    // upright would be 612 by 792.
    EXPECT_NEAR(points.width(), 841.89, 0.5); // A4 across
    EXPECT_NEAR(points.height(), 595.28, 0.5);
    EXPECT_TRUE(files::pdfText(path).contains("Linha 10"));
}

TEST(ReportEngine, AFolderThatIsMissingOrACancelledRunLeavesNoFile) {
    QTemporaryDir dir;
    // 200 lines take four pages at 51 a page, so stopping at page 3 leaves a run that had begun
    // but was not complete.
    Rows rows({"NOME", "VALOR"}, numbered(200));
    report::Report r;
    buildListing(r);
    r.setData(&rows);
    // The missing folder is an exception, unlike the cancelled run below, which returns false.
    EXPECT_THROW(report::writePdf(r, dir.filePath("nao/existe/x.pdf")), Error);

    const QString pdf = dir.filePath("cancelado.pdf");
    // A previous file, closed before the run so that its contents are on disk when the report
    // tries to replace it.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    // The callback says yes to pages 1 and 2 and no to page 3.
    EXPECT_FALSE(report::writePdf(r, pdf, [](int page) { return page < 3; }));
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("antigo"));
    // The old file is the only entry, so the cancelled run removed what it had written.
    EXPECT_EQ(filesIn(dir.path()), QStringList{"cancelado.pdf"});
}

// A caption longer than its box (a title in another language) prints whole, growing the way
// it is aligned, and never past the page body.
TEST(ReportEngine, ACaptionLongerThanItsBoxPrintsWholeInsideThePage) {
    report::Report r;
    const QString title = QStringLiteral("Relación de Inconsistencias de Contabilización");
    // The box ends at 190 mm, the right edge of the body, so a right-aligned text that is too long
    // can only grow to the left.
    r.pageHeader.addLabel("titulo", title, QRectF(150, 0, 40, 8), font(14), Qt::AlignRight);
    // The doubled title starts at 100 mm and needs more than the 90 mm left to the edge, so it has
    // to move to the left to stay inside the body.
    r.pageHeader.addLabel("largo", title + " " + title, QRectF(100, 10, 40, 8), font(14));
    r.pageHeader.height = 20;
    report::Document doc(r);
    ASSERT_TRUE(doc.generate());
    // Four pixels to a millimetre make the A4 image 840 by 1188 pixels, fine enough to find text
    // to within a millimetre.
    const double dpm = 4;
    QImage page(qRound(210 * dpm), qRound(297 * dpm), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The painter lives in its own block because it has to finish before the image's pixels
        // are read.
        QPainter p(&page);
        doc.paintPage(0, p, dpm);
    }
    // Tells whether a rectangle, given in millimetres from the page's corner, holds at least one
    // dark pixel. The grey level of 128 leaves out the faint edges of smoothed letters.
    const auto inked = [&](double fromMm, double toMm, double topMm, double bottomMm) {
        for (int y = qRound(topMm * dpm); y < qRound(bottomMm * dpm); ++y)
            for (int x = qRound(fromMm * dpm); x < qRound(toMm * dpm); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    const double width = report::textWidth(title, font(14));
    // The title must be clearly wider than its 40 mm box, or the checks below would pass without
    // testing the overflow.
    ASSERT_GT(width, 60);
    const double left = r.margins.left();
    // The right-aligned title reaches left of its box by what it needs, and no further.
    EXPECT_TRUE(inked(left + 190 - width + 1, left + 150, r.margins.top(), r.margins.top() + 8));
    // The bounds leave a little room on either side of the text's calculated start. If the title
    // is 110 mm wide it starts at 80 mm: ink is expected between 81 and 150 and none between 0 and
    // 78.
    EXPECT_FALSE(inked(left, left + 190 - width - 2, r.margins.top(), r.margins.top() + 8));
    // The left-aligned one, wider than what is left of the body, moves inside it.
    EXPECT_FALSE(
        inked(210 - r.margins.right() + 0.5, 210, r.margins.top() + 10, r.margins.top() + 18));
    // The doubled title shows ink to the left of its own box, which starts at 100 mm.
    EXPECT_TRUE(inked(left, left + 100, r.margins.top() + 10, r.margins.top() + 18));
}

TEST(ReportEngine, AnEmptyReportStillPrintsOnePageWithItsHeaders) {
    QTemporaryDir dir;
    // The fields exist but there are no rows, so the source is at its end from the start.
    Rows rows({"NOME", "VALOR"}, {});
    report::Report r;
    buildListing(r);
    r.setData(&rows);
    const QString pdf = dir.filePath("vazio.pdf");
    ASSERT_TRUE(report::writePdf(r, pdf));
    EXPECT_EQ(files::pdfPageCount(pdf), 1);
    const QString text = files::pdfText(pdf);
    EXPECT_TRUE(text.contains("Lista de Teste"));
    // The summary prints as well and counts 0 lines.
    EXPECT_TRUE(text.contains(QRegularExpression("Linhas:\\s+0")));
}

// Typing rules of the page edit and of numeric edits in general.
struct NumEditCase {
    const char* name;
    int decimals;
    const char* start;
    // The place of the caret before typing, counted in characters from the start; -1 stands for
    // the end of the text.
    int caret;
    const char* keys;
    const char* result;
};

class NumEditTyping : public ::testing::TestWithParam<NumEditCase> {};

TEST_P(NumEditTyping, Keys) {
    const NumEditCase& c = GetParam();
    TNumEdit edit;
    edit.setDecimals(c.decimals);
    edit.show();
    edit.setFocus();
    // The order matters: setText moves the caret to the end, so the caret is placed after it.
    edit.setText(QString::fromUtf8(c.start));
    edit.setCursorPosition(c.caret < 0 ? edit.text().size() : c.caret);
    // A selection would be replaced by the first key and hide the rule under test.
    edit.deselect();
    QTest::keyClicks(&edit, QString::fromUtf8(c.keys));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.result));
}

// Each case gives the start text, the caret and the keys. In 1,25 with the caret at 2, a 7 would
// make 1,725 and the last digit drops out: 1,72. In 12,50 at 0 the comma moves the caret behind
// the existing one, and the 9 gives 12,950, cut to 12,95. In 12345 at 1 the comma makes 1,2345,
// cut to 1,23.
INSTANTIATE_TEST_SUITE_P(
    TNumEdit, NumEditTyping,
    ::testing::Values(NumEditCase{"DigitsOnly", 0, "", 0, "1a2", "12"},
                      NumEditCase{"NoSeparatorWithoutDecimals", 0, "3", -1, ",5", "35"},
                      NumEditCase{"FullStopIsTheDecimalComma", 2, "3", -1, ".5", "3,5"},
                      NumEditCase{"MinusTogglesTheSign", 2, "12,50", 2, "-", "-12,50"},
                      NumEditCase{"MinusAgainRemovesIt", 2, "-12,50", 3, "-", "12,50"},
                      NumEditCase{"SeparatorAgainMovesBehindIt", 2, "12,50", 0, ",9", "12,95"},
                      NumEditCase{"DecimalsFullAtTheEndRefused", 2, "1,25", -1, "7", "1,25"},
                      NumEditCase{"DecimalsFullInsideDropsTheLast", 2, "1,25", 2, "7", "1,72"},
                      NumEditCase{"NegativeRefusesDigitAtStart", 2, "-5", 0, "7", "-5"},
                      NumEditCase{"SeparatorCutsLongTail", 2, "12345", 1, ",", "1,23"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TNumEdit, ValueReadsDigitsAndFirstSeparatorAndShowsFixedTextOnEntry) {
    TNumEdit edit;
    edit.setDecimals(2);
    // The full stop and the letter are skipped and the comma starts the decimals, so the digits
    // read -1234.56.
    edit.setText("-1.234,5x6");
    EXPECT_DOUBLE_EQ(edit.value(), -1234.56);
    edit.setValue(7);
    EXPECT_EQ(edit.text(), "7,00");
    // Changing the number of decimals formats the text that is already shown again: 7,00 becomes
    // 7.
    edit.setDecimals(0);
    EXPECT_EQ(edit.text(), "7");
}

namespace {

// A preview of 120 numbered lines (3 pages), run inside the modal seam.
struct PreviewRun {
    // Declared before the report because the report keeps a pointer to it: members are destroyed
    // in reverse order, so the report goes first.
    Rows rows{{"NOME", "VALOR"}, numbered(120)};
    report::Report report;
    PreviewRun() {
        buildListing(report);
        report.setData(&rows);
    }
    // Execute blocks until the window is closed, so the checks are handed in as a function and run
    // by the script while the window is open.
    void run(const std::function<void(TF_Preview&)>& inside) {
        UiScript script;
        script.modal("F_Preview", [&](QDialog& d) {
            auto& preview = static_cast<TF_Preview&>(d);
            // Lets the window finish showing and laying itself out, since the checks read sizes
            // and scroll ranges.
            QApplication::processEvents();
            inside(preview);
            // A check may have closed the window already. If none did it is closed here, otherwise
            // Execute would not return.
            if (preview.isVisible())
                preview.close();
        });
        TF_Preview preview;
        // A fixed size, so that what fits into the window does not depend on the screen.
        preview.resize(900, 700);
        preview.Execute(report);
        EXPECT_TRUE(script.finished());
    }
};

} // namespace

TEST(TF_Preview, OpeningGeneratesOnceAndThePageEditFollowsTheButtons) {
    PreviewRun r;
    int generations = 0;
    // Called at the start of a generation, so the counter tells how often the report was
    // generated.
    r.report.beforePrint = [&](report::Report&) {
        ++generations;
    };
    r.run([&](TF_Preview& p) {
        // The handler for entering the page edit is called directly, so the test does not depend
        // on the window getting the focus.
        p.NumEdit1Enter();
        EXPECT_TRUE(p.executed());
        EXPECT_EQ(p.ppViewer1->pageCount(), 3);
        EXPECT_EQ(p.ZoomBox->currentIndex(), 0);
        // Leaving and entering the page edit again does not generate again.
        p.NumEdit1Exit();
        p.NumEdit1Enter();
        // The buttons are told apart by what follows: SpeedButton6 goes to the last page,
        // SpeedButton4 one page back and SpeedButton3 to the first. The edit and the status line
        // have to follow.
        p.SpeedButton6->click();
        EXPECT_EQ(p.NumEdit1->value(), 3);
        p.SpeedButton4->click();
        EXPECT_EQ(p.NumEdit1->value(), 2);
        p.SpeedButton3->click();
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(p.L_Status->text(), QStringLiteral("Página 1 de 3"));
        // A page beyond the last shows the last.
        p.NumEdit1->setValue(9);
        // The typed page takes effect on leaving the edit; 9 of 3 is brought back to 3.
        p.NumEdit1Exit();
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
    });
    // Checked after the window has closed, so a generation during closing would count too.
    EXPECT_EQ(generations, 1);
}

TEST(TF_Preview, WhatTheHeadersReadIsReadBeforeTheWindowOpensAndNeverWhilePainting) {
    PreviewRun r;
    int reads = 0;
    r.report.beforePrint = [&](report::Report& rep) {
        ++reads;
        // Changes the title the way a form does that looks up its heading when the report starts.
        // Each further call would show a higher number.
        rep.findElement("titulo")->text = QStringLiteral("Lido %1").arg(reads);
    };
    r.run([&](TF_Preview& p) {
        EXPECT_EQ(reads, 1); // before the window showed
        p.NumEdit1Enter();
        // Page and zoom both change in each round, so a new picture has to be painted and none can
        // come from an earlier one.
        for (int page = 1; page <= 3; ++page) {
            p.ppViewer1->gotoPage(page);
            p.ZoomBox->setCurrentText(page == 2 ? "50%" : "100%");
            EXPECT_FALSE(p.ppViewer1->pageImage().isNull());
            // repaint() paints at once, so a read caused by painting would already be counted at
            // the check below.
            p.ppViewer1->viewport()->repaint();
        }
        EXPECT_EQ(reads, 1);
    });
    EXPECT_EQ(reads, 1);

    // A failure while reading them is the caller's, before any window opens.
    report::Report failing;
    failing.beforePrint = [](report::Report&) {
        throw Error("sem sessão");
    };
    UiScript script; // no window expected
    TF_Preview preview;
    // The exception comes out of Execute itself. The script has no step queued, so a window
    // opening here would be unexpected.
    EXPECT_THROW(preview.Execute(failing), Error);
    EXPECT_TRUE(script.finished());
}

TEST(TF_Preview, TypingAPageAndEnterGoesThereAndKeepsTheFocus) {
    PreviewRun r;
    r.run([&](TF_Preview& p) {
        // Only the active window can hold the keyboard focus; the events are processed so that
        // both requests have taken effect before the typing.
        p.activateWindow();
        p.NumEdit1->setFocus();
        QApplication::processEvents();
        p.NumEdit1Enter();
        // Selected so that the 3 replaces the page number shown instead of being added to it.
        p.NumEdit1->selectAll();
        QTest::keyClicks(p.NumEdit1, "3");
        QTest::keyClick(p.NumEdit1, Qt::Key_Return);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        // Enter in a dialog can press a default button. The window must stay open and the edit
        // must keep the focus, so that another page can be typed.
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), p.NumEdit1);
    });
}

TEST(TF_Preview, PageDownAtTheBottomTurnsToTheTopOfTheNextPageAndBack) {
    PreviewRun r;
    r.run([&](TF_Preview& p) {
        p.NumEdit1Enter();
        // An A4 page is 1123 pixels high at 100%, so about 1684 here, against a window of 700.
        p.ZoomBox->setCurrentText("150%"); // taller than the window: the bar scrolls
        QScrollBar* v = p.ppViewer1->verticalScrollBar();
        // Without a scroll range the keys would turn the page at once and the steps below would
        // mean nothing.
        ASSERT_GT(v->maximum(), 0);
        // One page down moves ten single steps of the bar and stays on the page as long as there
        // is more of it to see.
        p.NumEdit1KeyDown(Qt::Key_PageDown, {});
        EXPECT_EQ(v->value(), 10 * v->singleStep());
        p.NumEdit1KeyDown(Qt::Key_End, {});
        EXPECT_EQ(v->value(), v->maximum());
        // At the bottom the same key goes to the next page and starts at its top.
        p.NumEdit1KeyDown(Qt::Key_PageDown, {});
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 2);
        EXPECT_EQ(v->value(), 0);
        // The way back mirrors it: page up at the top shows the end of the page before, so reading
        // upwards skips nothing.
        p.NumEdit1KeyDown(Qt::Key_PageUp, {});
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
        EXPECT_EQ(v->value(), v->maximum());
        // With Ctrl the keys go to the last and first page; without it End only moves to the
        // bottom of the page, as above.
        p.NumEdit1KeyDown(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 3);
        p.NumEdit1KeyDown(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(p.ppViewer1->absolutePageNo(), 1);
    });
}

// The page box paints a five-digit page number whole, with its thousands separator.
TEST(TF_Preview, ThePageBoxShowsFiveDigitPagesWhole) {
    TF_Preview preview;
    TNumEdit& edit = *preview.NumEdit1;
    edit.setValue(99999);
    // Rebuilds the rectangle in which a line edit draws its text: the style's contents area for
    // the same frame width, less a small margin at both sides.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    const QRect area = edit.style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                           .adjusted(2, 0, -3, 0);
    // Measured with the edit's own font, so a larger system font is covered as well.
    EXPECT_LE(QFontMetrics(edit.font()).horizontalAdvance(QStringLiteral("99.999")), area.width());
    // The parent must also have room for 4 * 24 pixels beside the edit, so widening the edit alone
    // is not enough.
    EXPECT_GE(edit.parentWidget()->width(), edit.width() + 4 * 24);
}

TEST(TF_Preview, NormalSizeAndOneHundredPercentAreTheSameZoomAndEscCloses) {
    PreviewRun r;
    r.run([&](TF_Preview& p) {
        p.NumEdit1Enter();
        // At 100% an A4 page is as wide on a 96-dpi screen as on paper: 210 mm, 794 pixels.
        p.ZoomBox->setCurrentText(QStringLiteral("Tamanho Normal"));
        const QSize normalPage = p.ppViewer1->pageImage().size();
        // 210 / 25.4 * 96 is 793.7 and 297 gives 1122.5, rounded to 794 and 1123.
        EXPECT_EQ(normalPage, QSize(794, 1123));
        p.ZoomBox->setCurrentText("50%");
        // Half of the exact size and not of the rounded one: 561.26 becomes 561, while half of
        // 1123 would round to 562.
        EXPECT_EQ(p.ppViewer1->pageImage().size(), QSize(397, 561));
        p.ZoomBox->setCurrentText("100%");
        EXPECT_EQ(p.ppViewer1->pageImage().size(), normalPage);
        p.ZoomBox->setCurrentText(QStringLiteral("Página Inteira"));
        // The whole page fits the height of the view, whatever that is, so there is only an upper
        // bound to check.
        EXPECT_LE(p.ppViewer1->pageImage().height(), p.ppViewer1->viewport()->height());
        // The action is triggered directly instead of by its key, so no focus is needed.
        p.Sair1->trigger();
        EXPECT_FALSE(p.isVisible());
    });
}

namespace {

// A report dialog whose preview handler counts its runs and clicks again while running.
class GuardedForm : public TF_Print_Form5 {
public:
    // Counts the handler's calls, the nested ones included if the guard lets them through.
    int runs = 0;
    QObject* lastSender = nullptr;
    bool fail = false;
    void B_VisualizaClick(QObject* sender) override {
        ++runs;
        lastSender = sender;
        // If the guard did not drop this click, the handler would call itself without end.
        B_Visualiza->click(); // a second click while the first runs
        // Thrown after the nested click, so in the failing run too the guard was in use when the
        // exception left the handler.
        if (fail)
            throw Error("falhou");
    }
};

} // namespace

TEST(TF_Print_Form5, ASecondClickWhileAReportRunsIsDroppedAndTheGuardResetsAfterAFailure) {
    std::vector<QString> errors;
    // The handler refers to the local list, so it has to be taken away before the list goes out of
    // scope at the end of the test.
    ui::setApplicationErrorHandler(
        [&](QObject*, std::exception_ptr e) { errors.push_back(ui::exceptionText(e)); });
    GuardedForm form;
    form.B_Visualiza->click();
    // One run for two clicks: the nested one was dropped, not put off until later.
    EXPECT_EQ(form.runs, 1);
    EXPECT_EQ(form.lastSender, form.B_Visualiza);
    EXPECT_FALSE(form.botaoClicado());
    form.fail = true;
    form.B_Visualiza->click();
    // The second run could start only because the first had released the guard.
    EXPECT_EQ(form.runs, 2);
    EXPECT_FALSE(form.botaoClicado());
    // One error from two runs: the first succeeded, and the second reported its failure once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "falhou");
    ui::setApplicationErrorHandler({});
}

// Exports of a query, on both engines.
class Exports : public framework::test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // If the engine was skipped there may be no database for the query to use.
        if (IsSkipped())
            return;
        q = std::make_unique<db::Query>(db());
        // A text that reads as a number and one that reads as a date, beside typed fields.
        q->sql().setText("SELECT ID, NOME, VALOR, DIA, "
                         "CASE WHEN ID = 1 THEN '12,5' ELSE '05/01/2024' END AS TEXTO "
                         "FROM T_PESSOA ORDER BY ID");
        q->open();
        // Replaces the opening of a finished file in another program: the path is noted, and
        // openWorks decides whether the opening seems to succeed.
        shell::setOpenHook([this](const QString& path) {
            opened << path;
            return openWorks;
        });
    }
    void TearDown() override {
        // The hook points into this fixture, so it goes before the fixture does.
        shell::setOpenHook({});
        FormTest::TearDown();
    }
    // Declared in the derived class, so the query is destroyed before the base's database.
    std::unique_ptr<db::Query> q;
    QTemporaryDir dir;
    QStringList opened;
    bool openWorks = true;
};

TEST_P(Exports, CellsByTextGiveNumbersAndDatesAndWidenColumns) {
    TF_Print_Form5 form;
    const QString path = dir.filePath("celulas.xlsx");
    UiScript script;
    // Queued before the call, because the message appears while the export is still running.
    script.message(QStringLiteral("Relatório exportado com sucesso"));
    // With a column count of 0 all five columns are written; the next test passes 2.
    form.exportar_excel(*q, path, 0);
    const files::Sheet s = files::xlsxSheet(path);
    EXPECT_EQ(s.cells["A1"].text, "ID");
    EXPECT_EQ(s.cells["E1"].text, "TEXTO");
    EXPECT_EQ(s.cells["A2"].kind, "n");
    // Row 1 holds the field names, so the first record is in row 2.
    EXPECT_EQ(s.cells["C2"].number, 10.5);
    EXPECT_EQ(s.cells["E2"].kind, "n"); // "12,5" as text reads as a number
    EXPECT_EQ(s.cells["E2"].number, 12.5);
    EXPECT_EQ(s.cells["E3"].kind, "d");
    EXPECT_EQ(s.cells["E3"].date().date(), QDate(2024, 1, 5));
    EXPECT_EQ(s.cells["D2"].kind, "d");
    EXPECT_EQ(s.cells["D2"].date().date(), QDate(2024, 1, 5));
    EXPECT_EQ(s.cells["B4"].text, QStringLiteral("Carla d'Ávila"));
    // The header and four people.
    EXPECT_EQ(s.rows, 5);
    // "Carla d'Ávila" is 13 long: 13 + 5; "DIA" fits the default width, the date does not.
    // The file stores character widths with the spreadsheet's cell padding (0.71) added.
    EXPECT_NEAR(s.widths[2], 18.71, 0.01);
    // The date is written with 10 characters, and 10 + 5 + 0.71 gives 15.71.
    EXPECT_NEAR(s.widths[4], 15.71, 0.01);
}

TEST_P(Exports, CellsWithAColumnCountAnEmptyQueryAndAnOverwriteRefused) {
    TF_Print_Form5 form;
    const QString path = dir.filePath("duas.xlsx");
    {
        UiScript script;
        script.message(QStringLiteral("Relatório exportado com sucesso"));
        // Only the first two fields, ID and NOME, are written.
        form.exportar_excel(*q, path, 2);
    }
    files::Sheet s = files::xlsxSheet(path);
    // contains() is used because the [] operator of a map that is not const would add the cell it
    // asks for.
    EXPECT_TRUE(s.cells.contains("B1"));
    EXPECT_FALSE(s.cells.contains("C1"));
    // The sheet's XML is kept, so a rewritten workbook with all five columns would show as a
    // difference.
    const QByteArray before = files::zipEntry(path, "xl/worksheets/sheet1.xml");
    {
        UiScript script;
        script.message(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o "
                                      "arquivo existente?"),
                       Answer::No, ui::MessageKind::Warning);
        form.exportar_excel(*q, path, 0);
    }
    EXPECT_EQ(files::zipEntry(path, "xl/worksheets/sheet1.xml"), before);

    // The condition is false for all rows, so the query has its fields but no record.
    db::Query empty(db());
    empty.sql().setText("SELECT ID, NOME FROM T_PESSOA WHERE 1 = 0");
    empty.open();
    const QString emptyPath = dir.filePath("vazia.xlsx");
    {
        UiScript script;
        script.message(QStringLiteral("Relatório exportado com sucesso"));
        form.exportar_excel(empty, emptyPath, 0);
    }
    EXPECT_TRUE(files::xlsxSheet(emptyPath).cells.isEmpty()); // no header without a record
}

TEST_P(Exports, TypedCellsFollowTheFieldTypeAndEachExportAddsAnEmptySheet) {
    TF_Print_Form5 form;
    const QString path = dir.filePath("tipos.xlsx");
    const QString done = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
    // The export reads every row and leaves the cursor where the list had it.
    q->moveTo(2);
    int scrolls = 0;
    // Set after the move above, so only movements made by the export are counted. A handler
    // running for each exported row could change the form behind it.
    q->afterScroll = [&](db::Query&) {
        ++scrolls;
    };
    {
        UiScript script;
        // Yes asks to see the spreadsheet, so the path must arrive at the opening hook.
        script.message(done, Answer::Yes, ui::MessageKind::Confirmation);
        form.exportar_excel2(*q, path);
    }
    EXPECT_EQ(q->recNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(opened, QStringList{path});
    // The data goes to the first sheet and a second, empty one follows it.
    EXPECT_EQ(files::xlsxSheetNames(path), (QStringList{QStringLiteral("Relatório"), "Sheet2"}));
    files::Sheet s = files::xlsxSheet(path);
    EXPECT_EQ(s.cells["A1"].text, "ID");
    // Each kind follows the type of the database field here. The other export goes by the text,
    // where the same "12,5" became a number.
    EXPECT_EQ(s.cells["A2"].kind, "n");
    EXPECT_EQ(s.cells["C2"].number, 10.5);
    EXPECT_EQ(s.cells["D2"].kind, "d");
    EXPECT_EQ(s.cells["D2"].date().date(), QDate(2024, 1, 5));
    EXPECT_EQ(s.cells["E2"].kind, "s"); // a text field stays text, whatever it holds
    EXPECT_EQ(s.cells["E2"].text, "12,5");
    EXPECT_EQ(s.cells["B5"].text, "Abel");

    // From here on the hook reports failure, so a second message follows the question and the file
    // must still be there.
    openWorks = false;
    {
        UiScript script;
        script.message(done, Answer::Yes);
        script.message(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o "
                                      "OpenOffice.\r\nVerifique se algum destes softwares estão "
                                      "instalado!"),
                       Answer::Ok, ui::MessageKind::Warning);
        form.exportar_excel2(*q, path);
    }
    // The second export by the same form has three sheets, one more than the first.
    EXPECT_EQ(files::xlsxSheetNames(path).size(), 3);
    EXPECT_TRUE(QFile::exists(path));

    // An empty query gives the header row only.
    db::Query empty(db());
    empty.sql().setText("SELECT ID, NOME FROM T_PESSOA WHERE 1 = 0");
    empty.open();
    {
        UiScript script;
        // No leaves the opening out, so the failing hook brings no further message.
        script.message(done, Answer::No);
        form.exportar_excel2(empty, path);
    }
    s = files::xlsxSheet(path);
    // Unlike the export by text, which writes nothing without a record, this one still writes the
    // field names.
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.cells["B1"].text, "NOME");
}

TEST_P(Exports, AFolderThatDoesNotExistIsNamedAndNoFileIsLeft) {
    TF_Print_Form5 form;
    const QString path = dir.filePath("falta/planilha.xlsx");
    {
        UiScript script;
        script.message(QStringLiteral("A pasta \"%1\" não existe.").arg(dir.filePath("falta")),
                       Answer::Ok, ui::MessageKind::Warning);
        // The form turns the failure into a warning that names the missing folder, not the whole
        // path.
        form.exportar_excel2(*q, path);
    }
    EXPECT_FALSE(QFile::exists(path));
    // Called directly, without the form around it, the writer throws instead.
    EXPECT_THROW(writeCellsWorkbook(*q, path, 0), Error);
    // A cancelled export leaves no file, not even a temporary one.
    db::Query many(db());
    many.sql().setText("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 1200) SELECT i FROM n");
    // The recursive query counts to 1200 without a table, enough rows for the progress callback to
    // be called more than once.
    many.open();
    const QString big = dir.filePath("cancelada.xlsx");
    int calls = 0;
    // The first call answers true and the second false, so the run is stopped after part of the
    // rows has been written.
    EXPECT_FALSE(writeTypedWorkbook(many, big, 1, [&](int) { return ++calls < 2; }));
    EXPECT_FALSE(writeCellsWorkbook(many, big, 0, [](int) { return false; }));
    // Still two: after the refusal the callback was not asked again.
    EXPECT_EQ(calls, 2);
    // The test's folder was empty before, so a left-over file of any kind would show.
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());
}

TEST_P(Exports, ASpreadsheetThatCannotBeWrittenSaysWhyAndKeepsThePreviousFile) {
    TF_Print_Form5 form;
    const QString path = dir.filePath("planilha.xlsx");
    writeFile(path, "antigo");
    {
        // One kilobyte is less than even this small workbook needs, so the write has to fail.
        FileSizeLimit limit(1024);
        UiScript script;
        script.message(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passa "
                                      "do tamanho máximo permitido.")
                           .arg(path),
                       Answer::Ok, ui::MessageKind::Warning);
        form.exportar_excel2(*q, path);
    }
    // The contents are compared and the folder is listed, because a failed export could either
    // harm the old file or leave its own behind.
    EXPECT_EQ(contents(path), QByteArray("antigo"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"planilha.xlsx"});

    // Read-only for everybody, the owner included. The refusal has to name this cause and not the
    // size limit of the block above.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    {
        UiScript script;
        script.message(QStringLiteral("O arquivo \"%1\" está protegido contra gravação e não pode "
                                      "ser substituído.")
                           .arg(path),
                       Answer::Ok, ui::MessageKind::Warning);
        form.exportar_excel2(*q, path);
    }
    EXPECT_EQ(contents(path), QByteArray("antigo"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"planilha.xlsx"});
    {
        // In the session's language.
        i18n::LanguageDispatcher language;
        // Only the language changes and the same refusal is provoked again, so the text must be
        // translated when it is shown.
        language.setActiveLanguage(i18n::LanguageDispatcher::English);
        UiScript script;
        script.message(
            QStringLiteral("The file \"%1\" is write-protected and cannot be replaced.").arg(path),
            Answer::Ok, ui::MessageKind::Warning);
        form.exportar_excel2(*q, path);
        // Set back because the other tests compare with Portuguese texts.
        language.setActiveLanguage(i18n::LanguageDispatcher::Portuguese);
    }

    // A spreadsheet gets the permissions a PDF gets: those of any new file of the user.
    const QString fresh = dir.filePath("nova.xlsx");
    EXPECT_TRUE(writeTypedWorkbook(*q, fresh, 1));
    EXPECT_EQ(QFile::permissions(fresh), newFilePermissions());
    EXPECT_EQ(files::xlsxSheet(fresh).cells["B2"].text, "Ana");
}

// The writer's temporary parts are far larger than the packed file: a limit between the two
// cuts the parts short while the packed file still fits. Such a file is never put in place.
TEST_P(Exports, AWorkbookCutShortInItsTemporaryPartsIsRefusedAndThePreviousFileKept) {
    db::Query many(db());
    // 30,000 rows of similar text: they pack very well, which makes the sheet part many times
    // larger than the finished file.
    many.sql().setText("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "30000) SELECT i AS ID, 'PAGAMENTO DE FORNECEDOR REFERENTE A NOTA ' || i "
                       "AS NOME FROM n");
    many.open();
    const QString path = dir.filePath("grande.xlsx");
    writeFile(path, "antigo");
    {
        // The whole file is a few hundred kilobytes; its sheet part alone several megabytes.
        FileSizeLimit limit(1024 * 1024);
        // With the limit between the two sizes, the packed file alone would pass. The writer has
        // to notice that one of its parts was cut.
        try {
            writeTypedWorkbook(many, path, 0);
            ADD_FAILURE() << "a cut workbook was written";
        } catch (const shell::FileError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("o arquivo passa do tamanho máximo")))
                << e.message().toStdString();
        }
        // The other writer faces the same limit and must refuse too; after that the form shows the
        // same cause as a message.
        EXPECT_THROW(writeCellsWorkbook(many, path, 0), shell::FileError);
        TF_Print_Form5 form;
        UiScript script;
        script.message(QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passa "
                                      "do tamanho máximo permitido.")
                           .arg(path),
                       Answer::Ok, ui::MessageKind::Warning);
        form.exportar_excel2(many, path);
    }
    EXPECT_EQ(contents(path), QByteArray("antigo"));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"grande.xlsx"});
    // Without the limit the same rows make a whole file, read back to the last row.
    EXPECT_TRUE(writeTypedWorkbook(many, path, 0));
    const files::Sheet sheet = files::xlsxSheet(path);
    // 30,000 records and the header. A cut part would end the XML early and give fewer rows.
    EXPECT_EQ(sheet.rows, 30001);
    EXPECT_EQ(sheet.cells["B30001"].text,
              QStringLiteral("PAGAMENTO DE FORNECEDOR REFERENTE A NOTA 30000"));
}

// The temporary parts stay beside the target: a system temporary folder that cannot take them
// (full, or not there at all) does not matter.
TEST_P(Exports, TheSystemTemporaryFolderIsNotUsed) {
    // Kept as it is: qgetenv returns a null array for a variable that is not set, which differs
    // from one set to an empty text.
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.filePath("nao-existe")));
    const QString path = dir.filePath("tipos.xlsx");
    // The result is kept in a variable, so the environment is restored before the checks are made.
    const bool written = writeTypedWorkbook(*q, path, 0);
    // A variable that was not set before is removed again instead of being set to nothing.
    if (saved.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
    EXPECT_TRUE(written);
    EXPECT_EQ(files::xlsxSheet(path).cells["B5"].text, "Abel");
    // Parts written beside the target have to be gone once the export is finished.
    EXPECT_EQ(filesIn(dir.path()), QStringList{"tipos.xlsx"});
}

// A text longer than a cell holds is cut with a mark; the export goes on with the next cells.
TEST_P(Exports, ATextLongerThanACellIsCutWithAMark) {
    // Ten characters, the space included, times 4000.
    const QString longText = QString(QStringLiteral("Histórico ")).repeated(4000); // 40,000
    // A table of its own is needed, as NOME in T_PESSOA holds only 40 characters.
    db().execSql("CREATE TABLE T_LONGO (ID integer, NOME text)");
    db().execSql("INSERT INTO T_LONGO SELECT ID, NOME FROM T_PESSOA");
    db().execSql("UPDATE T_LONGO SET NOME = :N WHERE ID = 2", {{"N", longText}});
    // The fixture has already opened this query with other SQL, so it is closed before the text is
    // changed.
    q->close();
    q->sql().setText("SELECT ID, NOME FROM T_LONGO ORDER BY ID");
    q->open();
    const QString path = dir.filePath("longo.xlsx");
    TF_Print_Form5 form;
    {
        UiScript script;
        script.message(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                       Answer::No, ui::MessageKind::Confirmation);
        form.exportar_excel2(*q, path);
    }
    files::Sheet s = files::xlsxSheet(path);
    // The long text belongs to ID 2, the second record, and the header pushes it down to row 3.
    const QString cut = s.cells["B3"].text;
    // 32767 characters is the most an Excel cell holds, and the mark is included in that number.
    EXPECT_EQ(cut.size(), 32767);
    EXPECT_TRUE(cut.endsWith(xlsx::Sheet::cutMark));
    // Without the mark, what is left must be the beginning of the original, with nothing else
    // changed.
    EXPECT_TRUE(longText.startsWith(cut.left(cut.size() - xlsx::Sheet::cutMark.size())));
    EXPECT_EQ(s.cells["B4"].text, QStringLiteral("Carla d'Ávila"));
    // The last record still arrives in its own row, so the cut did not end the export.
    EXPECT_EQ(s.cells["A5"].number, 5);
    // The same through the cells export.
    {
        UiScript script;
        script.message(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o "
                                      "arquivo existente?"),
                       Answer::Yes, ui::MessageKind::Warning);
        // The file of the first export is still there, so the question about overwriting comes
        // first and the success message second.
        script.message(QStringLiteral("Relatório exportado com sucesso"));
        form.exportar_excel(*q, path, 0);
    }
    s = files::xlsxSheet(path);
    EXPECT_TRUE(s.cells["B3"].text.endsWith(xlsx::Sheet::cutMark));
    EXPECT_EQ(s.cells["B5"].text, "Abel");
    // A surrogate pair at the cut is kept whole or dropped whole.
    const QString emoji =
        QString(QStringLiteral("a")).repeated(32765) + QStringLiteral("\U0001F600b");
    // 32765 letters, two units for the emoji and the b make 32768, one more than fits, so the cut
    // falls close to the pair.
    const QString fitted = xlsx::Sheet::fitCell(emoji);
    EXPECT_LE(fitted.size(), 32767);
    // The unit before the last must not be the first half of a pair, which would mean that its
    // second half was cut away.
    EXPECT_FALSE(fitted.at(fitted.size() - 2).isHighSurrogate());
}

TEST_P(Exports, PdfOfAReportAsksBeforeOverwriting) {
    TF_Print_Form5 form;
    TF_Listagem5 listing;
    ui::DataGrid grid;
    grid.setQuery(q.get());
    // Builds the listing's report from the grid's columns, so the grid must have its query by
    // then.
    listing.CriaRelatorio(&grid);
    listing.setTitle("Pessoas");
    const QString path = dir.filePath("pessoas.pdf");
    {
        UiScript script;
        script.message(QStringLiteral("Relatório exportado com sucesso"));
        form.exportar_pdf(listing.report(), path);
    }
    const QString text = files::pdfText(path);
    EXPECT_TRUE(text.contains("Pessoas"));
    EXPECT_TRUE(text.contains("Bruno"));
    EXPECT_TRUE(text.contains(QStringLiteral("KORVA - Sistemas Corporativos")));
    // The time of the last change stands for the file: answering No must leave it as it is.
    const QDateTime written = QFileInfo(path).lastModified();
    {
        UiScript script;
        script.message(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o "
                                      "arquivo existente?"),
                       Answer::No);
        form.exportar_pdf(listing.report(), path);
    }
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
}

TEST_P(Exports, TheExportDialogAddsPdfToThePathAndWritesExcelAsTyped) {
    TF_Listagem5 listing;
    ui::DataGrid grid;
    grid.setQuery(q.get());
    listing.CriaRelatorio(&grid);
    UiScript script;
    // The whole conversation takes place while the dialog is open: each click on B_Localiza starts
    // one export, or complains.
    script.modal("F_RelatorioExportar", [&](QDialog& d) {
        auto& e = static_cast<TF_RelatorioExportar&>(d);
        EXPECT_EQ(e.cxComboFormaExportar->currentText(), "Excel");
        // The first click comes before a path is given and must bring only the warning.
        e.B_Localiza->click(); // no path yet
        e.caminho->setText(dir.filePath("saida.xlsx"));
        // Index 1 is PDF and index 0 Excel. The path ends in .xlsx both times: the PDF adds its
        // own ending behind it and the spreadsheet takes it as it stands.
        e.cxComboFormaExportar->setCurrentIndex(1);
        e.B_Localiza->click();
        e.cxComboFormaExportar->setCurrentIndex(0);
        e.B_Localiza->click();
        e.B_Sair->click();
    });
    // Queued before the export is called, in the order of the three clicks above: no path, PDF,
    // Excel.
    script.message(
        QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
    script.message(QStringLiteral("Relatório exportado com sucesso"));
    script.message(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                   Answer::No);
    TF_Print_Form5 form;
    form.exportar_relatorio(q.get(), &listing.report(), 0);
    // The ending was added and not swapped, so the two exports do not write over each other.
    EXPECT_TRUE(QFile::exists(dir.filePath("saida.xlsx.pdf")));
    EXPECT_EQ(files::xlsxSheet(dir.filePath("saida.xlsx")).cells["B2"].text, "Ana");
}

// The fixture's parameter is the engine, so each of these tests runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, Exports, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& i) { return korva::testing::engineName(i.param); });

// The listing of a grid, by the kind of grid.
class Listing : public framework::test::FormTest {};

TEST_P(Listing, ColumnsTurnThePageOnceAndAColumnThatCannotFitIsLeftOut) {
    db::Query q(db());
    q.sql().setText("SELECT ID, NOME, VALOR, DIA FROM T_PESSOA ORDER BY ID");
    q.open();
    ui::DataGrid grid;
    grid.setQuery(&q);
    // Widths in pixels. Together they are wider than an upright page, and the third cannot fit
    // behind the first two even on a page turned sideways.
    grid.setColumns({{"ID", "Código", 300},
                     {"NOME", "Nome", 300},
                     {"VALOR", "Valor", 600},
                     {"DIA", "Dia", 100}});
    TF_Listagem5 listing;
    // A copy taken before the listing is built, because turning the page moves this label.
    const QRectF emission = listing.QRLabel5->rect;
    listing.CriaRelatorio(&grid);
    report::Report& r = listing.report();
    EXPECT_EQ(r.orientation, QPageLayout::Landscape);
    // The label moves once by 328 pixels, converted by px(). Turning the page again for a later
    // column would move it twice.
    EXPECT_NEAR(listing.QRLabel5->rect.left() - emission.left(), px(328), 1e-9);
    // ID 1..301, NOME 311..611, VALOR would end at 1221 (> 1047): left out; DIA where it started.
    ASSERT_EQ(listing.DetailBand1.elements.size(), 3u);
    // NOME ends at 611 and the gap is 10, so the next column starts at 621. VALOR does not fit
    // there and leaves the place free for DIA.
    const report::Element* dia = listing.DetailBand1.find("Campo_DIA");
    ASSERT_NE(dia, nullptr);
    EXPECT_NEAR(dia->rect.left(), px(621), 1e-9);
    EXPECT_EQ(listing.DetailBand1.find("Campo_VALOR"), nullptr);
    // The ID is a number and stands on the right; the name is text and stands on the left.
    EXPECT_EQ(listing.DetailBand1.find("Campo_ID")->alignment & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(listing.DetailBand1.find("Campo_NOME")->alignment & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);

    QTemporaryDir dir;
    ASSERT_TRUE(report::writePdf(r, dir.filePath("l.pdf")));
    const QString text = files::pdfText(dir.filePath("l.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Código")));
    // The title has to go together with the column, or it would stand over the wrong values.
    EXPECT_FALSE(text.contains("Valor"));
    EXPECT_TRUE(text.contains("Carla"));
}

// Columns narrower than their texts are widened to their widest text where the page has room,
// and wrap it where it has none: no text is cut.
TEST_P(Listing, ColumnsShowTheirWidestTextWholeOrWrapIt) {
    db::Query q(db());
    q.sql().setText("SELECT ID, NOME, VALOR, DIA FROM T_PESSOA ORDER BY ID");
    q.open();
    ui::DataGrid grid;
    grid.setQuery(&q);
    // Every width here is too small for its column's texts, so the sizes must come from the texts
    // and not from the grid.
    grid.setColumns({{"ID", "Código do cadastro", 10},
                     {"NOME", "Nome", 20},
                     {"VALOR", "Valor", 15},
                     {"DIA", "Dia", 20}});
    TF_Listagem5 listing;
    listing.CriaRelatorio(&grid);
    QTemporaryDir dir;
    ASSERT_TRUE(report::writePdf(listing.report(), dir.filePath("l.pdf")));
    const QList<files::PdfPage> pages = files::pdfWords(dir.filePath("l.pdf"));
    ASSERT_EQ(pages.size(), 1);
    const QString text = files::pdfText(dir.filePath("l.pdf"));
    // Each text is looked for as one piece: a cut one, or one wrapped over two lines, would not be
    // found.
    for (const char* whole : {"Código do cadastro", "Carla d'Ávila", "03/02/2024", "Bruno"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole;
    // Each column's words lie inside its own column, titles and rows.
    const report::Report& r = listing.report();
    // Millimetres to points by / 25.4 * 72. Together with the bottom below, it limits the check to
    // the titles and rows, without the page's header and footer.
    const double top = (r.margins.top() + listing.QRBand2.height) / 25.4 * 72;
    const double bottom =
        (r.pageSize().height() - r.margins.bottom() - listing.QRBand4.height) / 25.4 * 72;
    // A plain field and not a memo: there was room to widen these columns, so none had to wrap.
    for (const report::Element& e : listing.DetailBand1.elements) {
        EXPECT_EQ(e.kind, report::Element::Kind::Field) << e.name.toStdString();
        // The left and right edges of the column on the paper, in the same points as the word
        // boxes.
        const double left = (listing.report().margins.left() + e.rect.left()) / 25.4 * 72;
        const double right = (listing.report().margins.left() + e.rect.right()) / 25.4 * 72;
        // A word belongs to the column in which it starts and must end there too. Half a point is
        // allowed for rounding.
        for (const files::PdfWord& w : pages[0].words)
            if (w.yMin > top && w.yMax < bottom && w.xMin >= left - 0.5 && w.xMin < right) {
                EXPECT_LE(w.xMax, right + 0.5) << w.text.toStdString();
            }
    }

    // A text wider than the page wraps over lines, every word printed.
    const QString longName = QString("palavra ").repeated(60) + "FIM";
    // NOME holds 40 characters, which is five times "palavra " with its space, so the FIM at the
    // end of longName is not stored.
    db().execSql("UPDATE T_PESSOA SET NOME = :N WHERE ID = 2", {{"N", longName.left(40)}});
    db::Query wide(db());
    // Six copies of the name in one field make a text wider than the page, and the FIM behind them
    // shows that its end was printed.
    wide.sql().setText("SELECT ID, NOME || ' ' || NOME || ' ' || NOME || ' ' || NOME || ' ' || "
                       "NOME || ' ' || NOME || ' FIM' AS NOME FROM T_PESSOA ORDER BY ID");
    wide.open();
    ui::DataGrid wideGrid;
    wideGrid.setQuery(&wide);
    wideGrid.setColumns({{"ID", "Código", 40}, {"NOME", "Nome", 200}});
    TF_Listagem5 wrapped;
    wrapped.CriaRelatorio(&wideGrid);
    // Only a memo can grow in height, so the column changes its kind when widening is not enough.
    EXPECT_EQ(wrapped.DetailBand1.find("Campo_NOME")->kind, report::Element::Kind::Memo);
    ASSERT_TRUE(report::writePdf(wrapped.report(), dir.filePath("w.pdf")));
    const QString all = files::pdfText(dir.filePath("w.pdf"));
    // One FIM for each of the four rows.
    EXPECT_EQ(all.count("FIM"), 4);
    // Bruno was ID 2, the row whose name was replaced above.
    EXPECT_EQ(all.count("Bruno"), 0);
    // Six copies of five words, all in the row of ID 2.
    EXPECT_EQ(all.count("palavra"), 6 * 5);
}

TEST_P(Listing, ViewsAlignTextRightAndABandedViewLeavesHiddenColumnsOut) {
    db::Query q(db());
    q.sql().setText("SELECT ID, NOME, DIA FROM T_PESSOA ORDER BY ID");
    q.open();
    ui::DataGrid grid;
    grid.setQuery(&q);
    // Column 2, counted from 0, is DIA.
    grid.setColumnHidden(2, true);
    TF_Listagem5 plain;
    // In this kind of grid text stands on the right, where the plain grid of the tests above puts
    // it on the left.
    plain.CriaRelatorio(&grid, TF_Listagem5::GridKind::TableView);
    EXPECT_EQ(plain.report().orientation, QPageLayout::Portrait);
    EXPECT_EQ(plain.DetailBand1.elements.size(), 3u); // hidden columns of a plain view print
    EXPECT_EQ(plain.DetailBand1.find("Campo_NOME")->alignment & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    TF_Listagem5 banded;
    // The same grid with the same hidden column: only the kind differs, and now two of the three
    // columns are printed.
    banded.CriaRelatorio(&grid, TF_Listagem5::GridKind::BandedTableView);
    EXPECT_EQ(banded.DetailBand1.elements.size(), 2u);
    TF_Listagem5 none;
    // A grid without a query gives a report without columns instead of a failure.
    ui::DataGrid unbound;
    none.CriaRelatorio(&unbound);
    EXPECT_TRUE(none.DetailBand1.elements.empty());
}

TEST_P(Listing, TheListFormsPrintButtonPreviewsItsGrid) {
    TF_EntryGrid5 form(db());
    form.setWindowTitle("Pessoas");
    form.MainTable->sql().setText("SELECT ID, NOME FROM T_PESSOA ORDER BY ID");
    // The form is its parent and deletes it, so the test does not.
    auto* grid = new ui::DataGrid(&form);
    grid->setQuery(form.MainTable);
    // The print button lists the grid set here, so it has to be assigned before the click.
    form.Grid = grid;
    form.MainTable->open();
    UiScript script;
    script.modal("F_Preview", [&](QDialog& d) {
        auto& p = static_cast<TF_Preview&>(d);
        p.NumEdit1Enter();
        EXPECT_EQ(p.ppViewer1->pageCount(), 1);
        // The title is made of the word Listagem and the caption of the form's window.
        EXPECT_EQ(p.ppViewer1->report()->findElement("QRLabel1")->text,
                  QStringLiteral("Listagem Pessoas"));
        EXPECT_NE(p.ppViewer1->report()->findElement("Campo_NOME"), nullptr);
        p.close();
    });
    // Enabled by hand and its handler called directly; the form itself is never shown in this
    // test.
    form.B_Print->setEnabled(true);
    form.B_PrintClick();
    EXPECT_TRUE(script.finished());
}

TEST_P(Listing, PrintingTheListLeavesItsCurrentRowAndRunsNoScrollHandler) {
    TF_EntryGrid5 form(db());
    form.setWindowTitle("Pessoas");
    form.MainTable->sql().setText("SELECT ID, NOME FROM T_PESSOA ORDER BY ID");
    auto* grid = new ui::DataGrid(&form);
    grid->setQuery(form.MainTable);
    form.Grid = grid;
    form.MainTable->open();
    // Positions count from 0, so this is the third row, Carla.
    form.MainTable->moveTo(2);
    const QModelIndex current = grid->currentIndex();
    ASSERT_EQ(current.row(), 2);
    int scrolls = 0;
    // Set only after the move above, which would otherwise be counted itself.
    form.MainTable->afterScroll = [&](db::Query&) {
        ++scrolls;
    };
    QTemporaryDir dir;
    UiScript script;
    script.modal("F_Preview", [&](QDialog& d) {
        auto& p = static_cast<TF_Preview&>(d);
        p.NumEdit1Enter();
        ASSERT_EQ(p.ppViewer1->pageCount(), 1);
        EXPECT_FALSE(p.ppViewer1->pageImage().isNull());
        // Every row is printed, from the first, while the list stays on its row.
        ASSERT_TRUE(report::writePdf(*p.ppViewer1->report(), dir.filePath("lista.pdf")));
        // The report has already gone through the query once for the preview. This second pass
        // must give all the names again, although the list stands on its third row.
        const QString text = files::pdfText(dir.filePath("lista.pdf"));
        for (const char* name : {"Ana", "Bruno", "Carla", "Abel"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
        EXPECT_EQ(form.MainTable->recNo(), 2);
        p.close();
    });
    form.B_Print->setEnabled(true);
    form.B_PrintClick();
    EXPECT_TRUE(script.finished());
    // Checked again after the window has closed, by number, by name and in the grid, since the
    // three could drift apart.
    EXPECT_EQ(form.MainTable->recNo(), 2);
    EXPECT_EQ(form.MainTable->fieldByName("NOME").asString(), QStringLiteral("Carla d'Ávila"));
    EXPECT_EQ(grid->currentIndex(), current);
    EXPECT_EQ(scrolls, 0);

    // A forward-only query cannot give a page twice: a report refuses it.
    db::Query once(db());
    once.sql().setText("SELECT ID FROM T_PESSOA");
    // Such a query cannot go back to its first row, which a report needs for showing a page again.
    // The refusal comes when the query is set, not halfway through printing.
    once.setUniDirectional(true);
    once.open();
    report::Report r;
    EXPECT_THROW(r.setQuery(&once), std::logic_error);
}

// Like the export tests, these run once per engine, with its name in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Listing, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& i) { return korva::testing::engineName(i.param); });
