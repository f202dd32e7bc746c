// Statements entered and imported from the list opened through the plug-in, on the demo database.

#include "hostdb/DemoData.h"
#include "hostdb/Schema.h"
#include "hostdb/ServerRoutines.h"
#include "import/tests/ImportFixture.h"
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "library/ServerRoutines.h"
#include "library/SharedRoutines.h"
#include "library/plugin/LibraryRuntime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/testing/TestDatabase.h"
#include "platform/ui/Guard.h"
#include "platform/ui/testing/UiScript.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioDetalhe.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace korva;
using korva::library::LibraryRuntime;
using korva::testing::TestDatabase;
using ui::testing::UiScript;

namespace {

// Gives each test its own demo database on the engine under test and a freshly started plug-in
// runtime, then lets the test drive the real forms. Exceptions that escape a handler are gathered
// in `errors` for the test to check at its end.
class EntryFlow : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        tdb = std::make_unique<TestDatabase>(GetParam());
        hostdb::registerServerRoutines(tdb->db(), QStringLiteral("ANA"));
        hostdb::upgradeSchema(tdb->db());
        // The demo data is filled for the user as the server reports it, not for the literal
        // registered above.
        const QString user = library::ServerRoutines(tdb->db()).usuarioAtual();
        hostdb::fillDemoData(tdb->db(), user, QDate::currentDate());
        // In place before DBSync(), which reads the session's parameters.
        tdb->db().execSql(QStringLiteral("INSERT INTO korva.korva_session (name, c_value, "
                                         "n_value) VALUES ('*BDE*DEFAULT COMPANY', '1', 1)"));
        LibraryRuntime& rt = LibraryRuntime::instance();
        // DBSync() casts its handle to a QSqlDatabase pointer, so it must be given the Qt
        // connection and not the db::Database. It also creates the global objects again after the
        // previous test's LibExit().
        rt.DBSync(&tdb->qt());
        library::ServerRoutines(tdb->db()).setEmpresa(1);
        // With the local time on both sides the modal clock check stays within its three hours;
        // otherwise a warning would appear in place of the list form.
        rt.serverClock = [] {
            return QDateTime::currentDateTime();
        };
        // Has to follow DBSync(), which installs a handler that opens the error dialog. This one
        // only records the text, so no unexpected dialog stops the script.
        ui::setApplicationErrorHandler(
            [this](QObject*, std::exception_ptr e) { errors << ui::exceptionText(e); });
    }
    void TearDown() override {
        LibraryRuntime& rt = LibraryRuntime::instance();
        // The runtime is a singleton that outlives the fixture, so the clock set in SetUp() must
        // not stay behind.
        rt.serverClock = [] {
            return library::DataServidor();
        };
        // LibExit() deletes the forms and dialogs that hold queries on the connection, so it runs
        // before the test database is destroyed.
        rt.LibExit();
        ui::setApplicationErrorHandler({});
        tdb.reset();
    }

    // Types a value into a cell of the current item, as the grid does.
    void type(statement::TF_ExtratoBancarioDetalhe& f, const QString& field, const QVariant& v) {
        f.cxGrid1->setFocus();
        f.cxGrid1->setSelectedColumn(f.cxGrid1->columnOfField(field));
        // A row just added is already being edited; only a row that is merely shown has to be
        // switched to edit first.
        if (f.Q_Item->state() == db::DataSetState::Browse)
            f.Q_Item->edit();
        // recNo() serves directly as the model's row, so the value lands in the query's current
        // item.
        const QModelIndex i =
            f.cxGrid1->model()->index(f.Q_Item->recNo(), f.cxGrid1->columnOfField(field));
        // EXPECT lets the flow run on after a refused value, and the message names the field.
        EXPECT_TRUE(f.cxGrid1->model()->setData(i, v)) << field.toStdString();
    }
    QVariant scalar(const QString& sql) {
        // A query of its own, so reading a check value does not move the cursor of a query shown
        // in a form.
        db::Query q(tdb->db());
        q.sql().setText(sql);
        q.open();
        return q.eof() ? QVariant() : q.field(0).value();
    }

    // Held by pointer so that TearDown() can destroy it at a chosen moment, after LibExit().
    std::unique_ptr<TestDatabase> tdb;
    QStringList errors;
};

