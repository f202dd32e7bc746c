// The statement reports read back from the PDF and xlsx files they produce: through the report
// dialog over the list's queries, through the inconsistency windows, and through
// `extrato report`, on both engines.

#include "framework/TF_Preview.h"
#include "framework/TF_RelatorioExportar.h"
#include "framework/TF_Relatorio_Default5.h"
#include "framework/tests/FileReaders.h"
#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "import/ImportSession.h"
#include "import/Staging.h"
#include "library/ServerRoutines.h"
#include "platform/core/Error.h"
#include "platform/core/FormatFloat.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/report/Document.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/Guard.h"
#include "platform/ui/testing/UiScript.h"
#include "statement/StatementReports.h"
#include "statement/StatementSql.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioRelatorio.h"
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"

#include "platform/ui/DataGrid.h"
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace korva;
using korva::ui::testing::UiScript;

namespace {

// The demo database (companies, accounts, statements of the last 60 days) as the session's
// "Data_Base", with company 1 chosen.
class Reports : public ::testing::TestWithParam<db::Engine> {
protected:
    // The engine is checked first, as everything below needs its database. Tables come before demo
    // rows, and the company is chosen last, through the second Database object. That one is
    // attached to the same connection as tdb, so rows written through either are seen by both.
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<korva::testing::TestDatabase>(GetParam());
        hostdb::registerServerRoutines(tdb->db(), QStringLiteral("DEMO"));
        hostdb::upgradeSchema(tdb->db());
        // The name is asked of the database instead of being written here, since it can differ
        // between engines. The demo data is filled in for this user, and the program started by
        // extrato() is given the same name.
        user = library::ServerRoutines(tdb->db()).usuarioAtual();
        hostdb::fillDemoData(tdb->db(), user, QDate::currentDate());
        dataBase = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        dataBase->attach(tdb->qt());
        library::ServerRoutines(db()).setEmpresa(1);
    }

    db::Database& db() { return *dataBase; }

    // Returns the first column of the first row, or -1 if the query gives no row. COUNT and MAX
    // without grouping give a row even on an empty table, so -1 does not arise from those.
    qint64 scalar(const QString& sql) {
        db::Query q(db());
        q.sql().setText(sql);
        q.open();
        return q.eof() ? -1 : q.field(0).asInteger();
    }

    // Runs `extrato report` on this database.
    int extrato(QStringList args, QString* err = nullptr) {
        // The database options go right after the report's name, so the caller's first argument
        // must be that name: {"conference", "--company", "1"} becomes conference, --sqlite, the
        // location, --company, 1, --user and the user, with "report" put in front at the start.
        args.insert(1, GetParam() == db::Engine::SQLite ? "--sqlite" : "--pg");
        args.insert(2, tdb->location());
        args << "--user" << user;
        QProcess p;
        // As from a service or a plain console: no runtime folder set for the session.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(EXTRATO_EXE), QStringList{"report"} + args);
        // Waits up to two minutes; the output and exit code are read only after this.
        p.waitForFinished(120000);
        if (err)
            *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }

    // A statement of account 1 with `items` items of 1.234,56 each, dated `day`.
    qint64 addStatement(const QDate& day, int items) {
        // The new id lies 1000 above the highest one in use, so it cannot collide with the demo
        // rows, and calling this twice in a test works as well. The statement belongs to account 1
        // and is entered as open.
        const qint64 id =
            scalar("SELECT MAX(ID_EXTRATO_BANCARIO) FROM KORVA_FIN.EXTRATO_BANCARIO") + 1000;
        db().execSql("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
                     "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM, DATA_CRIACAO, "
                     "USUARIO_CRIACAO) VALUES (:ID, 1, :D, 'A', 'M', :D, 'DEMO')",
                     {{"ID", id}, {"D", day}});
        // Item ids go on from the highest one in use, one by one.
        const qint64 base = scalar("SELECT MAX(ID_EXTRATO_BANCARIO_ITEM) FROM "
                                   "KORVA_FIN.EXTRATO_BANCARIO_ITEM") +
                            1;
        // With 3 items the documents are DOC1, DOC2 and DOC3, names the tests look for in the
        // printed text. With 0 items the loop does not run and a statement without items is left.
        // The history code is the lowest existing one, so the row refers to something real.
        for (int i = 0; i < items; ++i)
            db().execSql(
                "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO_ITEM (ID_EXTRATO_BANCARIO_ITEM, "
                "ID_EXTRATO_BANCARIO, CODIGO_HISTORICO_BANCARIO, DOCUMENTO, VALOR, "
                "CODIGO_ESPECIE_MOVIMENTO) SELECT :I, :ID, MIN(CODIGO_HISTORICO_BANCARIO), "
                ":DOC, 1234.56, 'DEB' FROM KORVA_FIN.HISTORICO_BANCARIO",
                {{"I", base + i}, {"ID", id}, {"DOC", QString("DOC%1").arg(i + 1)}});
        return id;
    }

    // The order matters at the end: dataBase is declared after tdb and so is destroyed before it,
    // while the connection it is attached to still exists.
    std::unique_ptr<korva::testing::TestDatabase> tdb;
    std::unique_ptr<db::Database> dataBase;
    QString user;
    QTemporaryDir dir;
};

// The list form's queries and choice as the report dialog reads them.
struct ListQueries {
    db::Query main, conta, empresa, items;
    // Opens the summary and company queries; the account and item queries get only their SQL. The
    // item query's handler keeps a pointer to this object, so the object must stay where it was
    // built and not be copied.
    explicit ListQueries(db::Database& db) : main(db), conta(db), empresa(db), items(db) {
        main.sql().setLines(statement::sql::summaryLines(db.dialect()));
        main.param("SEQUENCIAL_CONTA_CORRENTE").setValue(1);
        // The period runs from 90 days back to 30 days ahead. Statements that tests date 3, 4 or 5
        // days ahead therefore fall inside it, provided they are added before this query opens.
        main.param("DATA_INICIAL").setValue(QDate::currentDate().addDays(-90));
        main.param("DATA_FINAL").setValue(QDate::currentDate().addDays(30));
        main.open();
        conta.sql().setLines(statement::sql::contaLines());
        empresa.sql().setLines(statement::sql::empresaLines(db.dialect()));
        empresa.open();
        empresa.locate("CODIGO_EMPRESA", 1);
        // Items are read for the statement that is current at the moment of opening. After the
        // list's cursor moves, this query has to be closed and opened again to show the other
        // statement.
        items.sql().setLines(statement::sql::conferenciaLines());
        // As the list form does: the items of the statement under the cursor.
        items.beforeOpen = [this](db::Query& q) {
            q.param("ID_EXTRATO_BANCARIO")
                .setValue(main.fieldByName("ID_EXTRATO_BANCARIO").value());
        };
    }
    statement::StatementListSource source() {
        statement::StatementListSource s;
        // The source holds pointers to the queries of this object, so a dialog built on it must
        // not be used after the object is gone.
        s.MainTable = &main;
        s.Q_ExtratoBancario = &items;
        // The company as the combo chose it; the account's header details as the list shows
        // them, without its key, so that the listing's account row is the dialog's own reading.
        s.choice.readCompany(empresa, true);
        s.choice.shown = true;
        s.choice.codigoBanco = QStringLiteral("237");
        s.choice.nomeBanco = QStringLiteral("Bradesco");
        s.choice.codigoAgencia = QStringLiteral("1234");
        s.choice.nomeAgencia = QStringLiteral("Praça da Sé");
        return s;
    }
};

// The pages of a report as the window would print them.
QString pdfOf(report::Report& r, const QString& path) {
    // Writes the report anew to the given path and returns the text read back from it, so the
    // checks work on what was printed and not on the report's own data.
    EXPECT_TRUE(report::writePdf(r, path));
    return files::pdfText(path);
}

} // namespace

