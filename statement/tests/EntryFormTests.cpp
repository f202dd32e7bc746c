#include "framework/TF_PesquisaGlobal5.h"
#include "library/SharedRoutines.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/testing/UiScript.h"
#include "statement/TF_ExtratoBancarioDetalhe.h"
#include "statement/tests/EntryFixture.h"

#include <QApplication>
#include <QTest>

using namespace korva;
using namespace korva::statement;
using korva::statement::test::EntryDb;
using ui::Answer;
using ui::MessageKind;
using ui::testing::UiScript;

namespace {

class EntryForm : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(GetParam());
        env.open(GetParam());
        ui::setApplicationErrorHandler(
            [this](QObject*, std::exception_ptr e) { errors << ui::exceptionText(e); });
        form = std::make_unique<TF_ExtratoBancarioDetalhe>(env.db(), *env.context);
        env.context->main.onNewRecord = [this](db::Query& q) {
            // What the list puts into a new statement.
            q.fieldByName("ID_EXTRATO_BANCARIO")
                .setValue(library::ProximoSequencial("KORVA_FIN.SQ_EXTRATO_BANCARIO"));
            q.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(1);
            q.fieldByName("NUMERO_CONTA").setValue(12345);
            q.fieldByName("NOME_CONTA").setValue("Movimento");
            q.fieldByName("SITUACAO").setValue("A");
            q.fieldByName("ORIGEM").setValue("M");
            q.fieldByName("DATA_MOVIMENTO").setValue(QDate(2026, 12, 10));
        };
    }
    void TearDown() override { ui::setApplicationErrorHandler({}); }

    db::Query& item() { return *form->Q_Item; }
    ItemGrid* grid() { return form->cxGrid1; }

    // Moves the grid's focus to a column, as the user does: the left column's checks run.
    void go(const QString& field) {
        grid()->setFocus();
        grid()->setSelectedColumn(grid()->columnOfField(field));
    }
    // Types a value into a cell of the current item.
    bool type(const QString& field, const QVariant& value) {
        go(field);
        if (item().state() == db::DataSetState::Browse)
            item().edit();
        const QModelIndex i = grid()->model()->index(item().recNo(), grid()->columnOfField(field));
        return grid()->model()->setData(i, value);
    }
    int items(qint64 extrato) {
        return env
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                                   "ID_EXTRATO_BANCARIO = %1")
                        .arg(extrato))
            .toInt();
    }
    void expectNoErrors() { EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString(); }

    EntryDb env;
    std::unique_ptr<TF_ExtratoBancarioDetalhe> form;
    QStringList errors;
};

const QStringList editableOnStart = {
    "CODIGO_HISTORICO_BANCARIO", "DOCUMENTO", "CODIGO_ESPECIE_MOVIMENTO", "VALOR", "CODIGO_EMPENHO",
    "CODIGO_OBJETO_CUSTO"};

TEST_P(EntryForm, AStatementWithoutItemsOpensWithItsColumnsEditable) {
    for (const bool unified : {false, true}) {
        env.setUnified(unified);
        env.context->openOn(1);
        UiScript script;
        script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
            EXPECT_EQ(form->windowTitle(), "Detalhes Lançamento de Extrato Bancário");
            EXPECT_TRUE(item().isActive());
            EXPECT_EQ(item().recordCount(), 0);
            for (const QString& f : editableOnStart)
                EXPECT_FALSE(form->columnReadOnly(f)) << f.toStdString();
            EXPECT_TRUE(form->columnReadOnly("DESCRICAO"));
            EXPECT_EQ(form->columnCaption("CODIGO_EMPENHO"),
                      unified ? "Conta Contábil" : "Empenho");
            EXPECT_EQ(form->columnCaption("CODIGO_OBJETO_CUSTO"), "Obj. Custo");
            EXPECT_EQ(form->Lbl_NumeroConta->text(), "12345");
            EXPECT_EQ(form->Lbl_NomeBanco->text(), "Bradesco");
            EXPECT_FALSE(form->DBRadioGroup1->isEnabled());
            EXPECT_EQ(form->DBRadioGroup1->value().toString(), "A");
            // An existing statement keeps its date.
            EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
            EXPECT_TRUE(form->b_Adiciona->isEnabled());
            EXPECT_TRUE(form->Exclui1->isEnabled());
            form->B_Sair->click();
        });
        form->AlteraRegistro(env.context->main);
        // Every close leaves history, document and amount read-only.
        EXPECT_TRUE(form->columnReadOnly("CODIGO_HISTORICO_BANCARIO"));
        EXPECT_TRUE(form->columnReadOnly("VALOR"));
    }
    expectNoErrors();
}

