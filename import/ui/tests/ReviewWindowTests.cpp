// The review window driven from the statement list: an import through the dialog, the review
// of its days, corrections, leaving and posting, on both engines.

#include "import/tests/ImportFixture.h"
#include "import/ui/TF_ExtratoBancarioImportacaoExtrato.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/tests/StatementFixture.h"

#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace korva;
using namespace korva::import;
using korva::import::test::Cnab240;
using korva::statement::TF_ExtratoBancario;
using korva::ui::testing::UiScript;
using Review = korva::import::TF_ExtratoBancarioImportacaoExtrato;

namespace {

// Account 12345-6 (bank 237) chosen on the list; histories of a fee (debit), a deposit (credit)
// and a yield whose commitment and cost object are 0, with the mappings of bank 237: the fee and
// the deposit exact, the yield as a prefix, an exact "ESTORNO" without a credit history and an
// ignored "JUROS".
class ReviewWindow : public statement::test::StatementTest {
protected:
    void SetUp() override {
        StatementTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const char* rows[] = {
            "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO) "
            "VALUES (0, 'Nenhum', 1)",
            "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) "
            "VALUES (0, 'Nenhum', 1)",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "CODIGO_ESPECIE_MOVIMENTO) VALUES (5, 'Tarifa', 'DEB')",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "CODIGO_ESPECIE_MOVIMENTO) VALUES (6, 'Deposito', 'CRE')",
            "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
            "CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) "
            "VALUES (7, 'Rendimento', 'CRE', 0, 0)",
        };
        for (const char* sql : rows)
            exec(sql);
        map(1, "TARIFA BANCARIA", 0, {}, 5);
        map(2, "DEP DINHEIRO", 0, 6, {});
        map(3, "RENDIMENTO", 1, 7, {});
        map(4, "ESTORNO", 0, {}, 5);
        map(5, "JUROS", 0, 6, 5, 0);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        list.reset();
        StatementTest::TearDown();
    }

    void map(int id, const char* text, int form, QVariant credit, QVariant debit,
             QVariant atualiza = {}) {
        const auto orNull = [](const QVariant& v) {
            return v.isValid() ? v : QVariant(QMetaType::fromType<int>());
        };
        exec("INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO "
             "(ID_HISTORICO_CONCILIACAO_EXTRATO, CODIGO_BANCO, HISTORICO_CORRESPONDENTE, "
             "FORMA_BUSCA_HIST_BANCARIO, CODIGO_HISTORICO_BANCARIO, "
             "CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO) "
             "VALUES (:ID, 237, :T, :F, :C, :D, :A)",
             {{"ID", id},
              {"T", QString::fromUtf8(text)},
              {"F", form},
              {"C", orNull(credit)},
              {"D", orNull(debit)},
              {"A", orNull(atualiza)}});
    }