TEST_P(Reports, ListingPrintsEveryStatementOfTheListWithTheAccountAndFormattedTotals) {
    ListQueries list(db());
    // The loop at the end checks one row after another and would pass on an empty list; this makes
    // sure there is something to check.
    ASSERT_GT(list.main.recordCount(), 5);
    statement::TF_ExtratoBancarioRelatorio dialog(list.source());
    dialog.SequencialContaCorrente = 1;
    UiScript script;
    // The script has to be in place before the click, because the preview is opened and closed
    // while the click is being handled.
    script.modal("F_Preview", [&](QDialog& d) {
        auto& p = static_cast<framework::TF_Preview&>(d);
        p.NumEdit1Enter();
        EXPECT_GE(p.ppViewer1->pageCount(), 1);
        p.close();
    });
    dialog.B_Visualiza->click();
    // Fails if the preview never opened, in which case the checks inside the script would not have
    // run at all.
    ASSERT_TRUE(script.finished());

    const QString text = pdfOf(dialog.ppReport1().report(), dir.filePath("listagem.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Lançamento de Extrato Bancário")));
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("Banco:\\s+237\\s+-\\s+Bradesco"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Usuário: ") + user.toUpper()) ||
                text.contains(QStringLiteral("Usuário: ") + user));
    EXPECT_TRUE(text.contains(QStringLiteral("Total Crédito")));
    // Every statement of the list, with its date and its debit total as the format writes it.
    for (list.main.first(); !list.main.eof(); list.main.next()) {
        // The dates and amounts are looked for anywhere in the text, so this proves that each
        // statement's values are printed, not that they stand on one line.
        EXPECT_TRUE(text.contains(list.main.fieldByName("DATA_MOVIMENTO").asString()));
        const double debit = list.main.fieldByName("VALOR_DEBITO").asFloat();
        // The format has a second part for negative numbers. The amount is written with a dot for
        // thousands and a comma for decimals, as in 1.234,56.
        EXPECT_TRUE(text.contains(formatFloat("#,0.00;-#,0.00", debit))) << debit;
    }
}

// Rows shaped like the list's summary rows, enough for a listing of over a thousand pages, and
// the account's row of its header.
struct LongListing {
    // The database is declared before the queries that are built on it, as members are initialised
    // in the order of their declaration. It is an SQLite one because the rows are made with
    // SQLite's own date functions.
    korva::testing::TestDatabase tdb{db::Engine::SQLite};
    db::Query main{tdb.db()}, conta{tdb.db()};
    explicit LongListing(int rows) {
        tdb.db().execSql(
            "CREATE TABLE RESUMO (ID_EXTRATO_BANCARIO integer, ORIGEM varchar(1), DATA_MOVIMENTO "
            "date, LANCAMENTO integer, VALOR_DEBITO numeric(15,2), VALOR_CREDITO numeric(15,2), "
            "DESCRICAO_SITUACAO varchar(20), DATA_CRIACAO timestamp, USUARIO_CRIACAO "
            "varchar(30), DATA_CONCILIACAO timestamp, USUARIO_CONCILIACAO varchar(30))");
        // A recursive query makes the rows inside the database, without one insert for each. Row i
        // is given i % 50 items: 36,000 rows run 720 times through 0 to 49, each round adding
        // 1225, so the listing's item total must be 882,000.
        tdb.db().execSql(QString("INSERT INTO RESUMO WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                 "SELECT i + 1 FROM n WHERE i < %1) SELECT i, 'A', "
                                 "date('2026-01-01', '+' || (i % 300) || ' days'), i % 50, "
                                 "9876543.21, 1234567.89, 'Conciliado', "
                                 "datetime('2026-01-01 08:30:00', '+' || i || ' minutes'), "
                                 "'ANA.SOUZA', datetime('2026-02-01 17:45:10'), 'BRUNO' FROM n")
                             .arg(rows));
        main.sql().setText("SELECT * FROM RESUMO ORDER BY ID_EXTRATO_BANCARIO");
        main.open();
        // One fixed row gives the header its account, so no account table is needed.
        conta.sql().setText("SELECT '237' AS CODIGO_BANCO, 'Bradesco' AS NOME_BANCO, '1234' AS "
                            "CODIGO_AGENCIA, 'Praça da Sé' AS NOME_AGENCIA, '98765' AS "
                            "NUMERO_CONTA, 'Conta Movimento' AS NOME_CONTA");
        conta.open();
    }
};

// No text of any page leaves the paper's body, whatever the page count: the footer's
// "Página N de M" ends at the right edge, whole, after the emission time.
TEST(ListingPages, AThousandPagesKeepEveryFooterTextWholeInsideThePage) {
    // The number counts on at most 36 rows to a page. If a change of layout fitted more of them,
    // there would be fewer than 1000 pages and the size check below would fail, asking for more
    // rows here.
    LongListing data(36 * 1000);
    statement::StatementListingReport listing(data.main, data.conta);
    // The user's name is supplied directly, because no server routines are registered on this bare
    // database.
    listing.usuarioAtual = [] {
        return QStringLiteral("ANA.SOUZA");
    };
    QTemporaryDir dir;
    const QString pdf = dir.filePath("mil.pdf");
    ASSERT_TRUE(report::writePdf(listing.report(), pdf));
    const QList<files::PdfPage> pages = files::pdfWords(pdf);
    ASSERT_GE(pages.size(), 1000);
    // PDF positions are in points, 72 to the inch: 6.35 mm / 25.4 * 72 gives 18 points.
    const double margin = 6.35 / 25.4 * 72;
    // The footer's 4.8 mm are about 13.6 points. On a page 595 points high its top lies at 595 -
    // 18 - 13.6 - 0.5, about 562.9; the half point keeps words that begin right at the edge.
    const double footerTop = pages[0].size.height() - margin - 4.8 / 25.4 * 72 - 0.5;
    const QString count = QString::number(pages.size());
    for (int p = 0; p < pages.size(); ++p) {
        const files::PdfPage& page = pages[p];
        for (const files::PdfWord& w : page.words) {
            // An ASSERT ends the test at the first word outside the margins. A fault in the layout
            // would repeat on a thousand pages and flood the output otherwise.
            ASSERT_GE(w.xMin, margin - 0.5) << p + 1 << " " << w.text.toStdString();
            ASSERT_LE(w.xMax, page.size.width() - margin + 0.5)
                << p + 1 << " " << w.text.toStdString();
        }
        const QList<files::PdfWord> footer = page.below(footerTop);
        ASSERT_GE(footer.size(), 4) << p + 1;
        // The footer's words are counted from the end, so the length of the texts before the page
        // count does not matter.
        const auto n = footer.size();
        // The last four words: Página, the page, de, the count; right after the emission time.
        ASSERT_EQ(footer[n - 4].text, QStringLiteral("Página"))
            << page.textBelow(footerTop).toStdString();
        // The number on the page is compared as a whole word, so a figure cut off at the edge,
        // such as 100 for 1000, is noticed.
        ASSERT_EQ(footer[n - 3].text, QString::number(p + 1));
        ASSERT_EQ(footer[n - 2].text, QStringLiteral("de"));
        ASSERT_EQ(footer[n - 1].text, count);
        ASSERT_TRUE(QRegularExpression("^\\d\\d:\\d\\d$").match(footer[n - 5].text).hasMatch())
            << page.textBelow(footerTop).toStdString();
        // More than one point must lie between the time and the page text: the two may neither
        // overlap nor touch, even with the longest page numbers.
        ASSERT_GT(footer[n - 4].xMin, footer[n - 5].xMax + 1) << p + 1;
        // The text is aligned to the right, so it grows to the left as the numbers get longer and
        // its end stays at the margin.
        EXPECT_NEAR(footer[n - 1].xMax, page.size.width() - margin, 1.5) << p + 1;
    }
    // The period's totals, large as they are, each whole and apart from the others.
    const files::PdfPage& last = pages.last();
    // The totals are found by their label and not by a fixed position, which depends on how full
    // the last page is.
    const auto label =
        std::find_if(last.words.begin(), last.words.end(),
                     [](const files::PdfWord& w) { return w.text == QStringLiteral("período:"); });
    ASSERT_NE(label, last.words.end());
    // The words at the label's height, give or take a point, make up the line. They are then
    // sorted from left to right, since the order in which a PDF gives its words need not be the
    // order seen on paper.
    QList<files::PdfWord> line;
    for (const files::PdfWord& w : last.words)
        if (std::abs(w.yMin - label->yMin) < 1)
            line << w;
    std::sort(line.begin(), line.end(),
              [](const files::PdfWord& a, const files::PdfWord& b) { return a.xMin < b.xMin; });
    QStringList texts;
    for (int i = 0; i < line.size(); ++i) {
        texts << line[i].text;
        if (i > 0) {
            // Each word must begin to the right of where the one before it ends; large amounts
            // that ran into the next column would fail here.
            EXPECT_GT(line[i].xMin, line[i - 1].xMax) << line[i].text.toStdString();
        }
    }
    // 36,000 statements of 9.876.543,21 debit and 1.234.567,89 credit, items 0 to 49 each.
    EXPECT_EQ(texts.join(' ').toStdString(),
              QString("Total do período: %1 355.555.555.560,00 44.444.444.040,00 Extratos: 36000")
                  .arg(36000 / 50 * (49 * 50 / 2))
                  .toStdString());
}