TEST_P(EntryForm, AReconciledStatementIsOnlyShown) {
    env.addItem(21, 2, 1, "TAR");
    env.context->openOn(2);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_EQ(item().recordCount(), 1);
        for (QWidget* b : {form->b_Adiciona, form->b_Modifica, form->b_Exclui})
            EXPECT_FALSE(b->isEnabled());
        for (QAction* a : {form->Adiciona1, form->Modifica1, form->Exclui1})
            EXPECT_FALSE(a->isEnabled());
        EXPECT_FALSE(form->B_Grava->isEnabled());
        EXPECT_EQ(form->DBRadioGroup1->value().toString(), "C");
        form->B_Sair->click();
    });
    form->ConsultaRegistro(env.context->main);
    EXPECT_TRUE(form->B_Grava->isEnabled());
    expectNoErrors();
}

TEST_P(EntryForm, ImportedItemsOfALockingCompanyKeepTheirHistory) {
    env.addItem(31, 3, 1, "TAR", "NULL", "NULL", "'A'");
    env.context->bloquear = 1;
    env.context->openOn(3);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        EXPECT_TRUE(form->columnReadOnly("CODIGO_HISTORICO_BANCARIO"));
        EXPECT_TRUE(form->columnReadOnly("DESCRICAO"));
        EXPECT_TRUE(form->columnReadOnly("VALOR"));
        EXPECT_FALSE(form->b_Adiciona->isEnabled());
        EXPECT_FALSE(form->Adiciona1->isEnabled());
        EXPECT_FALSE(form->b_Exclui->isEnabled());
        EXPECT_FALSE(form->Exclui1->isEnabled());
        EXPECT_TRUE(form->b_Modifica->isEnabled());
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
}

TEST_P(EntryForm, AppendingFromTheGridWaitsForAnItemAction) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Down);
        EXPECT_EQ(item().recordCount(), 1);
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        // Once an item action ran, Down on the last row appends.
        item().setTag(1);
        QTest::keyClick(grid(), Qt::Key_Down);
        EXPECT_EQ(item().recordCount(), 2);
        EXPECT_EQ(item().state(), db::DataSetState::Insert);
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "CODIGO_HISTORICO_BANCARIO");
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    EXPECT_EQ(items(1), 1);
    expectNoErrors();
}

