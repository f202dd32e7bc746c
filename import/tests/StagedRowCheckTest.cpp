/*
 * Tests which log entries checkStagedRow writes for a single staged row, in what order and with
 * which texts, without a database. Each case starts from the same row that passes, changes a few
 * fields and lists the entries that must follow. isCleanStagedRow is held to the same answer, so
 * the yes or no and the full list cannot part unnoticed. A separate test covers how the wording
 * decides how much of the document number reaches the log.
 */
#include "import/Staging.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korva::import {
namespace {

// A null erro or solucao means that the text is not compared; a null historico is compared, and
// stands for an entry without one.
struct Logged {
    const char* tipo;
    const char* erro;
    const char* solucao;
    const char* historico; // nullptr: empty (a null in the log)
};

// A row every check passes: account 1 of bank 637, history 10 of a debit kind.
StagedRow cleanRow() {
    StagedRow r;
    r.dataLancamento = QDate(2024, 3, 5);
    r.sequencialContaCorrente = 1;
    r.banco = 637;
    r.codigoHistoricoBancario = 10;
    r.numeroDocumento = "DOC1";
    r.conta = "12345-6";
    r.agencia = "1234-5";
    r.historico = "TARIFA";
    r.tipo = "D";
    r.descTipo = "Débito";
    r.tipoEspecieMovimento = "D";
    r.descTipoEspecieMovimento = "Débito";
    return r;
}

struct RowCase {
    const char* name;
    std::function<void(StagedRow&)> change;
    std::vector<Logged> expected;
    ValidationWording wording = ValidationWording::cnab637();
    // The chosen account. cleanRow() resolves to account 1, so the default gives no account entry
    // and 2 gives one.
    qint64 chosen = 1;
};

const char* const DiffFix = "Voltar na tela principal e informar a Conta Corrente correta. ";

// One case per check of the pass, and the rows where several checks write in their order.
std::vector<RowCase> cases() {
    return {
        {"Clean", [](StagedRow&) {}, {}},
        {"NullKindEqualsEmpty",
         [](StagedRow& r) {
             // An empty kind and a null one count as equal, so no E entry is due.
             r.tipo = "";
             r.tipoEspecieMovimento = QByteArrayView();
         },
         {}},
        {"BankOf637",
         [](StagedRow& r) { r.banco = 237; },
         {{"B", "Arquivo Inválido! Código do Banco não Confere!",
           "Verificar se o banco informado no arquivo é o 637 - Sofisa. ", nullptr}}},
        {"BankOf237",
         [](StagedRow& r) { r.banco = 637; },
         {{"B", "Arquivo Inválido! Código do Banco não Confere!",
           "Verificar se o banco informado no arquivo é o 237 - Bradesco. ", nullptr}},
         ValidationWording::cnab237()},
        {"NoBankCheck",
         [](StagedRow& r) { r.banco = 1; },
         {},
         ValidationWording::forBank(QStringLiteral("341"))},
        {"OtherAccount",
         [](StagedRow&) {},
         {{"C", "A Conta Corrente informada na tela é diferente da que está no arquivo (12345-6)!",
           DiffFix, nullptr}},
         ValidationWording::cnab637(),
         2},
        {"AccountNotRegistered",
         [](StagedRow& r) { r.sequencialContaCorrente.reset(); },
         {{"C", "A Conta Corrente informada na tela é diferente da que está no arquivo (12345-6)!",
           DiffFix, nullptr},
          {"A", "Agência não configurada no Sistema!",
           "Cadastrar a Agência 1234-5 no Cadastro de Agência. ", nullptr},
          {"C", "Conta Corrente não configurada no Sistema!",
           "Cadastrar a Conta Corrente 12345-6 no Cadastro de Conta Corrente. ", nullptr}}},
        {"NoHistory",
         [](StagedRow& r) {
             // Only the H entry is due, provided the kinds still agree, so both are set to null
             // below. descTipo stays Débito, since the H text names it.
             r.codigoHistoricoBancario.reset();
             r.tipoEspecieMovimento = QByteArrayView();
             r.descTipoEspecieMovimento = QByteArrayView();
             r.tipo = QByteArrayView();
         },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Débito no Cadastro de Bancos na Guia "
           "Extrato Bancário, para o histórico TARIFA e Banco 637. ",
           nullptr}}},
        {"KindOfTheOtherDirection",
         [](StagedRow& r) {
             // The movement is a D and its history now a C, so the E text names both descriptions
             // and the code 10.
             r.tipoEspecieMovimento = "C";
             r.descTipoEspecieMovimento = "Crédito";
         },
         {{"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico TARIFA é Débito. Esta não confere "
           "com a espécie Crédito configurada no Sistema para o Histórico Correspondente 10. É "
           "necessário reconfigurar! ",
           "TARIFA"}}},
        {"NoHistoryForTheDirection",
         [](StagedRow& r) {
             // The bank follows the 237 wording of this case, else a B entry would come first.
             r.banco = 237;
             // A filled contaDebitoCredito is what calls for this entry, and its text is quoted in
             // the solution.
             r.contaDebitoCredito = "Histórico Bancário Débito";
         },
         {{"E", "Histórico Bancário de Débito não configurado no Sistema!",
           "Cadastrar o Histórico de Débito no Cadastro de Bancos na Guia Extrato Bancário para o "
           "campo Histórico Bancário Débito, para o histórico TARIFA  e Banco 237.  ",
           "TARIFA"}},
         ValidationWording::cnab237()},
        {"EveryCheckInItsOrder",
         [](StagedRow& r) {
             // Bank 1 against the wording for 637 gives B, the missing account gives C, A and C,
             // the missing history H, the kind C against D the first E, and contaDebitoCredito the
             // second: seven entries.
             r.banco = 1;
             r.sequencialContaCorrente.reset();
             r.codigoHistoricoBancario.reset();
             r.tipoEspecieMovimento = "C";
             r.descTipoEspecieMovimento = "Crédito";
             r.contaDebitoCredito = "X";
         },
         {{"B", "Arquivo Inválido! Código do Banco não Confere!", nullptr, nullptr},
          {"C", nullptr, nullptr, nullptr},
          {"A", nullptr, nullptr, nullptr},
          {"C", nullptr, nullptr, nullptr},
          {"H", nullptr, nullptr, nullptr},
          {"E", "Espécie de Movimento Inválida!", nullptr, "TARIFA"},
          {"E", nullptr, nullptr, "TARIFA"}}},
    };
}