TEST_P(EntryFlow, NewStatementWithThreeItemsChangedAndDeleted) {
    UiScript script;
    // Declared outside the handlers because the final checks need it after the list form has been
    // deleted.
    qint64 id = 0;
    // Handlers are registered before the action that opens their dialog, since that action returns
    // only when the dialog is closed. The same holds for the nested ones below.
    script.modal(QStringLiteral("F_ExtratoBancario"), [&](QDialog& d) {
        auto* list = qobject_cast<statement::TF_ExtratoBancario*>(&d);
        ASSERT_NE(list, nullptr);
        auto* entry =
            qobject_cast<statement::TF_ExtratoBancarioDetalhe*>(list->F_ExtratoBancarioDetalhe());
        ASSERT_NE(entry, nullptr);
        list->E_ContaCorrente->setText(QStringLiteral("12345"));
        // Setting the text from code does not move the focus, so the handler for leaving the field
        // is called by hand.
        list->E_ContaCorrenteExit();
        db::Query& main = *list->MainTable;
        // Moves the list to the statement and then formats it as items|debit|credit. The move
        // matters by itself: the edit steps below call this only to make the statement the current
        // row.
        auto totals = [&] {
            EXPECT_TRUE(main.locate(QStringLiteral("ID_EXTRATO_BANCARIO"), id));
            return QStringLiteral("%1|%2|%3")
                .arg(main.fieldByName(QStringLiteral("LANCAMENTO")).asInteger())
                .arg(main.fieldByName(QStringLiteral("VALOR_DEBITO")).asFloat(), 0, 'f', 2)
                .arg(main.fieldByName(QStringLiteral("VALOR_CREDITO")).asFloat(), 0, 'f', 2);
        };

        // New statement: a bank fee, an undefined credit with its customer, a cheque.
        script.modal(QStringLiteral("F_ExtratoBancarioDetalhe"), [&](QDialog&) {
            // Read while the entry dialog is open: the list's current row already carries the new
            // statement's key.
            id = main.fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).asInteger();
            EXPECT_EQ(entry->Lbl_NumeroConta->text(), QStringLiteral("12345"));
            entry->b_Adiciona->click();
            type(*entry, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), 1);
            type(*entry, QStringLiteral("VALOR"), 12.5);
            entry->b_Adiciona->click();
            type(*entry, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), 3);
            type(*entry, QStringLiteral("VALOR"), 1500.75);
            type(*entry, QStringLiteral("CODIGO_CLIENTE"), 1);
            entry->b_Adiciona->click();
            type(*entry, QStringLiteral("CODIGO_HISTORICO_BANCARIO"), 4);
            type(*entry, QStringLiteral("DOCUMENTO"), QStringLiteral("CH123"));
            type(*entry, QStringLiteral("VALOR"), 300);
            entry->B_Grava->click();
        });
        list->B_Novo->click();
        ASSERT_GT(id, 0);
        // Three items: debits 12.50 + 300.00 = 312.50, and the one credit of 1500.75.
        EXPECT_EQ(totals(), QStringLiteral("3|312.50|1500.75"));

        // Changed: the credit becomes 1.600,00.
        script.modal(QStringLiteral("F_ExtratoBancarioDetalhe"), [&](QDialog&) {
            // Finds the credit by its history code 3, so the test does not rely on the order of
            // the items. A failed ASSERT leaves only this handler, not the test.
            ASSERT_TRUE(entry->Q_Item->locate(QStringLiteral("CODIGO_HISTORICO_BANCARIO"), 3));
            entry->b_Modifica->click();
            type(*entry, QStringLiteral("VALOR"), 1600);
            entry->B_Grava->click();
        });
        // Called for its locate(); B_Altera works on the list's current row.
        totals();
        list->B_Altera->click();
        // Only the credit moves, from 1500.75 to 1600.00; the count and the debits stay.
        EXPECT_EQ(totals(), QStringLiteral("3|312.50|1600.00"));

        // The cheque deleted.
        script.modal(QStringLiteral("F_ExtratoBancarioDetalhe"), [&](QDialog&) {
            ASSERT_TRUE(entry->Q_Item->locate(QStringLiteral("CODIGO_HISTORICO_BANCARIO"), 4));
            entry->b_Exclui->click();
            // Leaves with B_Sair and not B_Grava; the totals below expect the deletion to be
            // stored all the same.
            entry->B_Sair->click();
        });
        totals();
        list->B_Altera->click();
        // The cheque of 300.00 is gone: 312.50 - 300.00 = 12.50, with two items left.
        EXPECT_EQ(totals(), QStringLiteral("2|12.50|1600.00"));

        // The statement deleted.
        script.message(QStringLiteral("Deseja excluir registro?"), ui::Answer::Yes);
        list->B_Exclui->click();
        // Closes the list, which ends the modal loop and lets Ex_F_ExtratoBancario() return.
        d.reject();
    });
    LibraryRuntime::instance().Ex_F_ExtratoBancario(true);
    // The checks inside the handlers run only if their dialogs open, so the script itself must be
    // seen to have finished.
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                                    "ID_EXTRATO_BANCARIO = %1")
                         .arg(id))
                  .toInt(),
              0);
    // Deleting the statement from the list must take its items along.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                                    "ID_EXTRATO_BANCARIO = %1")
                         .arg(id))
                  .toInt(),
              0);
}