// What an auditor is handed: the listing names its period and ends with the period's counts
// and totals; the conference shows each item's direction and the statement's totals; both
// reach a spreadsheet of their printed columns from the report dialog. Totals are those of SQL.
TEST_P(Reports, ReportsCarryTheirPeriodDirectionsAndTotalsAndExportTheirColumns) {
    // Added before the list is opened, so that the list, which reads its rows on opening, contains
    // it. Four days ahead is still inside the list's period.
    const qint64 id = addStatement(QDate::currentDate().addDays(4), 3);
    // One credit item among the debits.
    db().execSql("UPDATE KORVA_FIN.EXTRATO_BANCARIO_ITEM SET CODIGO_ESPECIE_MOVIMENTO = "
                 "(SELECT MIN(CODIGO_ESPECIE_MOVIMENTO) FROM KORVA_FIN.ESPECIE_MOVIMENTO WHERE "
                 "TIPO = 'C'), VALOR = 0.05 WHERE ID_EXTRATO_BANCARIO = :ID AND DOCUMENTO = 'DOC3'",
                 {{"ID", id}});
    ListQueries list(db());
    const QDate from = QDate::currentDate().addDays(-90), to = QDate::currentDate().addDays(30);
    // Works out the expected amount with SQL of its own, so an error in the reports' adding is not
    // repeated here. All three parameters are set on each call, so the condition passed in must
    // mention :D1, :D2 and :ID, even where one of them does not matter.
    const auto sum = [&](const char* tipo, const QString& where) {
        db::Query q(db());
        q.sql().setText(QString("SELECT COALESCE(SUM(I.VALOR), 0) FROM "
                                "KORVA_FIN.EXTRATO_BANCARIO_ITEM I JOIN KORVA_FIN.EXTRATO_BANCARIO "
                                "X ON X.ID_EXTRATO_BANCARIO = I.ID_EXTRATO_BANCARIO JOIN "
                                "KORVA_FIN.ESPECIE_MOVIMENTO E ON E.CODIGO_ESPECIE_MOVIMENTO = "
                                "I.CODIGO_ESPECIE_MOVIMENTO WHERE E.TIPO = '%1' AND %2")
                            .arg(tipo, where));
        q.param("D1").setValue(from);
        q.param("D2").setValue(to);
        q.param("ID").setValue(id);
        q.open();
        // The COALESCE in the query gives 0 where no row matches, so there is a value to convert.
        // The result is written in the format the report uses, ready to be looked for in the text.
        return formatFloat("#,0.00;-#,0.00", Money::fromVariant(q.field(0).value())->toDouble());
    };
    // The last condition holds for any real id and only makes use of the parameter that this
    // selection has no need of.
    const QString period = "X.SEQUENCIAL_CONTA_CORRENTE = 1 AND X.DATA_MOVIMENTO BETWEEN :D1 AND "
                           ":D2 AND :ID > 0";
    statement::TF_ExtratoBancarioRelatorio dialog(list.source());
    dialog.SequencialContaCorrente = 1;
    const QString listing = pdfOf(dialog.ppReport1().report(), dir.filePath("l.pdf"));
    EXPECT_TRUE(listing.contains(QStringLiteral("Período: %1 a %2")
                                     .arg(from.toString("dd/MM/yyyy"), to.toString("dd/MM/yyyy"))))
        << listing.toStdString();
    // The dates are put into the text of the query here, because scalar() sets no parameters.
    const qint64 items = scalar(QString("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM I "
                                        "JOIN KORVA_FIN.EXTRATO_BANCARIO X ON "
                                        "X.ID_EXTRATO_BANCARIO = I.ID_EXTRATO_BANCARIO WHERE "
                                        "X.SEQUENCIAL_CONTA_CORRENTE = 1 AND X.DATA_MOVIMENTO "
                                        "BETWEEN '%1' AND '%2'")
                                    .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    // Checks the whole line of totals in its order: items, debits, credits, number of statements.
    // The amounts are escaped, since their dots would otherwise match any character.
    const QRegularExpression totals(
        QStringLiteral("Total do período:\\s+%1\\s+%2\\s+%3\\s+Extratos: %4")
            .arg(items)
            .arg(QRegularExpression::escape(sum("D", period)),
                 QRegularExpression::escape(sum("C", period)))
            .arg(list.main.recordCount()));
    EXPECT_TRUE(listing.contains(totals)) << totals.pattern().toStdString() << "\n"
                                          << listing.toStdString();

    // The conference of the new statement: each item's direction, and its totals.
    ASSERT_TRUE(list.main.locate("ID_EXTRATO_BANCARIO", id));
    // The item query still holds what it had before the cursor moved, so it is reopened to read
    // the three items of the new statement.
    list.items.close();
    list.items.open();
    const QString conference = pdfOf(dialog.ppReportConferencia().report(), dir.filePath("c.pdf"));
    // DOC1 and DOC2 stayed debits of 1.234,56 while DOC3 was made a credit of 0,05, so the letter
    // D must come before that amount twice and C before 0,05 once.
    EXPECT_EQ(conference.count(QRegularExpression("\\sD\\s+1\\.234,56")), 2)
        << conference.toStdString();
    EXPECT_EQ(conference.count(QRegularExpression("\\sC\\s+0,05")), 1);
    EXPECT_TRUE(conference.contains(QRegularExpression("Itens: 3")));
    // The selection is by statement here; the comparison of the two dates holds anyway and is
    // there to use the parameters.
    EXPECT_TRUE(conference.contains(QRegularExpression(
        "Total Débito:\\s+" + QRegularExpression::escape(sum("D", "X.ID_EXTRATO_BANCARIO = :ID AND "
                                                                  ":D1 <= :D2")))));
    EXPECT_TRUE(conference.contains(QRegularExpression("Total Crédito:\\s+0,05")));

    // "Exportar" in the dialog: the chosen report's printed columns in one sheet.
    dialog.RB_Conferencia->setChecked(true);
    const QString xlsx = dir.filePath("conferencia.xlsx");
    UiScript script;
    // The export window is filled in as a user would do it: the path, the button that writes the
    // file, then the one that closes the window.
    script.modal("F_RelatorioExportar", [&](QDialog& d) {
        auto& e = static_cast<framework::TF_RelatorioExportar&>(d);
        e.caminho->setText(xlsx);
        e.B_Localiza->click();
        e.B_Sair->click();
    });
    // Answering No keeps the test from opening the finished sheet in another program.
    script.message(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                   ui::Answer::No);
    // The dialog itself has not been shown, so isVisible() would be false for each of its buttons.
    // isHidden() tells whether this button was hidden on purpose.
    EXPECT_FALSE(dialog.B_Exportar->isHidden());
    dialog.B_Exportar->click();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(files::xlsxSheetNames(xlsx), QStringList{QStringLiteral("Relatório")});
    const files::Sheet s = files::xlsxSheet(xlsx);
    // One row of titles and three items.
    EXPECT_EQ(s.rows, 4);
    QStringList titles;
    // Goes through A1 to Z1 and keeps the cells that exist. A title column too many is therefore
    // noticed as well as one missing.
    for (int c = 0; c < 26; ++c)
        if (const QString ref = QString(QChar('A' + c)) + "1"; s.cells.contains(ref))
            titles << s.cells[ref].text;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Histórico"), QStringLiteral("Descrição"),
                                   "Documento", QStringLiteral("Espécie"), "D/C", "Valor",
                                   QStringLiteral("Conta Contábil"), QStringLiteral("Descrição"),
                                   "Objeto", QStringLiteral("Descrição")}));
    EXPECT_EQ(s.cells["E2"].text, "D");
    // The amount must be stored as a number and not as formatted text, or the spreadsheet could
    // not add the column up. Row 2 is the first item and row 4 the credit of 0.05.
    EXPECT_EQ(s.cells["F2"].kind, "n");
    EXPECT_DOUBLE_EQ(s.cells["F2"].number, 1234.56);
    EXPECT_EQ(s.cells["F4"].number, 0.05);
}