class StagedRowCheck : public testing::TestWithParam<RowCase> {};

// Each entry as the log gets it: category, texts byte for byte where the case gives them, the
// row's day and document.
TEST_P(StagedRowCheck, WritesWhatTheRowBreaks) {
    const RowCase& c = GetParam();
    StagedRow row = cleanRow();
    c.change(row);
    const std::vector<Inconsistency> got = checkStagedRow(row, c.chosen, c.wording);
    // Fatal on a mismatch, since the loop indexes expected by the position in got.
    ASSERT_EQ(got.size(), c.expected.size());
    EXPECT_EQ(isCleanStagedRow(row, c.chosen, c.wording), got.empty());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Logged& e = c.expected[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].tipo, QString::fromUtf8(e.tipo));
        if (e.erro) {
            EXPECT_EQ(got[i].erro, QString::fromUtf8(e.erro));
        }
        if (e.solucao) {
            EXPECT_EQ(got[i].solucao, QString::fromUtf8(e.solucao));
        }
        // A null QString equals an empty one, so this does not tell the two apart.
        EXPECT_EQ(got[i].historico, e.historico ? QString::fromUtf8(e.historico) : QString());
        EXPECT_EQ(got[i].numeroDocumento, QStringLiteral("DOC1"));
        EXPECT_EQ(got[i].dataMovimento, QDate(2024, 3, 5));
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Checks, StagedRowCheck, testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The OFX import logs the first 80 characters of a document, trimmed; the others all of it.
TEST(StagedRowCheck, OfxCutsTheDocument) {
    StagedRow row = cleanRow();
    // A missing account writes entries whatever the bank, so there is a first one to read.
    row.sequencialContaCorrente.reset();
    // Two blanks and 78 x fill the first 80 characters. Cutting there drops the blanks and TAIL
    // behind them, and trimming then leaves the 78 x.
    const QByteArray longDocument = "  " + QByteArray(78, 'x') + "  TAIL";
    row.numeroDocumento = longDocument;
    const auto cut =
        checkStagedRow(row, 1, ValidationWording::forBank(QStringLiteral("341"), true));
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut[0].numeroDocumento, QString(78, QLatin1Char('x')));
    const auto whole = checkStagedRow(row, 1, ValidationWording::forBank(QStringLiteral("341")));
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole[0].numeroDocumento, QString::fromLatin1(longDocument));
}

} // namespace
} // namespace korva::import