// Escape gives up the item being changed (cell closed or not) and the date being typed; it never
// closes the form, which closes through "&Sair".
TEST_P(EntryForm, EscapeGivesUpTheEditInProgressAndNeverClosesTheForm) {
    env.addItem(11, 1, 1, "TAR");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(type("DOCUMENTO", "9999"));
        EXPECT_EQ(item().state(), db::DataSetState::Edit);
        QTest::keyClick(grid(), Qt::Key_Escape);
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        EXPECT_EQ(item().fieldByName("DOCUMENTO").asString(), "DOC");
        // Nothing left to give up: the key reaches the form, which stays open.
        QTest::keyClick(grid(), Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());

        ui::DbDateEdit* date = form->DBDateEdit1;
        const QDate stored = env.context->main.fieldByName("DATA_MOVIMENTO").asDate();
        date->setFocus();
        date->setDate(stored.addDays(3));
        QTest::keyClick(date, Qt::Key_Escape);
        EXPECT_EQ(date->date(), stored);
        QTest::keyClick(date, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    EXPECT_EQ(env.scalar(QStringLiteral("SELECT DOCUMENTO FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                        "WHERE ID_EXTRATO_BANCARIO_ITEM = 11"))
                  .toString(),
              "DOC");
    expectNoErrors();
}

// A new statement: three items of different kinds, saved; one changed; one deleted; the
// statement deleted.
TEST_P(EntryForm, EnterChangeAndDeleteAStatement) {
    env.context->main.open();
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        EXPECT_FALSE(form->DBDateEdit1->isReadOnly());
        // A bank fee chosen in the history search (F3, "Contendo" on the description).
        form->b_Adiciona->click();
        ASSERT_EQ(item().state(), db::DataSetState::Insert);
        EXPECT_EQ(item().fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 4);
        script.modal("F_PesquisaGlobal5", [&](QDialog&) {
            const auto& w = form->F_PesquisaGlobal5->widgets();
            EXPECT_EQ(w.ComboBox1->currentText(), "Descrição");
            EXPECT_EQ(w.ComboBox2->currentText(), "Contendo");
            w.Word_Search->setText("tarifa");
            w.searchButton->click(); // one row: taken at once
        });
        QTest::keyClick(grid(), Qt::Key_F3);
        EXPECT_EQ(item().fieldByName("CODIGO_HISTORICO_BANCARIO").asInteger(), 1);
        EXPECT_EQ(item().fieldByName("DESCRICAO").asString(), "Tarifa");
        EXPECT_EQ(item().fieldByName("CODIGO_ESPECIE_MOVIMENTO").asString(), "TAR");
        EXPECT_EQ(item().fieldByName("DOCUMENTO").asString(), ".");
        EXPECT_EQ(item().fieldByName("CODIGO_EMPENHO").asInteger(), 3101);
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "DOCUMENTO");
        EXPECT_TRUE(type("VALOR", 12.5));

        // An undefined credit with its customer.
        form->b_Adiciona->click();
        EXPECT_EQ(items(4), 1); // the first item was stored when the second began
        EXPECT_TRUE(form->DBDateEdit1->isReadOnly());
        type("CODIGO_HISTORICO_BANCARIO", 3);
        go("DOCUMENTO");
        EXPECT_EQ(item().fieldByName("CODIGO_ESPECIE_MOVIMENTO").asString(), "CRE");
        type("VALOR", "1500,75");
        type("CODIGO_CLIENTE", 1);
        // A cheque, typed.
        form->Adiciona1->trigger();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("DOCUMENTO", "CH123");
        type("VALOR", 300);
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->NovoRegistro(env.context->main);
    expectNoErrors();
    ASSERT_EQ(items(4), 3);
    EXPECT_EQ(env.scalar("SELECT SUM(VALOR) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO = 4")
                  .toDouble(),
              1813.25);
    EXPECT_EQ(env.scalar("SELECT CODIGO_CLIENTE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "CODIGO_HISTORICO_BANCARIO = 3")
                  .toInt(),
              1);
    EXPECT_EQ(env.scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO = 4 AND CODIGO_ESPECIE_MOVIMENTO IN ('TAR', 'CRE', "
                         "'DEB')")
                  .toInt(),
              3);

    // Changed: the credit becomes 1.600,00.
    env.context->openOn(4);
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        ASSERT_EQ(item().recordCount(), 3);
        item().moveTo(1);
        form->b_Modifica->click();
        EXPECT_EQ(item().state(), db::DataSetState::Edit);
        type("VALOR", 1600);
        form->B_Grava->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "CODIGO_HISTORICO_BANCARIO = 3")
                  .toDouble(),
              1600.0);

    // An item deleted, without a question.
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        item().last();
        form->b_Exclui->click();
        EXPECT_EQ(item().recordCount(), 2);
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(4), 2);

    // The statement deleted, with its items.
    script.message("Deseja excluir registro?", Answer::Yes);
    form->ExcluiRegistro(env.context->main, true, 0);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO WHERE "
                         "ID_EXTRATO_BANCARIO = 4")
                  .toInt(),
              0);
    EXPECT_EQ(items(4), 0);
}

// "&Novo" stores the statement and its item, then prepares the next statement as a first
// showing does: its items can be entered at once.
TEST_P(EntryForm, NewKeepsTheNextStatementReadyForItems) {
    env.context->main.open();
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("VALOR", 5);
        form->B_Novo->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(items(4), 1);
        EXPECT_EQ(env.context->main.state(), db::DataSetState::Insert);
        EXPECT_EQ(env.context->main.fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 5);
        EXPECT_EQ(item().recordCount(), 0);
        EXPECT_FALSE(form->DBDateEdit1->isReadOnly());
        for (const QString& f : editableOnStart)
            EXPECT_FALSE(form->columnReadOnly(f)) << f.toStdString();
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        type("VALOR", 6);
        form->B_Grava->click();
    });
    form->NovoRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(4), 1);
    EXPECT_EQ(items(5), 1);
}

TEST_P(EntryForm, SavingDropsABlankAppendedRow) {
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        form->b_Adiciona->click();
        EXPECT_EQ(item().recordCount(), 1);
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(1), 0);
}

TEST_P(EntryForm, BadInputKeepsTheRowForCorrection) {
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog& d) {
        form->b_Adiciona->click();
        type("CODIGO_HISTORICO_BANCARIO", 4);
        // Letters in the amount.
        script.message("Valor inválido. !", Answer::Ok, MessageKind::Error);
        EXPECT_FALSE(type("VALOR", "12,a"));
        EXPECT_TRUE(item().fieldByName("VALOR").isNull());
        // A history that does not exist.
        script.message("Histórico Bancário inexistente !", Answer::Ok, MessageKind::Error);
        type("CODIGO_HISTORICO_BANCARIO", 99);
        go("DOCUMENTO");
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "CODIGO_HISTORICO_BANCARIO");
        type("CODIGO_HISTORICO_BANCARIO", 4);
        // Saving without an amount: the form stays with the item in insert.
        script.message("Valor inválido. !", Answer::Ok, MessageKind::Error);
        form->B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(item().state(), db::DataSetState::Insert);
        EXPECT_EQ(grid()->fieldNameAt(grid()->selectedColumn()), "VALOR");
        EXPECT_EQ(items(1), 0);
        // An amount with a third decimal is refused too.
        type("VALOR", "10,005");
        script.message("Valor inválido. !", Answer::Ok, MessageKind::Error);
        form->B_Grava->click();
        EXPECT_TRUE(d.isVisible());
        type("VALOR", "10,05");
        form->B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(items(1), 1);
    EXPECT_EQ(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM").toDouble(), 10.05);
}

TEST_P(EntryForm, ItemButtonsTellWhyTheyStop) {
    env.addItem(31, 3, 2, "TAR", "NULL", "NULL", "'A'"); // history 2 is a DEB history
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        script.message("Não existe nenhum registro para ser excluído!", Answer::Ok,
                       MessageKind::Warning);
        form->b_Exclui->click();
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    env.context->openOn(3);
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        script.message("Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o "
                       "mesmo tipo de Espécie do Histórico anterior. Verifique!",
                       Answer::Ok, MessageKind::Error);
        form->b_Modifica->click();
        EXPECT_EQ(item().state(), db::DataSetState::Browse);
        form->B_Sair->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
}

TEST_P(EntryForm, LookupsOfferTheirRowsAndCancelChangesNothing) {
    env.addItem(11, 1, 1, "TAR", "3101", "1");
    env.addItem(12, 1, 3, "CRE");
    env.context->openOn(1);
    UiScript script;
    script.modal("F_ExtratoBancarioDetalhe", [&](QDialog&) {
        form->b_Modifica->click();
        // Cost objects of commitment 3101: the inactive one is not offered.
        script.modal("F_PesquisaGlobal5", [&](QDialog& s) {
            EXPECT_EQ(form->F_PesquisaGlobal5->Query->recordCount(), 1);
            s.reject();
        });
        form->lookup("CODIGO_OBJETO_CUSTO");
        EXPECT_EQ(item().fieldByName("CODIGO_OBJETO_CUSTO").asInteger(), 1);
        // A history that takes no customer: its column is read-only and offers nothing.
        form->lookup("CODIGO_CLIENTE");
        // The undefined credit takes one, from the customers' search by name.
        item().post();
        item().next();
        form->b_Modifica->click();
        form->AjustaColunasItem();
        ASSERT_FALSE(form->columnReadOnly("CODIGO_CLIENTE"));
        script.modal("F_PesquisaGlobal5", [&](QDialog&) {
            const auto& w = form->F_PesquisaGlobal5->widgets();
            EXPECT_EQ(w.ComboBox1->currentText(), "Razão Social");
            EXPECT_EQ(w.ComboBox2->currentText(), "Iniciado");
            w.B_OK->click();
        });
        form->lookup("CODIGO_CLIENTE");
        EXPECT_EQ(item().fieldByName("CODIGO_CLIENTE").asInteger(), 1);
        form->B_Grava->click();
    });
    form->AlteraRegistro(env.context->main);
    expectNoErrors();
    EXPECT_EQ(env.scalar("SELECT CODIGO_CLIENTE FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                         "ID_EXTRATO_BANCARIO_ITEM = 12")
                  .toInt(),
              1);
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryForm, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