// A bank-237 file of two days with one history no mapping knows: the list's import button, the
// dialog, the review with its correction, the posting, and the list with the new statements.
TEST_P(EntryFlow, FileImportedThroughTheListAfterOneCorrection) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("extrato.ret"));
    {
        // The inner block closes the file, and so writes it out in full, before the import reads
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Amounts are given in cents: 1890 shows up in the list as 18.90, 45000 as 450.00 and 700
        // as 7.00. "TAXA XPTO" is the history without a mapping.
        f.write(import::test::Cnab240()
                    .move("02032020", 1890, 'D', "TARIFA BANCARIA", "0000000001")
                    .move("02032020", 45000, 'C', "DEP DINHEIRO", "0000000002")
                    .move("03032020", 700, 'D', "TAXA XPTO", "0000000003")
                    .bytes());
    }
    UiScript script;
    script.modal(QStringLiteral("F_ExtratoBancario"), [&](QDialog& d) {
        auto* list = qobject_cast<statement::TF_ExtratoBancario*>(&d);
        ASSERT_NE(list, nullptr);
        // A month without statements: the button imports (on an imported row it would undo).
        list->DT_Inicial->setDate(QDate(2020, 3, 1));
        list->DT_Final->setDate(QDate(2020, 3, 31));
        list->E_ContaCorrente->setText(QStringLiteral("12345"));
        list->E_ContaCorrenteExit();
        ASSERT_EQ(list->MainTable->recordCount(), 0);
        // The click on B_Importar runs the whole import before it returns, so the dialog, the
        // review and the closing message are all scripted ahead of it.
        script.modal(QStringLiteral("F_ExtratoBancarioImportar"), [&](QDialog& dialog) {
            auto& dlg = static_cast<import::TF_ExtratoBancarioImportar&>(dialog);
            dlg.edArquivo->setText(path);
            dlg.SpeedButton2->click();
        });
        script.modal(QStringLiteral("F_ExtratoBancarioImportacaoExtrato"), [&](QDialog& form) {
            auto& r = static_cast<import::TF_ExtratoBancarioImportacaoExtrato&>(form);
            // One tab for each day in the file.
            ASSERT_EQ(r.TabControl_Data->count(), 2);
            // Saving stays blocked while a history is unresolved, even though the first day has no
            // problem.
            EXPECT_FALSE(r.B_Grava->isEnabled());
            r.TabControl_Data->setCurrentIndex(1);
            ASSERT_EQ(r.View_Inconsistencia->rowCount(), 1);
            EXPECT_EQ(r.marker(0), QStringLiteral("E"));
            r.View_Inconsistencia->setCurrentCell(0, 0);
            // Replaces the unknown history with the one the file's first entry uses, which needed
            // no correction; btnAlterar then applies it and unlocks saving.
            r.View_Inconsistencia->item(0, 0)->setText(QStringLiteral("TARIFA BANCARIA"));
            r.btnAlterar->click();
            EXPECT_TRUE(r.B_Grava->isEnabled());
            r.B_Grava->click();
        });
        // The space at the end belongs to the expected text.
        script.message(QStringLiteral("Arquivo Importado com Sucesso! "));
        list->B_Importar->click();

        db::Query& main = *list->MainTable;
        QStringList rows;
        for (main.first(); !main.eof(); main.next())
            rows << QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(main.fieldByName(QStringLiteral("DATA_MOVIMENTO"))
                                 .asDate()
                                 .toString(QStringLiteral("dd/MM/yyyy")))
                        .arg(main.fieldByName(QStringLiteral("DESC_ORIGEM")).asString())
                        .arg(main.fieldByName(QStringLiteral("LANCAMENTO")).asInteger())
                        .arg(main.fieldByName(QStringLiteral("VALOR_DEBITO")).asFloat(), 0, 'f', 2)
                        .arg(main.fieldByName(QStringLiteral("VALOR_CREDITO")).asFloat(), 0, 'f',
                             2);
        // One statement for each day: 2 March has two items, a debit of 18.90 and a credit of
        // 450.00; 3 March has the corrected debit of 7.00.
        EXPECT_EQ(rows, QStringList({QStringLiteral("02/03/2020|Automático|2|18.90|450.00"),
                                     QStringLiteral("03/03/2020|Automático|1|7.00|0.00")}));
        d.reject();
    });
    LibraryRuntime::instance().Ex_F_ExtratoBancario(true);
    EXPECT_TRUE(script.finished()) << script.log().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Repeats both tests for each engine that testEngines() returns, with the engine's name in the
// test name in place of an index.
INSTANTIATE_TEST_SUITE_P(Engines, EntryFlow, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
