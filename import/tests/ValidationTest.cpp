/*
 * Runs whole imports against a database, once per engine, and compares the log they leave with the
 * exact texts. Each case builds a small CNAB file in memory, may insert extra rows first, sends
 * the file through ImportRun and reads the entries back from the staging. The cases share one
 * database, so each clears the statements before it starts and rolls back an open transaction when
 * it ends. A second test imports 10345 movements to show that a long log keeps its order and stays
 * after a rollback.
 */
#include "import/tests/ImportFixture.h"

#include <algorithm>
#include <functional>

namespace korva::import::test {

namespace {

// erro and solucao must be given in every entry: they are compared as plain pointers with a
// std::string, which a null pointer does not allow.
struct Logged {
    const char* tipo;
    const char* erro;
    const char* solucao;
    const char* historico; // nullptr: null
};

// One import: the file's movements and bank, the layout it is read with, the chosen account and
// the log it must leave. layout and bank are separate so that a file can be read with the layout
// of another bank, which is how the B entries arise.
struct ValidationCase {
    const char* name;
    ImportLayout layout;
    // Adds the movements through move(): day as ddMMyyyy, amount, D or C, history, then optionally
    // the document and the account number.
    std::function<void(Cnab240&)> moves;
    std::vector<Logged> expected;
    // The file's account 12345-6 resolves to 1 under bank 237; another number here gives the C
    // entry about the account chosen on screen.
    double chosenAccount = 1;
    // The bank code written into the file, not the one the layout expects.
    int bank = 237;
    // SQL run before the import, for the mappings or statements that this case needs.
    const char* setup = nullptr;
};

const char* DiffFix = "Voltar na tela principal e informar a Conta Corrente correta. ";

// The texts keep their odd blanks, because the comparison is byte for byte. When no history is
// found, its kind and code are empty, which leaves two blanks in "espécie  configurada" and one
// before the full stop in "Correspondente .". The last E text ends in two blanks for bank 237 and
// in one for 637, and 237 also has two before "e Banco".
std::vector<ValidationCase> cases() {
    // How a history is found shows in the number of entries. Without one, H and E are due, as for
    // PIX RECEBIDO. ESTORNO leads to history 13, whose kind gives no direction, so E stands alone.
    // An exact mapping that lacks the movement's direction adds a second E, as for a credit TARIFA
    // BANCARIA; the prefix mapping behind RENDIMENTO POUPANCA does not. SAQUE is mapped to history
    // 3, but that is of a credit kind and the movement a debit, so it counts as not found.
    return {
        {"ExactMappingIsClean",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA"); },
         {}},
        {"PrefixMappingIsClean",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA PACOTE MENSAL"); },
         {}},
        {"ExactMappingWinsOverPrefix",
         ImportLayout::Cnab237,
         [](Cnab240& f) {
             // "TED" as a prefix would lead the credit to a history without kind.
             f.move("05032024", 5000, 'C', "TED RECEBIDA");
             // Both directions go in one file: neither the credit above nor this debit may leave
             // an entry.
             f.move("05032024", 700, 'D', "TED ENVIADA");
         },
         {}},
        {"FileOfBank237ReadAs637",
         ImportLayout::Cnab637,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA"); },
         {{"B", "Arquivo Inválido! Código do Banco não Confere!",
           "Verificar se o banco informado no arquivo é o 637 - Sofisa. ", nullptr}}},
        {"FileOfAnotherBankReadAs237",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA"); },
         {{"B", "Arquivo Inválido! Código do Banco não Confere!",
           "Verificar se o banco informado no arquivo é o 237 - Bradesco. ", nullptr},
          {"C", "A Conta Corrente informada na tela é diferente da que está no arquivo (12345-6)!",
           DiffFix, nullptr},
          {"A", "Agência não configurada no Sistema!",
           "Cadastrar a Agência 1234-5 no Cadastro de Agência. ", nullptr},
          {"C", "Conta Corrente não configurada no Sistema!",
           "Cadastrar a Conta Corrente 12345-6 no Cadastro de Conta Corrente. ", nullptr}},
         1,
         637},
        {"AccountDiffersFromTheChosenOne",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA"); },
         {{"C", "A Conta Corrente informada na tela é diferente da que está no arquivo (12345-6)!",
           DiffFix, nullptr}},
         2},
        {"AgencyRegisteredAccountNot",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TARIFA BANCARIA", "0000012345", 99999); },
         {{"C", "A Conta Corrente informada na tela é diferente da que está no arquivo (99999-6)!",
           DiffFix, nullptr},
          {"A", "Agência não configurada no Sistema!",
           "Cadastrar a Agência 1234-5 no Cadastro de Agência. ", nullptr},
          {"C", "Conta Corrente não configurada no Sistema!",
           "Cadastrar a Conta Corrente 99999-6 no Cadastro de Conta Corrente. ", nullptr}}},
        {"HistoryNotMapped",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'C', "PIX RECEBIDO"); },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Crédito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico PIX RECEBIDO e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico PIX RECEBIDO é Crédito. Esta não "
           "confere com a espécie  configurada no Sistema para o Histórico Correspondente . É "
           "necessário reconfigurar! ",
           "PIX RECEBIDO"}}},
        {"GenericLayoutWordsTheChosenBank",
         ImportLayout::Cnab,
         [](Cnab240& f) { f.move("05032024", 1000, 'C', "PIX RECEBIDO"); },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Crédito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico RECEBIDO e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico RECEBIDO é Crédito. Esta não "
           "confere com a espécie  configurada no Sistema para o Histórico Correspondente . É "
           "necessário reconfigurar! ",
           "RECEBIDO"}}},
        {"KindWithoutDirection",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'C', "ESTORNO"); },
         {{"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico ESTORNO é Crédito. Esta não "
           "confere com a espécie  configurada no Sistema para o Histórico Correspondente 13. É "
           "necessário reconfigurar! ",
           "ESTORNO"}}},
        {"ExactMappingWithoutHistoryForTheDirection",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'C', "TARIFA BANCARIA"); },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Crédito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico TARIFA BANCARIA e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico TARIFA BANCARIA é Crédito. Esta "
           "não confere com a espécie  configurada no Sistema para o Histórico Correspondente . "
           "É necessário reconfigurar! ",
           "TARIFA BANCARIA"},
          {"E", "Histórico Bancário de Crédito não configurado no Sistema!",
           "Cadastrar o Histórico de Crédito no Cadastro de Bancos na Guia Extrato Bancário para "
           "o campo Histórico Bancário Crédito, para o histórico TARIFA BANCARIA  e Banco 237.  ",
           "TARIFA BANCARIA"}}},
        {"Bank637WordsItsOwnSuffixes",
         ImportLayout::Cnab637,
         [](Cnab240& f) { f.move("05032024", 1000, 'C', "TARIFA BANCARIA"); },
         {{"C", "A Conta Corrente informada na tela é diferente da que está no arquivo (12345-6)!",
           DiffFix, nullptr},
          {"A", "Agência não configurada no Sistema!",
           "Cadastrar a Agência 1234-5 no Cadastro de Agência. ", nullptr},
          {"C", "Conta Corrente não configurada no Sistema!",
           "Cadastrar a Conta Corrente 12345-6 no Cadastro de Conta Corrente. ", nullptr},
          {"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Crédito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico TARIFA BANCARIA e Banco 637. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico TARIFA BANCARIA é Crédito. Esta "
           "não confere com a espécie  configurada no Sistema para o Histórico Correspondente . "
           "É necessário reconfigurar! ",
           "TARIFA BANCARIA"},
          {"E", "Histórico Bancário de Crédito não configurado no Sistema!",
           "Cadastrar o Histórico de Crédito no Cadastro de Bancos na Guia Extrato Bancário para "
           "o campo Histórico Bancário Crédito, para o histórico TARIFA BANCARIA e Banco 637. ",
           "TARIFA BANCARIA"}},
         1,
         637},
        {"PrefixMappingWithoutHistoryForTheDirection",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'C', "RENDIMENTO POUPANCA"); },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Crédito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico RENDIMENTO POUPANCA e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico RENDIMENTO POUPANCA é Crédito. "
           "Esta não confere com a espécie  configurada no Sistema para o Histórico "
           "Correspondente . É necessário reconfigurar! ",
           "RENDIMENTO POUPANCA"}}},
        {"MappingNotForStatementsIsIgnored",
         ImportLayout::Cnab237,
         [](Cnab240& f) {
             f.move("05032024", 1000, 'D', "JUROS");
             // No entry is expected for the longer text: the two in the list both name JUROS.
             f.move("05032024", 1000, 'D', "JUROS NOVOS");
         },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Débito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico JUROS e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico JUROS é Débito. Esta não confere "
           "com a espécie  configurada no Sistema para o Histórico Correspondente . É necessário "
           "reconfigurar! ",
           "JUROS"}}},
        {"OppositeKindOnlyIsUnresolved",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "SAQUE"); },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Débito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico SAQUE e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico SAQUE é Débito. Esta não confere "
           "com a espécie  configurada no Sistema para o Histórico Correspondente . É necessário "
           "reconfigurar! ",
           "SAQUE"}},
         1,
         237,
         "INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTORICO_CONCILIACAO_EXTRATO,"
         " CODIGO_BANCO, HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO,"
         " CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB) VALUES (40, 237, 'SAQUE', 0,"
         " NULL, 3)"},
        {"LongestUsablePrefixResolves",
         ImportLayout::Cnab237,
         // "TED" leads a debit to history 1, "TED ENVIADA DOC" would lead it to a credit kind.
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "TED ENVIADA DOC 123"); },
         {},
         1,
         237,
         "INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTORICO_CONCILIACAO_EXTRATO,"
         " CODIGO_BANCO, HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO,"
         " CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB) VALUES (41, 237,"
         " 'TED ENVIADA DOC', 1, NULL, 3)"},
        {"EmptyPrefixMatchesNothing",
         ImportLayout::Cnab237,
         [](Cnab240& f) { f.move("05032024", 1000, 'D', "QUALQUER COISA"); },
         {{"H", "Histórico Bancário não configurado no Sistema!",
           "Cadastrar o Histórico Bancário Correspondente de Débito no Cadastro de Bancos na "
           "Guia Extrato Bancário, para o histórico QUALQUER COISA e Banco 237. ",
           nullptr},
          {"E", "Espécie de Movimento Inválida!",
           "A Espécie de Movimento encontrada para o histórico QUALQUER COISA é Débito. Esta não "
           "confere com a espécie  configurada no Sistema para o Histórico Correspondente . É "
           "necessário reconfigurar! ",
           "QUALQUER COISA"}},
         1,
         237,
         "INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTORICO_CONCILIACAO_EXTRATO,"
         " CODIGO_BANCO, HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO,"
         " CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB) VALUES (42, 237, '', 1, 1,"
         " 1)"},
        {"StatementExistsOnTheLastDay",
         ImportLayout::Cnab237,
         [](Cnab240& f) {
             // The setup gives account 1 a statement on 06/03/2024; this first day is free.
             f.move("05032024", 1000, 'D', "TARIFA BANCARIA");
             // The last day of the file is the one that meets the statement, so the single entry
             // names 06/03/2024.
             f.move("06032024", 1000, 'D', "TARIFA BANCARIA", "0000000077");
         },
         {{"C", "Já Existe Extrato Bancário para essa Data e Conta!",
           "Excluir o Extrato existente para a data 06/03/2024 e Conta 12345-6.", nullptr}},
         1,
         237,
         "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
         "DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES (50, 1, '2024-03-06', 'A', 'M')"},
        {"StatementOnAnEarlierDayIsLeftToPosting",
         ImportLayout::Cnab237,
         [](Cnab240& f) {
             // Here the statement is on the first of the two days. The last one, 06/03/2024, is
             // free, so the log stays empty.
             f.move("05032024", 1000, 'D', "TARIFA BANCARIA");
             f.move("06032024", 1000, 'D', "TARIFA BANCARIA");
         },
         {},
         1,
         237,
         "INSERT INTO KORVA_FIN.EXTRATO_BANCARIO (ID_EXTRATO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
         "DATA_MOVIMENTO, SITUACAO, ORIGEM) VALUES (50, 1, '2024-03-05', 'A', 'M')"},
    };
}

} // namespace