TEST_P(Reports, ConferenceFollowsTheListCursorAndAStatementWithoutItemsKeepsItsHeader) {
    // A statement with 0 items, added before the list opens so that it can be located further
    // down.
    const qint64 empty = addStatement(QDate::currentDate().addDays(5), 0);
    ListQueries list(db());
    statement::TF_ExtratoBancarioRelatorio dialog(list.source());
    dialog.SequencialContaCorrente = 1;
    dialog.RB_Conferencia->setChecked(true);
    QStringList documents[2];
    for (int run = 0; run < 2; ++run) {
        // Only the list's cursor is moved between the two runs; the dialog stays the same. If it
        // kept the items of its first run, both runs would give the same documents.
        list.main.moveTo(run == 0 ? 0 : 1);
        UiScript script;
        script.modal("F_Preview", [](QDialog& d) { d.close(); });
        dialog.B_Visualiza->click();
        // Reads the item query as the dialog left it after its preview, then looks for each of
        // these documents in the printed text.
        for (list.items.first(); !list.items.eof(); list.items.next())
            documents[run] << list.items.fieldByName("DOCUMENTO").asString();
        const QString text =
            pdfOf(dialog.ppReportConferencia().report(), dir.filePath(QString("c%1.pdf").arg(run)));
        EXPECT_TRUE(text.contains(QStringLiteral("Conferência Extrato Bancário")));
        EXPECT_TRUE(text.contains(list.main.fieldByName("DATA_MOVIMENTO").asString()));
        for (const QString& doc : documents[run])
            EXPECT_TRUE(text.contains(doc)) << doc.toStdString();
    }
    // Without this the test would also pass with the same statement printed twice.
    EXPECT_NE(documents[0], documents[1]);

    ASSERT_TRUE(list.main.locate("ID_EXTRATO_BANCARIO", empty));
    UiScript script;
    script.modal("F_Preview", [](QDialog& d) { d.close(); });
    dialog.B_Visualiza->click();
    // First proves that the statement really has no items; the header checked below must then come
    // from the list and the choice, not from an item row.
    EXPECT_TRUE(list.items.isEmpty());
    const QString text = pdfOf(dialog.ppReportConferencia().report(), dir.filePath("vazio.pdf"));
    EXPECT_TRUE(text.contains(QRegularExpression("Conta Corrente:\\s+12345 - 6")));
    EXPECT_TRUE(text.contains(QRegularExpression("Agência:\\s+1234 - Praça da Sé")));
    EXPECT_TRUE(text.contains(QStringLiteral("Aberto")));
    EXPECT_FALSE(text.contains(QStringLiteral("DOC")));
}