    QString write(const QByteArray& bytes) {
        path = dir.filePath("extrato.ret");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Opens the list on account 12345 and imports `path` through its dialog; `review` runs in the
    // review form, the dialog is cancelled when the review leaves it open.
    void importThrough(UiScript& script, const std::function<void(Review&)>& review,
                       const QStringList& messagesAfterReview = {}) {
        list = std::make_unique<TF_ExtratoBancario>(db());
        list->hooks.showImportDialog = [](TF_ExtratoBancario& l) {
            TF_ExtratoBancarioImportar::showFor(l);
        };
        list->show();
        QApplication::processEvents();
        list->DT_Inicial->setDate(listFrom);
        list->DT_Final->setDate(listFrom.addMonths(1).addDays(-1));
        list->E_ContaCorrente->setText("12345");
        list->E_ContaCorrenteExit();
        script.modal("F_ExtratoBancarioImportar", [&](QDialog& d) {
            dialog = static_cast<TF_ExtratoBancarioImportar*>(&d);
            movements = dialog->staging().movementsTable();
            errorsTable = dialog->staging().errorsTable();
            dialog->edArquivo->setText(path);
            dialog->SpeedButton2->click();
            if (dialog->isVisible())
                dialog->SpeedButton1->click();
        });
        script.modal("F_ExtratoBancarioImportacaoExtrato",
                     [&](QDialog& d) { review(static_cast<Review&>(d)); });
        for (const QString& m : messagesAfterReview)
            script.message(m);
        list->B_Importar->click();
        EXPECT_TRUE(script.finished()) << script.log().join('\n').toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // The grid row showing a history, or -1.
    static int rowOf(Review& r, const QString& historico) {
        for (int i = 0; i < r.View_Inconsistencia->rowCount(); ++i)
            if (r.View_Inconsistencia->item(i, 0)->text() == historico)
                return i;
        return -1;
    }
    // Types a new history into a row and saves it with "Alterar".
    static void correct(Review& r, const QString& from, const QString& to) {
        const int row = rowOf(r, from);
        ASSERT_GE(row, 0) << from.toStdString();
        r.View_Inconsistencia->setCurrentCell(row, 0);
        r.View_Inconsistencia->item(row, 0)->setText(to);
        r.btnAlterar->click();
    }
    qint64 count(const QString& sql) { return scalar(sql.toUtf8().constData()).toLongLong(); }
    qint64 staged(const QString& where = "1 = 1") {
        return count("SELECT COUNT(*) FROM " + movements + " WHERE " + where);
    }
    qint64 logged(const QString& where = "1 = 1") {
        return count("SELECT COUNT(*) FROM " + errorsTable + " WHERE " + where);
    }

    QTemporaryDir dir;
    QString path;
    QDate listFrom{2024, 3, 1}; // the month the list shows
    std::unique_ptr<TF_ExtratoBancario> list;
    TF_ExtratoBancarioImportar* dialog = nullptr; // while it is open
    QString movements, errorsTable;
};

TEST_P(ReviewWindow, ThreeDaysShowTheirTabsInAscendingOrderWithTheFileTotals) {
    write(Cnab240()
              .move("03032024", 700, 'C', "DEP DINHEIRO", "0000000003")
              .move("01032024", 1250, 'D', "TARIFA BANCARIA", "0000000001")
              .move("02032024", 5000, 'C', "DEP DINHEIRO", "0000000002")
              .move("01032024", 100000, 'C', "RENDIMENTO POUPANCA", "0000000004")
              .bytes());
    UiScript script;
    importThrough(script, [&](Review& r) {
        EXPECT_EQ(r.windowTitle(), "Importação de Extrato");
        EXPECT_EQ(r.Lbl_Conta->text(), "12345-6");
        EXPECT_EQ(r.Lbl_Banco->text(), "237");
        EXPECT_EQ(r.Lbl_Agencia->text(), "1234");
        ASSERT_EQ(r.TabControl_Data->count(), 3);
        EXPECT_EQ(r.TabControl_Data->tabText(0), "01/03/2024");
        EXPECT_EQ(r.TabControl_Data->tabText(1), "02/03/2024");
        EXPECT_EQ(r.TabControl_Data->tabText(2), "03/03/2024");
        EXPECT_EQ(r.TabControl_Data->currentIndex(), 0);
        EXPECT_EQ(r.shownDay(), QDate(2024, 3, 1));
        ASSERT_EQ(r.View_Inconsistencia->rowCount(), 2);
        EXPECT_EQ(r.View_Inconsistencia->item(0, 0)->text(), "TARIFA BANCARIA");
        EXPECT_EQ(r.View_Inconsistencia->item(0, 2)->text(), "Débito");
        EXPECT_EQ(r.View_Inconsistencia->item(0, 3)->text(), "12,50");
        EXPECT_EQ(r.View_Inconsistencia->item(1, 3)->text(), "1.000,00");
        EXPECT_EQ(r.View_Inconsistencia->item(0, 0)->background().color(), QColor(255, 255, 128));
        r.TabControl_Data->setCurrentIndex(2);
        EXPECT_EQ(r.shownDay(), QDate(2024, 3, 3));
        ASSERT_EQ(r.View_Inconsistencia->rowCount(), 1);
        EXPECT_EQ(r.View_Inconsistencia->item(0, 3)->text(), "7,00");

        EXPECT_EQ(r.QTDE_LANCAMENTO->text(), "4");
        EXPECT_EQ(r.TOTAL_DEBITO->text(), "12,50");
        EXPECT_EQ(r.TOTAL_CREDITO->text(), "1.057,00");
        // Nothing to correct: only posting is offered and the history is read-only.
        EXPECT_TRUE(r.B_Grava->isEnabled());
        EXPECT_FALSE(r.B_Inconsistencia->isEnabled());
        EXPECT_FALSE(r.btnAlterar->isEnabled());
        EXPECT_EQ(r.View_Inconsistencia->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(r.Lbl_Inconsistencia->text(), "Extrato Importado com Sucesso!");
        EXPECT_EQ(r.Lbl_Inconsistencia->palette().color(QPalette::WindowText), QColor(12, 192, 52));
        script.message("Deseja realmente sair sem gravar o extrato importado?", ui::Answer::Yes);
        r.B_Sair->click();
    });
}

// A movement is marked from the mappings first and from the log only when no usable mapping of
// its bank resolves its history (the rule of the resolved staging view).
struct MarkerCase {
    const char* historico;
    char tipo;
    const char* marker;
};

TEST_P(ReviewWindow, MarkerComesFromTheMappingsBeforeTheLog) {
    const MarkerCase cases[] = {
        {"TARIFA BANCARIA", 'D', "N"},     // exact mapping
        {"RENDIMENTO POUPANCA", 'C', "N"}, // prefix mapping
        {"ESTORNO", 'C', "N"},             // mapped, though the log names it (no credit history)
        {"XPTO", 'D', "E"},                // unmapped: the log names its history
        {"xpto minusculo", 'D', "I"},      // staged in small letters, the log has capitals
        {"JUROS", 'D', "E"}, // its exact mapping is switched off: the prefix "JUR" is not used
        {"SAQUE", 'D', "E"}, // its only mapping leads the debit to a credit kind
    };
    map(6, "JUR", 1, {}, 5);
    map(7, "SAQUE", 0, {}, 6);
    Cnab240 file;
    int document = 1;
    for (const MarkerCase& c : cases)
        file.move("05032024", 1000, c.tipo, c.historico, Cnab240::num(document++, 10).c_str());
    write(file.bytes());
    UiScript script;
    importThrough(script, [&](Review& r) {
        EXPECT_GT(logged("HISTORICO = 'ESTORNO'"), 0);
        // The text layout keeps the bank's small letters; the log holds the history in capitals.
        db().execSql("UPDATE " + movements +
                     " SET HISTORICO = 'xpto minusculo' WHERE HISTORICO = 'XPTO MINUSCULO'");
        r.AbreMovimentosDia(QDate(2024, 3, 5));
        ASSERT_EQ(r.View_Inconsistencia->rowCount(), int(std::size(cases)));
        for (const MarkerCase& c : cases) {
            const int row = rowOf(r, QString::fromUtf8(c.historico));
            ASSERT_GE(row, 0) << c.historico;
            EXPECT_EQ(r.marker(row), c.marker) << c.historico;
            const bool red = QString::fromLatin1(c.marker) != "N";
            EXPECT_EQ(r.View_Inconsistencia->item(row, 1)->foreground().color() == Qt::red, red)
                << c.historico;
        }
        r.B_Sair->click();
    });
}

TEST_P(ReviewWindow, MovementWithoutDocumentIsCorrected) {
    write(Cnab240()
              .move("05032024", 990, 'D', "XPTO", "0000000000")
              .move("05032024", 5000, 'C', "DEP DINHEIRO", "0000000002")
              .bytes());
    const auto review = [&](Review& r) {
        ASSERT_EQ(staged("NUMERO_DOCUMENTO IS NULL"), 1);
        EXPECT_EQ(r.marker(rowOf(r, "XPTO")), "E");
        EXPECT_FALSE(r.B_Grava->isEnabled());
        // Typed into the cell: Enter ends the edit and stays in the grid; "Alterar" saves.
        QApplication::setActiveWindow(&r);
        const int row = rowOf(r, "XPTO");
        r.View_Inconsistencia->setCurrentCell(row, 0);
        r.View_Inconsistencia->editItem(r.View_Inconsistencia->item(row, 0));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "TARIFA BANCARIA");
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the editor hands its text over queued
        EXPECT_EQ(r.View_Inconsistencia->item(row, 0)->text(), "TARIFA BANCARIA");
        EXPECT_TRUE(QApplication::focusWidget() == r.View_Inconsistencia ||
                    r.View_Inconsistencia->isAncestorOf(QApplication::focusWidget()));
        r.btnAlterar->click();
        EXPECT_EQ(staged("HISTORICO = 'TARIFA BANCARIA' AND NUMERO_DOCUMENTO IS NULL"), 1);
        EXPECT_EQ(logged(), 0);
        EXPECT_TRUE(r.B_Grava->isEnabled());
        EXPECT_EQ(r.marker(rowOf(r, "TARIFA BANCARIA")), "N");
        r.B_Grava->click();
    };
    UiScript script;
    importThrough(script, review, {"Arquivo Importado com Sucesso! "});
    EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE DOCUMENTO IS "
                    "NULL AND CODIGO_HISTORICO_BANCARIO = 5"),
              1);
}

// Escape in a history being typed gives the typing up; it does not leave the review.
TEST_P(ReviewWindow, EscapeInACellGivesUpTheTypingOnly) {
    write(Cnab240().move("05032024", 990, 'D', "XPTO", "0000000001").bytes());
    const auto review = [&](Review& r) {
        QApplication::setActiveWindow(&r);
        const int row = rowOf(r, "XPTO");
        r.View_Inconsistencia->setCurrentCell(row, 0);
        r.View_Inconsistencia->editItem(r.View_Inconsistencia->item(row, 0));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "TARIFA BANCARIA");
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(r.isVisible());
        EXPECT_EQ(r.View_Inconsistencia->item(row, 0)->text(), "XPTO");
        EXPECT_EQ(staged("HISTORICO = 'XPTO'"), 1);
        r.B_Sair->click();
    };
    UiScript script;
    importThrough(script, review, {});
}