// Every case on one database per engine; each run empties the staging of the previous one.
TEST_P(ImportDb, ValidationChecksLogTheirExactTexts) {
    for (const ValidationCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // Two setups insert a statement numbered 50. Without this delete, the one for 06/03/2024
        // could still be there when the last case expects an empty log.
        exec(QStringLiteral("DELETE FROM KORVA_FIN.EXTRATO_BANCARIO"));
        // Runs after the delete, which would otherwise take the inserted statement away again.
        // Mappings inserted here are not deleted above, so a new one should take an ID other than
        // 40, 41 and 42.
        if (c.setup)
            exec(QString::fromUtf8(c.setup));
        Cnab240 cnab(c.bank);
        c.moves(cnab);
        ImportRequest r;
        r.layout = c.layout;
        r.path = file(cnab.bytes());
        r.account = account();
        r.account.sequencialContaCorrente = c.chosenAccount;
        const ImportOutcome outcome = ImportRun(*session).run(r);
        // Faulty rows do not fail a run: the cases with entries must be staged as well.
        EXPECT_TRUE(outcome.staged) << outcome.message.toStdString();
        // Every case runs, whatever an earlier one found.
        const std::vector<Inconsistency> log = staging->inconsistencies();
        // Not fatal, so that the remaining cases still run; the loop therefore stops at the
        // shorter of the two lists.
        EXPECT_EQ(log.size(), c.expected.size());
        for (std::size_t i = 0; i < std::min(log.size(), c.expected.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(log[i].tipo.toStdString(), c.expected[i].tipo);
            EXPECT_EQ(log[i].erro.toStdString(), c.expected[i].erro);
            EXPECT_EQ(log[i].solucao.toStdString(), c.expected[i].solucao);
            // A null history reads as an empty string after toStdString(), hence the empty
            // default.
            EXPECT_EQ(log[i].historico.toStdString(),
                      c.expected[i].historico ? c.expected[i].historico : "");
            // The day differs between cases, so it is only required to be a valid one.
            EXPECT_TRUE(log[i].dataMovimento.isValid());
        }
        // A case can end with a transaction still open; closing it here keeps its uncommitted work
        // away from the next case.
        if (db().inTransaction())
            db().rollback();
    }
}

// A file logged row by row is written in batches, in its order, and the log outlives a rollback
// of the import as each of its rows did when each committed on its own.
TEST_P(ImportDb, ALongLogIsWholeInOrderAndSurvivesTheRollback) {
    const int movements = 10345; // more than one commit's worth, and a partial statement
    Cnab240 cnab(237);
    // Documents run from 0000000001 to 0000010345 and mark each movement with its place. The
    // string behind c_str() lives until the end of the statement, so it holds for the whole call.
    for (int i = 0; i < movements; ++i)
        cnab.move("05032024", 100 + i, 'D', "TARIFA BANCARIA", Cnab240::num(i + 1, 10).c_str());
    ImportRequest r;
    r.layout = ImportLayout::Cnab237;
    r.path = file(cnab.bytes());
    r.account = account();
    r.account.sequencialContaCorrente = 77; // not the file's account: every movement is logged
    ASSERT_TRUE(ImportRun(*session).run(r).staged);
    const std::vector<Inconsistency> log = staging->inconsistencies();
    ASSERT_GE(log.size(), std::size_t(movements));
    // Drops whatever the import has not committed, so only a log committed by now can be read
    // again below.
    if (db().inTransaction())
        db().rollback();
    const std::vector<Inconsistency> after = staging->inconsistencies();
    ASSERT_EQ(after.size(), log.size());
    QStringList documents;
    // Keeps one number per run of equal documents, so several entries of a movement count once. A
    // document that came back later, out of order, would be added again and make the list too
    // long. Entries without a document are passed over.
    for (const Inconsistency& i : after)
        if (!i.numeroDocumento.isEmpty() &&
            (documents.isEmpty() || documents.back() != i.numeroDocumento))
            documents << i.numeroDocumento;
    ASSERT_EQ(documents.size(), movements);
    // toInt() drops the leading zeros: position 0 holds 0000000001 and must give 1, position 10344
    // must give 10345.
    for (int i = 0; i < movements; ++i)
        ASSERT_EQ(documents[i].toInt(), i + 1) << i;
}

// The two tests above run once for each engine that testEngines() returns, with the engine's name
// in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, ImportDb, ::testing::ValuesIn(korva::testing::testEngines()),
                         [](const auto& info) { return korva::testing::engineName(info.param); });

} // namespace korva::import::test