TEST_P(Reports, TheConferenceAfterTheListingShowsTheChosenStatementAndTheListStaysPut) {
    const QDate today = QDate::currentDate();
    QStringList errors;
    // An error raised while a button's click is handled does not come back to this test by itself,
    // so it is collected here and checked at the end. The handler refers to a local variable and
    // is removed before that variable goes out of scope.
    ui::setApplicationErrorHandler(
        [&](QObject*, std::exception_ptr e) { errors << ui::exceptionText(e); });
    statement::TF_ExtratoBancario form(db());
    // Connects the form's print button to the real report dialog, so the whole path from list to
    // printed page is covered.
    form.hooks.showReportDialog = statement::showStatementReportDialog;
    form.show();
    QApplication::processEvents();
    form.E_ContaCorrente->setText("12345");
    // Typing from code leaves the field without the event that a user causes by moving on, so its
    // handler is called directly.
    form.E_ContaCorrenteExit();
    form.DT_Inicial->setDate(today.addDays(-90));
    form.DT_Final->setDate(today.addDays(30));
    form.B_Localiza->click();
    db::Query& main = *form.MainTable;
    ASSERT_GT(main.recordCount(), 3);
    // A statement in the middle of the list, with items.
    const int chosen = main.recordCount() / 2;
    // Starts from the middle and goes back until a statement with items is found, or the first row
    // is reached. A middle row shows best whether the cursor is put back: a report that ended at
    // either end of the list would be noticed.
    main.moveTo(chosen);
    while (main.fieldByName("LANCAMENTO").asInteger() == 0 && main.recNo() > 0)
        main.prior();
    const int row = main.recNo();
    const qint64 id = main.fieldByName("ID_EXTRATO_BANCARIO").asInteger();
    const QString day = main.fieldByName("DATA_MOVIMENTO").asString();
    const QString situacao = main.fieldByName("DESCRICAO_SITUACAO").asString();
    // The row marked in the grid is kept apart from the query's position, because the two could
    // drift apart and the user sees the grid.
    const QModelIndex gridRow = form.DBGrid1->currentIndex();
    ASSERT_EQ(gridRow.row(), row);
    QStringList documents;
    {
        // A query of its own reads the expected documents, so the cursor under test is not
        // touched.
        db::Query items(db());
        items.sql().setText("SELECT DOCUMENTO FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                            "ID_EXTRATO_BANCARIO = :ID ORDER BY DOCUMENTO");
        items.param("ID").setValue(id);
        items.open();
        for (; !items.eof(); items.next())
            documents << items.field(0).asString();
    }
    ASSERT_FALSE(documents.isEmpty());
    int scrolls = 0;
    // The form's own handler is kept and called from the counting one, so the form goes on working
    // as usual while its scroll events are counted.
    const db::Query::Event scrolled = main.afterScroll;
    main.afterScroll = [&](db::Query& q) {
        ++scrolls;
        scrolled(q);
    };

    const QString pdf = dir.filePath("conferencia.pdf");
    UiScript script;
    // This step runs while the click on the print button is still being handled. The two clicks
    // inside it each open a preview, which the two steps added below take in turn; all three are
    // in place before that first click.
    script.modal("F_ExtratoBancarioRelatorio", [&](QDialog& d) {
        auto& dialog = static_cast<statement::TF_ExtratoBancarioRelatorio&>(d);
        dialog.B_Visualiza->click(); // the listing
        // The listing has to go through all the rows to print them, and the cursor must be back on
        // the chosen one when the preview closes. The conference that comes next depends on it.
        EXPECT_EQ(main.recNo(), row);
        dialog.RB_Conferencia->setChecked(true);
        dialog.B_Visualiza->click();
        // Written while the report dialog still exists, since the report belongs to it. A failed
        // ASSERT in here leaves only this step.
        ASSERT_TRUE(report::writePdf(dialog.ppReportConferencia().report(), pdf));
        d.close();
    });
    for (int i = 0; i < 2; ++i)
        script.modal("F_Preview", [&](QDialog& d) {
            auto& p = static_cast<framework::TF_Preview&>(d);
            p.NumEdit1Enter();
            // The viewer counts its pages from 1. Each one is drawn, because an error in drawing
            // would only show when its page is reached.
            for (int page = 1; page <= p.ppViewer1->pageCount(); ++page) {
                p.ppViewer1->gotoPage(page);
                EXPECT_FALSE(p.ppViewer1->pageImage().isNull());
            }
            p.close();
        });
    form.B_Print->click();
    ASSERT_TRUE(script.finished());
    // The collected errors are looked at only after the handler is removed, so that a later test
    // cannot call into this one's variables.
    ui::setApplicationErrorHandler({});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    EXPECT_EQ(main.recNo(), row);
    EXPECT_EQ(main.fieldByName("ID_EXTRATO_BANCARIO").asInteger(), id);
    EXPECT_EQ(form.DBGrid1->currentIndex(), gridRow);
    // No scroll event may reach the form even though the listing reads every row; otherwise the
    // list would flicker and reload its details while printing.
    EXPECT_EQ(scrolls, 0);
    // The printed header is compared with the values noted before printing, so a conference of
    // some other statement would fail.
    const QString text = files::pdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression("Data:\\s+" + QRegularExpression::escape(day))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Conta Corrente:\\s+12345 - 6")));
    EXPECT_TRUE(
        text.contains(QRegularExpression("Situação:\\s+" + QRegularExpression::escape(situacao))));
    EXPECT_TRUE(text.contains(QRegularExpression("Banco:\\s+237 - \\S")));
    EXPECT_TRUE(text.contains(QRegularExpression("Empresa:\\s+\\S")));
    for (const QString& doc : documents)
        EXPECT_TRUE(text.contains(doc)) << doc.toStdString();
}

TEST_P(Reports, TheListingReadsTheUserOnceBeforeItsPagesAndAFailureThereOpensNoWindow) {
    ListQueries list(db());
    // No dialog prepares the account query in this part, so its parameter is set and it is opened
    // by hand.
    list.conta.param("SEQUENCIAL_CONTA_CORRENTE").setValue(1);
    list.conta.open();
    statement::StatementListingReport listing(list.main, list.conta);
    int reads = 0;
    // Counts how often the report asks for the user. In use that is a question to the database,
    // and it must be asked while the report is prepared, not while its pages are drawn.
    listing.usuarioAtual = [&] {
        ++reads;
        return QStringLiteral("ANA");
    };
    report::Document doc(listing.report());
    ASSERT_TRUE(doc.generate());
    EXPECT_EQ(reads, 1);
    // An image for a landscape A4 sheet, 297 by 210 mm, at two pixels to the millimetre; the same
    // factor is passed when the page is painted.
    QImage page(297 * 2, 210 * 2, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        // The painter ends with each round, which has to happen before another one can begin on
        // the same image.
        QPainter p(&page);
        doc.paintPage(0, p, 2.0);
    }
    // Drawing the same page three times must not ask for the user again.
    EXPECT_EQ(reads, 1);

    std::vector<QString> failures;
    ui::setApplicationErrorHandler(
        [&](QObject*, std::exception_ptr e) { failures.push_back(ui::exceptionText(e)); });
    statement::TF_ExtratoBancarioRelatorio dialog(list.source());
    dialog.SequencialContaCorrente = 1;
    // Makes the reading of the user fail, the way it would with a lost session. The error has to
    // arrive at the application's handler, once and with its own text.
    dialog.ppReport1().usuarioAtual = []() -> QString {
        throw Error(QStringLiteral("sessão encerrada"));
    };
    {
        UiScript script; // no preview window
        dialog.B_Visualiza->click();
        EXPECT_TRUE(script.finished());
    }
    ui::setApplicationErrorHandler({});
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0], QStringLiteral("sessão encerrada"));
    // After the failure the dialog must not report that its button was used, as nothing was
    // printed or shown.
    EXPECT_FALSE(dialog.botaoClicado());
}

TEST_P(Reports, PrintingGoesThroughThePrinterDialog) {
    ListQueries list(db());
    statement::TF_ExtratoBancarioRelatorio dialog(list.source());
    dialog.SequencialContaCorrente = 1;
    const QString path = dir.filePath("impresso.pdf");
    UiScript script;
    script.modal("PrintDialog", [&](QDialog& d) {
        // The printer of the dialog is pointed to a PDF file, so the test needs no real printer
        // and can read what was printed.
        QPrinter* printer = static_cast<QPrintDialog&>(d).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        // done() keeps the printer as set here; accept() would take the dialog's own fields.
        d.done(QDialog::Accepted);
    });
    dialog.B_Imprime->click();
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(files::pdfText(path).contains(QStringLiteral("Listagem Lançamento")));
}

TEST_P(Reports, ALongStatementBreaksIntoPagesWithHeadersOnEach) {
    // 120 items do not fit on two pages, which gives at least two page breaks to look at.
    const qint64 id = addStatement(QDate::currentDate().addDays(3), 120);
    const QString pdf = dir.filePath("longo.pdf");
    // Goes through the command line program instead of the dialog, so the conference is also
    // tested without a window.
    ASSERT_EQ(
        extrato({"conference", "--company", "1", "--statement", QString::number(id), "--out", pdf}),
        0);
    const QStringList pages = files::pdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Conferência Extrato Bancário"))) << p;
        // The number of pages is printed on the first page already, so it must be known before the
        // pages are written.
        EXPECT_TRUE(
            pages[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pages.size())));
    }
    // Every item printed once, in order, across the breaks.
    const QString all = pages.join('\n');
    // Begins at -1 so that a first match at position 0 would still count as later.
    int last = -1;
    for (int i = 1; i <= 120; ++i) {
        // The word boundaries keep DOC1 from being found inside DOC10 or DOC100.
        const QRegularExpression doc(QString("\\bDOC%1\\b").arg(i));
        const auto m = doc.match(all);
        ASSERT_TRUE(m.hasMatch()) << i;
        // Each document must stand after the one before it. An item lost at a page break fails the
        // match, and one out of place fails here.
        EXPECT_GT(m.capturedStart(), last) << i;
        last = m.capturedStart();
    }
    // Completes the check of the order: an item printed again after a break would raise the count
    // above 120. The total, 148.147,20, does not contain the amount looked for.
    EXPECT_EQ(all.count(QStringLiteral("1.234,56")), 120);
}

TEST_P(Reports, ExtratoWritesTheListingAsPdfAndXlsx) {
    const QString from = QDate::currentDate().addDays(-90).toString("dd/MM/yyyy");
    const QString to = QDate::currentDate().toString("dd/MM/yyyy");
    const QString pdf = dir.filePath("extratos.pdf");
    QString err;
    // The period ends today, unlike that of the list in the other tests, which goes on for another
    // 30 days.
    ASSERT_EQ(extrato({"statements", "--company", "1", "--account", "1", "--from", from, "--to", to,
                       "--out", pdf},
                      &err),
              0);
    EXPECT_EQ(err, QString()) << "a run that succeeds writes nothing to the error output";
    const QString text = files::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Listagem Lançamento de Extrato Bancário")));
    EXPECT_TRUE(text.contains(QRegularExpression("Conta:\\s+12345\\s+-\\s+Bradesco Movimento")));
    EXPECT_TRUE(text.contains(QStringLiteral("QUINDARA SOFTWARE")));

    const QString xlsx = dir.filePath("extratos.xlsx");
    ASSERT_EQ(extrato({"statements", "--company", "1", "--account", "1", "--from", from, "--to", to,
                       "--out", xlsx}),
              0);
    const files::Sheet s = files::xlsxSheet(xlsx);
    // Counts from the first statement on, without a lower limit: the demo data covers 60 days, so
    // it all lies within the 90 days asked for.
    const qint64 rows = scalar(QString("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                                       "SEQUENCIAL_CONTA_CORRENTE = 1 AND DATA_MOVIMENTO <= '%1'")
                                   .arg(QDate::currentDate().toString(Qt::ISODate)));
    // One row more than there are statements, for the titles.
    EXPECT_EQ(s.rows, rows + 1);
    // The printed column titles, in the printed order, and nothing the listing does not print.
    QStringList titles;
    for (int c = 0; c < 26; ++c)
        if (const QString ref = QString(QChar('A' + c)) + "1"; s.cells.contains(ref))
            titles << s.cells[ref].text;
    EXPECT_EQ(titles,
              (QStringList{"Origem", "Data", QStringLiteral("Lançamento"),
                           QStringLiteral("Total Débito"), QStringLiteral("Total Crédito"),
                           QStringLiteral("Situação"), QStringLiteral("Data Criação"),
                           QStringLiteral("Usuário Criação"), "Dt.", QStringLiteral("Usuário")}));
    EXPECT_EQ(files::xlsxSheetNames(xlsx), QStringList{QStringLiteral("Relatório")});
    // Typed values: the day and the creation as dates, the totals as amounts, exact to the cent.
    EXPECT_EQ(s.cells["B2"].kind, "d");
    EXPECT_EQ(s.cells["G2"].kind, "d");
    EXPECT_EQ(s.cells["D2"].kind, "n");
    EXPECT_EQ(s.cells["C2"].kind, "n");
    // The format is looked for in the workbook's styles, as the cell itself holds the bare number.
    EXPECT_TRUE(files::zipEntry(xlsx, "xl/styles.xml").contains("formatCode=\"#,##0.00\""));
    // Runs the list's own query for the same account and period, so its first row must be row 2 of
    // the sheet.
    db::Query main(db());
    main.sql().setLines(statement::sql::summaryLines(db().dialect()));
    main.param("SEQUENCIAL_CONTA_CORRENTE").setValue(1);
    main.param("DATA_INICIAL").setValue(QDate::currentDate().addDays(-90));
    main.param("DATA_FINAL").setValue(QDate::currentDate());
    main.open();
    main.first();
    EXPECT_NEAR(s.cells["D2"].number, main.fieldByName("VALOR_DEBITO").asFloat(), 0.001);
    EXPECT_EQ(s.cells["B2"].date().date(), main.fieldByName("DATA_MOVIMENTO").asDate());
}

// One call of the program: a name for the messages, the arguments as extrato() takes them, and the
// exit code expected.
struct CallCase {
    const char* name;
    QStringList args;
    int code;
};

// A file that cannot be written whole (here: past the process's file-size limit) is reported,
// exits with 1, and leaves the previous file as it was.
// The texts a report prints of its own, by element: captions and the texts leading values.
QMap<QString, QString> captionsOf(report::Report& r) {
    // The map goes by element name, so the same element can be found again in a report built in
    // another language. Memos that show a field are left out because their text is data. Spaces
    // are reduced to single ones, as they are in the PDF text these captions are looked for in.
    QMap<QString, QString> out;
    std::vector<report::Band*> bands = {&r.pageHeader, &r.columnHeader, &r.detail, &r.summary,
                                        &r.pageFooter};
    // The header and footer of each group are separate bands and are added to the five fixed ones.
    for (report::Group& g : r.groups) {
        bands.push_back(&g.header);
        bands.push_back(&g.footer);
    }
    for (report::Band* b : bands)
        for (const report::Element& e : b->elements)
            if ((e.kind == report::Element::Kind::Label ||
                 e.kind == report::Element::Kind::System ||
                 (e.kind == report::Element::Kind::Memo && e.field.isEmpty())) &&
                !e.text.trimmed().isEmpty())
                out[e.name] = e.text.simplified();
    return out;
}

// Every report in Spanish and in English carries no Portuguese text of its own: its captions,
// its page counts and the printer's message are those of the language.
TEST_P(Reports, EveryReportSpeaksTheSessionsLanguage) {
    i18n::LanguageDispatcher language;
    // Gives the accounting report a row to print; the staging table gets one below for the same
    // purpose.
    db().execSql("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, "
                 "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, :D, 4711, 'EXTRATO', "
                 "'DOC 1', 'Sem conta')",
                 {{"D", QDate::currentDate()}});
    import::ImportSession session(db());
    // The table must exist before a row can be written to it.
    session.staging().ensureTables();
    db().execSql("INSERT INTO " + session.staging().errorsTable() +
                 " (ERRO, SOLUCAO, TIPO) VALUES ('Conta 999', 'Cadastre a conta', 'C')");
    // Names and marks that are the same in every language.
    const QString brand[] = {"QUINDARA SOFTWARE", "KORVA - Sistemas Corporativos",
                             "Korva - Sistemas Corporativos - RB", "-", "D/C"};
    // Builds each report in the active language and hands it on.
    const auto eachReport = [&](const std::function<void(const QString&, report::Report&)>& use) {
        // The queries and reports are built again for each language, because the texts are those
        // of the language active at that time. They end with this call, so the function handed in
        // must do all its work with a report before it returns.
        ListQueries list(db());
        statement::TF_ExtratoBancarioRelatorio dialog(list.source());
        dialog.SequencialContaCorrente = 1;
        // Opens the items of the list's current row, which the conference prints.
        list.items.close();
        list.items.open();
        use("listagem", dialog.ppReport1().report());
        use("conferencia", dialog.ppReportConferencia().report());
        db::Query incons(db());
        incons.sql().setText("SELECT i.*, SUBSTR(i.descricao_erro, 1, 250) AS DESCRICAO FROM "
                             "korva_fis.inconsistencia_contabilizacao i");
        incons.open();
        statement::AccountingInconsistencyReport accounting(incons, "EMPRESA", "01/01/2026");
        use("contabil", accounting.report());
        db::Query log(db());
        log.sql().setText(session.staging().inconsistencyReportSql());
        log.open();
        statement::ImportInconsistencyReport importing(log);
        use("importacao", importing.report());
        // The fifth report is made from the columns of a grid instead of a fixed design, so its
        // own captions are checked as well.
        ui::DataGrid grid;
        grid.setQuery(&list.main);
        framework::TF_Listagem5 listing;
        listing.CriaRelatorio(&grid);
        use("grade", listing.report());
    };
    // The Portuguese captions are collected first, from the same reports, and serve as the list of
    // what has to be found translated.
    QMap<QString, QMap<QString, QString>> portuguese;
    eachReport([&](const QString& name, report::Report& r) { portuguese[name] = captionsOf(r); });
    for (const auto lang : {i18n::LanguageDispatcher::Spanish, i18n::LanguageDispatcher::English}) {
        language.setActiveLanguage(lang);
        const bool english = lang == i18n::LanguageDispatcher::English;
        eachReport([&](const QString& name, report::Report& r) {
            const QString pdf = dir.filePath(QString("%1-%2.pdf").arg(name).arg(lang));
            ASSERT_TRUE(report::writePdf(r, pdf));
            // A caption may be broken over lines or set with wide gaps on the page; single spaces
            // on both sides let it be found all the same.
            const QString text = files::pdfText(pdf).simplified();
            const QMap<QString, QString> own = captionsOf(r);
            for (auto it = portuguese[name].cbegin(); it != portuguese[name].cend(); ++it) {
                // Values handed in, and the grid's own column titles, are not the report's.
                if (it.value() == "EMPRESA" || it.value() == "01/01/2026" ||
                    it.key().startsWith("Titulo_"))
                    continue;
                // Looked up by the element's name, so the caption is compared with the one in the
                // same place.
                const QString translated = own.value(it.key());
                const std::string where = QString("%1 %2 %3: %4")
                                              .arg(name)
                                              .arg(lang)
                                              .arg(it.key(), translated)
                                              .toStdString();
                // The catalog translates every text of its own but the product's name.
                if (english && !std::count(std::begin(brand), std::end(brand), it.value())) {
                    // Only English is held to this rule, since many words are written alike in
                    // Portuguese and Spanish. The names and marks listed above are excepted.
                    EXPECT_NE(translated.toStdString(), it.value().toStdString()) << where;
                }
                // What a page shows; a system field's leading text comes with its value.
                EXPECT_TRUE(text.contains(translated)) << where;
            }
            // The reconciliation states the statement query writes, in the language too.
            if (name == "listagem" || name == "conferencia") {
                EXPECT_FALSE(text.contains(QStringLiteral("Aberto"))) << name.toStdString();
                // "Conciliado" is also the Spanish word, so it is a fault only in English, whereas
                // "Aberto" is one in both languages.
                EXPECT_FALSE(english && text.contains(QStringLiteral("Conciliado")))
                    << name.toStdString();
            }
            if (english) {
                // "Página" is right in Spanish and is therefore looked for only in the English
                // reports.
                EXPECT_FALSE(text.contains(QStringLiteral("Página"))) << name.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("Emissão"))) << name.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("Usuário"))) << name.toStdString();
            } else {
                EXPECT_FALSE(text.contains(QStringLiteral("Emissão"))) << name.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("Usuário"))) << name.toStdString();
            }
            // Not every report numbers its pages through this element, or with the count of pages;
            // the text is required only where the element exists and shows both.
            const report::Element* pages = r.pageFooter.find("ppSystemVariable2");
            if (pages && pages->system == report::SystemField::PageOfPages) {
                EXPECT_TRUE(text.contains(english ? QStringLiteral("Page 1 of")
                                                  : QStringLiteral("Página 1 de")))
                    << name.toStdString() << " " << text.toStdString();
            }
        });
        // A printer that cannot start says so in the language.
        report::Report empty;
        // The report needs no content, because the failure comes before a page would be drawn.
        report::Document doc(empty);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder in this path does not exist, so the printer cannot create its file and
        // printing fails at the start.
        printer.setOutputFileName(dir.filePath("sem-pasta/x.pdf"));
        try {
            doc.paintAll(printer);
            ADD_FAILURE() << "printing started";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), english
                                       ? QStringLiteral("Could not start printing.")
                                       : QStringLiteral("No fue posible iniciar la impresión."));
        }
    }
    // Later tests look for Portuguese texts, so the language is put back.
    language.setActiveLanguage(i18n::LanguageDispatcher::Portuguese);
}

TEST_P(Reports, ExtratoKeepsThePreviousFileWhenTheNewOneCannotBeWritten) {
    const QString from = QDate::currentDate().addDays(-90).toString("dd/MM/yyyy");
    const QString to = QDate::currentDate().toString("dd/MM/yyyy");
    // Both kinds of file are tried, since each is written in its own way.
    for (const QString name : {"limite.xlsx", "limite.pdf"}) {
        const QString out = dir.filePath(name);
        {
            // The block closes the file at its end, so its content is on disk before the program
            // starts.
            QFile old(out);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("antigo");
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sets the language of the program's messages, one of which is compared below; the
        // machine's own setting would decide it otherwise.
        env.insert("LANG", "pt_BR.UTF-8");
        p.setProcessEnvironment(env);
        // Two kilobytes at most per file, and writes past that fail instead of ending the run.
        p.start("bash", {"-c",
                         "ulimit -f 2; trap '' XFSZ; exec \"$@\"",
                         "extrato",
                         EXTRATO_EXE,
                         "report",
                         "statements",
                         GetParam() == db::Engine::SQLite ? "--sqlite" : "--pg",
                         tdb->location(),
                         "--user",
                         user,
                         "--company",
                         "1",
                         "--account",
                         "1",
                         "--from",
                         from,
                         "--to",
                         to,
                         "--out",
                         out});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Code 1 stands for a file that could not be written, apart from the codes for wrong
        // arguments, for nothing to print and for no database.
        EXPECT_EQ(p.exitCode(), 1) << name.toStdString() << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("o arquivo passa do tamanho máximo permitido")))
            << err.toStdString();
        QFile kept(out);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("antigo")) << name.toStdString();
        // Hidden files are listed too, so a temporary file left beside the old one would be
        // counted and make it two.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(name).size(), 1);
    }
}