TEST_P(ReviewWindow, OtherBankRowLosesItsBankProblemAtTheFirstCorrection) {
    QByteArray bytes = Cnab240()
                           .move("05032024", 990, 'D', "XPTO", "0000000001")
                           .move("05032024", 5000, 'C', "DEP DINHEIRO", "0000000002")
                           .bytes();
    // The second detail line (header, lot header, first detail before it) is of bank 341.
    const QList<QByteArray> lines = bytes.split('\n');
    const int at = int(lines[0].size() + lines[1].size() + lines[2].size() + 3);
    bytes.replace(at, 3, "341");
    write(bytes);
    UiScript script;
    importThrough(script, [&](Review& r) {
        ASSERT_EQ(staged("BANCO = 341"), 1);
        EXPECT_GT(logged("TIPO = 'B'"), 0);
        correct(r, "XPTO", "TARIFA BANCARIA");
        // The correction checks again without the bank; the row's own problems stay.
        EXPECT_EQ(logged("TIPO = 'B'"), 0);
        EXPECT_GT(logged(), 0);
        EXPECT_FALSE(r.B_Grava->isEnabled());
        EXPECT_EQ(r.marker(rowOf(r, "TARIFA BANCARIA")), "N");
        // The row of bank 341: no mapping of that bank knows its history.
        EXPECT_EQ(r.marker(rowOf(r, "DEP DINHEIRO")), "E");
        EXPECT_EQ(r.Lbl_Inconsistencia->text(),
                  "Extrato Importado com Inconsistências! Por favor verifique!");
        r.B_Sair->click();
    });
}

// Leaving without posting: the question only when posting is possible, "No" keeps the review;
// then nothing is posted and the transaction is gone. A log write commits the staged rows as the
// run goes; once the import is over, neither they nor the log outlive it.
TEST_P(ReviewWindow, LeavingRollsBackAndPostsNothing) {
    struct Case {
        const char* historico;
        bool asks;
        qint64 stagedAfter;
    } cases[] = {{"TARIFA BANCARIA", true, 0}, {"XPTO", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.historico);
        write(Cnab240()
                  .move("05032024", 990, 'D', c.historico, "0000000001")
                  .move("06032024", 5000, 'C', "DEP DINHEIRO", "0000000002")
                  .bytes());
        UiScript script;
        qint64 log = -1;
        importThrough(script, [&](Review& r) {
            EXPECT_TRUE(db().inTransaction());
            log = logged();
            if (c.asks) {
                script.message("Deseja realmente sair sem gravar o extrato importado?",
                               ui::Answer::No);
                r.B_Sair->click();
                EXPECT_TRUE(r.isVisible());
                EXPECT_TRUE(db().inTransaction());
                script.message("Deseja realmente sair sem gravar o extrato importado?",
                               ui::Answer::Yes);
            }
            r.B_Sair->click();
            EXPECT_FALSE(r.isVisible());
            EXPECT_FALSE(db().inTransaction());
        });
        EXPECT_EQ(log > 0, !c.asks);
        EXPECT_EQ(staged(), c.stagedAfter);
        EXPECT_EQ(logged(), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO"), 0);
        EXPECT_EQ(list->MainTable->recordCount(), 0);
    }
}

// Posting refused before anything is written: a statement already on a day that is not the last
// (the last one is an inconsistency already), open or reconciled.
TEST_P(ReviewWindow, PostingIsRefusedOverAnExistingStatement) {
    struct Case {
        const char* situacao;
        const char* warning;
    } cases[] = {
        {"A", "Já existe um Extrato Importado para a data 05/03/2024 nesta mesma Conta Corrente! "
              "É necessário excluí-lo\rpara conseguir importa-lo novamete! Por favor, verifique!"},
        {"C", "Processo Cancelado!\r ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) "
              "05/03/2024 conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por "
              "favor verifique!"},
    };
    listFrom = QDate(2024, 4, 1); // a month without statements: the list's button imports
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situacao);
        exec("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO");
        statement(900, QDate(2024, 3, 5), c.situacao);
        write(Cnab240()
                  .move("05032024", 990, 'D', "TARIFA BANCARIA", "0000000001")
                  .move("06032024", 5000, 'C', "DEP DINHEIRO", "0000000002")
                  .bytes());
        UiScript script;
        importThrough(script, [&](Review& r) {
            ASSERT_TRUE(r.B_Grava->isEnabled());
            script.message(QString::fromUtf8(c.warning));
            r.B_Grava->click();
            EXPECT_TRUE(r.isVisible());
            EXPECT_FALSE(r.posted());
            script.message("Deseja realmente sair sem gravar o extrato importado?",
                           ui::Answer::Yes);
            r.B_Sair->click();
        });
        EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO"), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM"), 0);
    }
}