TEST_P(Reports, ExtratoExitCodes) {
    const QString out = dir.filePath("x.pdf");
    // A statement of account 8, which belongs to company 3. Because it exists, the refusals
    // further down cannot be explained by a statement that is not there.
    db().execSql("INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, "
                 "SEQUENCIAL_CONTA_CORRENTE, DATA_MOVIMENTO, SITUACAO, ORIGEM) "
                 "VALUES (987654, 8, :D, 'A', 'M')",
                 {{"D", QDate::currentDate().addDays(-200)}});
    const qint64 ofCompany3 = 987654;
    // Code 2 is expected where the arguments themselves are wrong, as with 31/02/2026 or a period
    // left out. Code 3 is expected where they are well formed but give nothing to print, or name a
    // company that the user may not use. The cases run one after another on the same database and
    // share one output path.
    const std::vector<CallCase> cases = {
        {"UnknownReport", {"lista", "--company", "1", "--out", out}, 2},
        {"StatementsWithoutPeriod",
         {"statements", "--company", "1", "--account", "1", "--out", out},
         2},
        {"ConferenceWithoutStatement", {"conference", "--company", "1", "--out", out}, 2},
        {"BadDate",
         {"statements", "--company", "1", "--account", "1", "--from", "31/02/2026", "--to",
          "01/03/2026", "--out", out},
         2},
        {"BothSelections",
         {"conference", "--company", "1", "--account", "1", "--statement", "1", "--out", out},
         2},
        {"OtherExtension",
         {"conference", "--company", "1", "--statement", "1", "--out", dir.filePath("x.txt")},
         2},
        {"MissingFolder",
         {"conference", "--company", "1", "--statement", "1", "--out", dir.filePath("nao/x.pdf")},
         2},
        {"NoStatementInPeriod",
         {"statements", "--company", "1", "--account", "1", "--from", "01/01/2001", "--to",
          "31/01/2001", "--out", out},
         3},
        {"UnknownStatement",
         {"conference", "--company", "1", "--statement", "999999", "--out", out},
         3},
        {"AccountOfAnotherCompany",
         {"statements", "--company", "2", "--account", "1", "--from", "01/01/2001", "--to",
          "31/12/2030", "--out", out},
         3},
        {"NoInconsistencies", {"inconsistencies", "--company", "1", "--out", out}, 3},
        // Company 3 and its account 8 exist, but the user may not work with that company.
        {"CompanyTheUserMayNotUse",
         {"statements", "--company", "3", "--account", "8", "--from", "01/01/2001", "--to",
          "31/12/2030", "--out", out},
         3},
        {"StatementOfACompanyTheUserMayNotUse",
         {"conference", "--company", "3", "--statement", QString::number(ofCompany3), "--out", out},
         3},
        {"InconsistenciesOfACompanyTheUserMayNotUse",
         {"inconsistencies", "--company", "3", "--out", out},
         3},
    };
    for (const CallCase& c : cases) {
        QString err;
        EXPECT_EQ(extrato(c.args, &err), c.code) << c.name;
        // Whatever the code, the user must be told something.
        EXPECT_FALSE(err.trimmed().isEmpty()) << c.name;
        if (QString(c.name).contains("MayNotUse")) {
            // Code 3 alone would not tell a refusal from an empty result, so the message is
            // checked for these cases.
            EXPECT_TRUE(err.contains(QStringLiteral("não tem acesso à empresa 3"))) << c.name;
        }
        // No failed call may leave a file, not even an empty one. As the path is shared, a file
        // left by one case would also show in those after it.
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
    QProcess p;
    // Started directly, because extrato() adds the database that works. Here the SQLite folder
    // does not exist or the PostgreSQL server cannot be reached, which must give code 4, different
    // from the codes of the cases above.
    p.start(QStringLiteral(EXTRATO_EXE),
            {"report", "statements", GetParam() == db::Engine::SQLite ? "--sqlite" : "--pg",
             GetParam() == db::Engine::SQLite ? dir.filePath("sem-banco")
                                              : QStringLiteral("host=/nonexistent dbname=x"),
             "--company", "1", "--account", "1", "--from", "01/01/2026", "--to", "31/01/2026",
             "--out", out});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 4);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_P(Reports, AccountingInconsistenciesPrintTheWholeDescriptionOverSeveralLines) {
    // Eight times 51 characters and 16 for the closing mark make 424, well past the 250 that the
    // window's query cuts the description to. The mark at the end shows whether the text was
    // printed whole.
    const QString longText =
        QString("Empenho sem conta contabil vinculada ao lancamento ").repeated(8) +
        QStringLiteral("FIM-DA-DESCRICAO");
    db().execSql("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, "
                 "CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, :D, 4711, 'EXTRATO', "
                 "'DOC 1', :T)",
                 {{"D", QDate::currentDate()}, {"T", longText}});
    statement::TF_ProcessarContabilizacaoInconsistencia window(db());
    // The column on screen is cut to 250 characters, so the rest of the description can be printed
    // only if the report reads the full text.
    EXPECT_EQ(window.Q_Inconsistencia->fieldByName("DESCRICAO").asString().size(), 250);
    auto report = window.Relatorio();
    const QString text = pdfOf(report->report(), dir.filePath("inconsistencias.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Relação Inconsistências Contabilização")));
    EXPECT_TRUE(text.contains(QStringLiteral("FIM-DA-DESCRICAO")));
    // Eight times, as in the text: nothing is lost where a line breaks, and nothing is printed
    // twice.
    EXPECT_EQ(text.count(QStringLiteral("Empenho")), 8);
    // The period is the server's date as both start and end.
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Período:\\s+%1 a %1").arg(today))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("Empresa:\\s+\\S")));

    // A description longer than a page goes on over the next pages, above each page's footer.
    QStringList words;
    // Numbered words show exactly where text was lost, repeated or moved if the check below fails.
    for (int i = 1; i <= 4000; ++i)
        words << QStringLiteral("termo%1").arg(i);
    db().execSql("UPDATE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO SET DESCRICAO_ERRO = :T",
                 {{"T", words.join(' ')}});
    // The window keeps the rows it has read, so its query is opened again to take in the changed
    // description.
    window.Q_Inconsistencia->close();
    window.Q_Inconsistencia->open();
    auto longReport = window.Relatorio();
    const QString longPdf = dir.filePath("longa.pdf");
    ASSERT_TRUE(report::writePdf(longReport->report(), longPdf));
    const QStringList pages = files::pdfPages(longPdf);
    ASSERT_GE(pages.size(), 3);
    const QRegularExpression word("\\btermo(\\d+)\\b");
    // Goes on counting from page to page, so a word dropped or repeated at a page break is noticed
    // at once.
    int expected = 1;
    for (int p = 0; p < pages.size(); ++p) {
        // The position of the footer in the page's text; each word of the description must come
        // before it, or the text ran into the footer.
        const int footer = pages[p].indexOf(QStringLiteral("Pag.:"));
        ASSERT_GE(footer, 0) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Relação Inconsistências Contabilização")));
        for (auto it = word.globalMatch(pages[p]); it.hasNext();) {
            const auto m = it.next();
            // Stops at the first wrong number, since each one after it would be wrong as well.
            ASSERT_EQ(m.captured(1).toInt(), expected) << "page " << p;
            EXPECT_LT(m.capturedStart(), footer) << "page " << p;
            ++expected;
        }
    }
    // One past the last word: all 4000 were found.
    EXPECT_EQ(expected, 4001);
    // The shorter text is put back because the command line run below looks for its closing mark.
    db().execSql("UPDATE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO SET DESCRICAO_ERRO = :T",
                 {{"T", longText}});

    // On PostgreSQL the server keeps these rows per session: another session sees none.
    const QString pdf = dir.filePath("cli.pdf");
    // The program runs in a session of its own, so on PostgreSQL it finds nothing to print and
    // ends with 3. On SQLite it reads the same stored row.
    if (GetParam() == db::Engine::PostgreSQL) {
        EXPECT_EQ(extrato({"inconsistencies", "--company", "1", "--out", pdf}), 3);
        return;
    }
    ASSERT_EQ(extrato({"inconsistencies", "--company", "1", "--out", pdf}), 0);
    EXPECT_TRUE(files::pdfText(pdf).contains(QStringLiteral("FIM-DA-DESCRICAO")));
}

// Over the query the import dialog opens on this session's log.
TEST_P(Reports, ImportInconsistenciesGroupByCategoryAndPrintEachProblemOnce) {
    import::ImportSession session(db());
    import::Staging& staging = session.staging();
    staging.ensureTables();
    // Starts from an empty log, so that the counts below depend on these four rows alone.
    db().execSql("DELETE FROM " + staging.errorsTable());
    // The first two rows are the same problem, so four rows must print as three problems in three
    // categories. They are entered in the order H, C, B, the reverse of the printed one, so the
    // order of entry cannot pass for the sorted one.
    const char* rows[][3] = {{"Histórico PIX não cadastrado", "Cadastre o histórico", "H"},
                             {"Histórico PIX não cadastrado", "Cadastre o histórico", "H"},
                             {"Conta 999 não cadastrada", "Cadastre a conta", "C"},
                             {"Banco 001 diferente do layout", "Escolha o layout do banco", "B"}};
    for (const auto& r : rows)
        db().execSql("INSERT INTO " + staging.errorsTable() +
                         " (ERRO, SOLUCAO, TIPO) VALUES (:E, :S, :T)",
                     {{"E", QString::fromUtf8(r[0])},
                      {"S", QString::fromUtf8(r[1])},
                      {"T", QString::fromUtf8(r[2])}});
    db::Query q(db());
    // The grouping and the removal of repeats are tested through the query that the import session
    // supplies, together with the report.
    q.sql().setText(staging.inconsistencyReportSql());
    q.open();
    statement::ImportInconsistencyReport report(q);
    report.usuarioAtual = [] {
        return QStringLiteral("DEMO");
    };
    const QString text = pdfOf(report.report(), dir.filePath("importacao.pdf"));
    EXPECT_EQ(text.count(QStringLiteral("Tipo:")), 3);
    // The problem was logged twice and must be printed once.
    EXPECT_EQ(text.count(QStringLiteral("Histórico PIX não cadastrado")), 1);
    // Labels in order: Banco, Conta, Histórico.
    EXPECT_LT(text.indexOf("Banco 001"), text.indexOf("Conta 999"));
    // Positions in the text stand for the order on paper: the bank comes first, then the account,
    // then the history.
    EXPECT_LT(text.indexOf("Conta 999"), text.indexOf("Histórico PIX"));
    EXPECT_TRUE(text.contains(QRegularExpression("Número de inconsistências encontradas:\\s+3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Relatório de Inconsistências")));
}

// The suite runs once for each engine that the test setup offers, and the engine's name becomes
// part of the test's name, so a failure tells where it happened.
INSTANTIATE_TEST_SUITE_P(Engines, Reports, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& i) { return korva::testing::engineName(i.param); });