TEST_P(ReviewWindow, TwoDaysArePostedAsTwoStatementsEachHoldingTheFile) {
    const QByteArray file = Cnab240()
                                .move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000000007")
                                .move("05032024", 250, 'D', "TARIFA BANCARIA", "0000000007")
                                .move("05032024", 123, 'C', "RENDIMENTO POUPANCA", "0000000008")
                                .move("06032024", 5000, 'C', "DEP DINHEIRO", "0000000009")
                                .bytes();
    write(file);
    UiScript script;
    const auto review = [&](Review& r) {
        EXPECT_EQ(r.QTDE_LANCAMENTO->text(), "4");
        r.B_Grava->click();
    };
    importThrough(script, review, {"Arquivo Importado com Sucesso! "});
    EXPECT_FALSE(db().inTransaction());
    db::Query statements(db());
    statements.sql().setText("SELECT ID_EXTRATO_BANCARIO, DATA_MOVIMENTO, SITUACAO, ORIGEM, "
                             "SEQUENCIAL_CONTA_CORRENTE, ARQUIVO_IMPORTADO FROM "
                             "KORVA_FIN.EXTRATO_BANCARIO ORDER BY DATA_MOVIMENTO");
    statements.open();
    ASSERT_EQ(statements.recordCount(), 2);
    const QDate days[] = {QDate(2024, 3, 5), QDate(2024, 3, 6)};
    for (const QDate& day : days) {
        EXPECT_EQ(dateOf(statements.fieldByName("DATA_MOVIMENTO")), day);
        EXPECT_EQ(statements.fieldByName("SITUACAO").asString(), "A");
        EXPECT_EQ(statements.fieldByName("ORIGEM").asString(), "A");
        EXPECT_EQ(statements.fieldByName("SEQUENCIAL_CONTA_CORRENTE").asInteger(), 1);
        EXPECT_TRUE(statements.fieldByName("ARQUIVO_IMPORTADO").value().toByteArray() == file);
        statements.next();
    }
    // The two fees of one document are one item; the yield's codes of 0 are stored as null.
    db::Query items(db());
    items.sql().setText(
        "SELECT E.DATA_MOVIMENTO, I.CODIGO_HISTORICO_BANCARIO, I.DOCUMENTO, I.VALOR, "
        "I.CODIGO_ESPECIE_MOVIMENTO, I.CODIGO_EMPENHO, I.CODIGO_OBJETO_CUSTO, I.ORIGEM "
        "FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM I JOIN KORVA_FIN.EXTRATO_BANCARIO E ON "
        "E.ID_EXTRATO_BANCARIO = I.ID_EXTRATO_BANCARIO "
        "ORDER BY E.DATA_MOVIMENTO, I.CODIGO_HISTORICO_BANCARIO");
    items.open();
    QStringList got;
    for (items.first(); !items.eof(); items.next())
        got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(ddmmyyyy(dateOf(items.field(0))), items.field(1).asString(),
                        items.field(2).asString(), items.field(3).asMoney().toString(),
                        items.field(4).asString(),
                        items.field(5).isNull() ? "null" : items.field(5).asString(),
                        items.field(6).isNull() ? "null" : items.field(6).asString(),
                        items.field(7).asString());
    EXPECT_EQ(got, QStringList({"05/03/2024|5|7|12.50|DEB|null|null|A",
                                "05/03/2024|7|8|1.23|CRE|null|null|A",
                                "06/03/2024|6|9|50.00|CRE|null|null|A"}));
    // The dialog closed with the posting and the list shows the new statements.
    EXPECT_EQ(list->MainTable->recordCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReviewWindow, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace
