/*
 * Runs the rules for bank statement items against a database, with every suite repeated on each
 * engine that testEngines() returns. A suite is a table of cases: the shared fixture fills the
 * database and opens an item, the case's callback changes some fields, one rule method runs, and
 * its result and the item's fields are compared with the row. The query, the rules and the entry
 * context are shared state, so the statement is opened in the context before the query loads its
 * items. The query's tag is the insert guard: 1 lets an item be inserted, and several rules set
 * it. The last suites read the lookup queries and the stored rows directly.
 */
#include "statement/ExtratoItemRules.h"
#include "statement/ExtratoItemSql.h"
#include "statement/tests/EntryFixture.h"

#include <functional>
#include <tuple>

using namespace korva;
using namespace korva::statement;
using korva::statement::test::EntryDb;
using ui::MessageKind;

namespace {

using Edit = std::function<void(db::Query&)>;
using Expect = std::function<void(db::Query&, EntryDb&)>;

// What a table row expects of a check: no message, or this message, kind and focus.
struct Outcome {
    // Empty braces in a row end up here, and the empty message tells expectOutcome() that the
    // check has to pass.
    Outcome() = default;
    Outcome(const QString& m, MessageKind k = MessageKind::Error, const QString& f = {})
        : message(m), kind(k), focus(f) {}
    // Lets a row give a bare literal; the kind then stays Error and the focus empty, which is also
    // compared.
    Outcome(const char* m) : message(QString::fromUtf8(m)) {}
    QString message;
    MessageKind kind = MessageKind::Error;
    QString focus;
};

// Taking a QVariant lets a case clear a field as well: an empty QVariant() stores null.
void set(db::Query& q, const QString& field, const QVariant& value) {
    q.fieldByName(field).setValue(value);
}

// An item query and its rules on a fresh database, with these items:
//  11 and 12 on open statement 1 (history 1 with 3101/1, and undefined-credit history 3),
//  21 on reconciled statement 2, 31 imported on statement 3.
template <typename Case>
class ItemRulesTest : public ::testing::TestWithParam<std::tuple<db::Engine, Case>> {
protected:
    // The query has to exist before the rules, which are built on it and on the context. Items are
    // added before any test opens the query, so the rows it loads already contain them.
    void SetUp() override {
        KORVA_REQUIRE_ENGINE(engine());
        env.open(engine());
        env.addItem(11, 1, 1, "TAR", "3101", "1");
        env.addItem(12, 1, 3, "CRE");
        env.addItem(21, 2, 1, "TAR");
        // Origin 'A' is what makes this item count as imported in the cases below; the others have
        // no origin given and behave as manual ones.
        env.addItem(31, 3, 1, "TAR", "NULL", "NULL", "'A'");
        item = std::make_unique<db::Query>(env.db());
        item->sql().setLines(sql::itemRows());
        // With cached updates a post only keeps the change in the query. The statements from
        // itemUpdates() run later, at applyUpdates(), as ItemStatements does; the tests of single
        // checks store nothing.
        item->setCachedUpdates(true);
        item->setUpdateObject(sql::itemUpdates(env.db()));
        rules = std::make_unique<ExtratoItemRules>(env.db(), *item, *env.context);
        // append() fires this, so a new item already has its key, statement and origin when
        // editItem() returns. The handler looks up rules when it runs, which is why it needs the
        // object created above.
        item->onNewRecord = [this](db::Query&) {
            rules->newItemDefaults();
        };
    }
    // The explicit this-> is required because GetParam() comes from a base class that depends on
    // Case, where the compiler does not look up a bare name.
    db::Engine engine() const { return std::get<0>(this->GetParam()); }
    const Case& row() const { return std::get<1>(this->GetParam()); }

    // Opens statement `extrato` on the list and its items, and puts item `id` (0: a new one)
    // into edit.
    void editItem(qint64 extrato, qint64 id, bool unified, int empresa = 1) {
        // The mode, company and statement are set before the item query opens, so
        // newItemDefaults(), which append() triggers, already finds them in place.
        env.setUnified(unified);
        rules->lePlanoContas();
        env.context->empresa = empresa;
        env.context->openOn(extrato);
        item->param("ID_EXTRATO_BANCARIO").setValue(extrato);
        item->open();
        if (id == 0) {
            // Sets the guard that insertAllowed() reads before the new record is started. Tests
            // that want to see a rule set the tag must therefore reset it to 0 after this call.
            item->setTag(1);
            item->append();
        } else {
            ASSERT_TRUE(item->locate("ID_EXTRATO_BANCARIO_ITEM", id));
            item->edit();
        }
    }
    // Compares text, kind and focus. The keepEditing flag is left out, because BeforePost checks
    // it itself.
    void expectOutcome(const CheckResult& r, const Outcome& o) {
        if (o.message.isEmpty()) {
            EXPECT_FALSE(r.has_value()) << r->text.toStdString();
            return;
        }
        // Has to be an ASSERT: it leaves the function before r-> is used on a result that holds
        // nothing.
        ASSERT_TRUE(r.has_value()) << "expected: " << o.message.toStdString();
        EXPECT_EQ(r->text, o.message);
        EXPECT_EQ(r->kind, o.kind);
        EXPECT_EQ(r->focusField, o.focus);
    }

    // The declaration order matters, since members are destroyed in reverse: first the rules, then
    // the query they refer to, and last the database both were built on.
    EntryDb env;
    std::unique_ptr<db::Query> item;
    std::unique_ptr<ExtratoItemRules> rules;
};

// Joins engine and case name into the test's name. GoogleTest demands unique names of letters,
// digits and underscores, so two rows of one table must not share a name.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<std::tuple<db::Engine, Case>>& info) {
    return korva::testing::engineName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

// Leaves out the int, so names stay unique only while a suite passes a single value, as
// casesOn<int>({0}) does.
std::string engineOnly(const ::testing::TestParamInfo<std::tuple<db::Engine, int>>& info) {
    return korva::testing::engineName(std::get<0>(info.param));
}

// Crosses the engines with the rows: with two engines, a table of five rows gives ten tests.
// Callers must write the Case type out, because it cannot be deduced from a braced list.
template <typename Case> auto casesOn(const std::vector<Case>& cases) {
    return ::testing::Combine(::testing::ValuesIn(korva::testing::testEngines()),
                              ::testing::ValuesIn(cases));
}

// ---- defaults of a new item and of its history ----

struct DefaultsCase {
    const char* name;
    qint64 id; // 0: a new item
    Edit edit;
    // Expected values after the defaults ran; a null variant means the field has to be null.
    QVariant especie, documento, empenho, objeto;
};

using HistoryDefaults = ItemRulesTest<DefaultsCase>;

// Calls the defaults step alone, without the checks of cellLeft() or beforePost(), so even a
// history that does not exist raises no message here.
TEST_P(HistoryDefaults, CopiesTheHistoryIntoTheItem) {
    const DefaultsCase& c = row();
    editItem(1, c.id, false);
    c.edit(*item);
    rules->AplicaPadroesHistorico();
    EXPECT_EQ(item->fieldByName("CODIGO_ESPECIE_MOVIMENTO").value(), c.especie);
    EXPECT_EQ(item->fieldByName("DOCUMENTO").value(), c.documento);
    // Number and nullness are compared separately because a null variant also converts to 0.
    // Converting both sides to a 64-bit number keeps the test independent of the integer type an
    // engine delivers.
    EXPECT_EQ(item->fieldByName("CODIGO_EMPENHO").value().toLongLong(), c.empenho.toLongLong());
    EXPECT_EQ(item->fieldByName("CODIGO_EMPENHO").isNull(), c.empenho.isNull());
    EXPECT_EQ(item->fieldByName("CODIGO_OBJETO_CUSTO").value().toLongLong(), c.objeto.toLongLong());
    EXPECT_EQ(item->fieldByName("CODIGO_OBJETO_CUSTO").isNull(), c.objeto.isNull());
}

const QVariant null;

// Item 11 starts with TAR, DOC, 3101 and 1. History 1 supplies TAR, ".", 3101 and 1, while history
// 2 supplies 3102 and no cost object. In the second row the typed kind and document survive, yet
// the typed commitment 4101 gives way to the history's 3101. In the fourth row the history stays
// 1, so the typed 3102 is kept.
INSTANTIATE_TEST_SUITE_P(
    Table, HistoryDefaults,
    casesOn<DefaultsCase>({
        {"new_item_takes_kind_document_commitment_and_cost_object", 0,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 1); }, "TAR", ".", 3101, 1},
        {"new_item_with_a_kind_keeps_kind_and_document", 0,
         [](db::Query& q) {
             set(q, "CODIGO_ESPECIE_MOVIMENTO", "CRE");
             set(q, "DOCUMENTO", "X1");
             set(q, "CODIGO_EMPENHO", 4101);
             set(q, "CODIGO_HISTORICO_BANCARIO", 1);
         },
         "CRE", "X1", 3101, 1},
        {"changed_history_replaces_commitment_and_cost_object_even_by_null", 11,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 2); }, "TAR", "DOC", 3102, null},
        {"unchanged_history_changes_nothing", 11,
         [](db::Query& q) { set(q, "CODIGO_EMPENHO", 3102); }, "TAR", "DOC", 3102, 1},
        {"missing_history_clears_commitment_and_cost_object", 11,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 99); }, "TAR", "DOC", null, null},
    }),
    caseName<DefaultsCase>);

using NewItem = ItemRulesTest<int>;

TEST_P(NewItem, TakesItsKeyFromTheSequenceAndIsManual) {
    editItem(1, 0, false);
    // The fixture's highest item key is 31, so the sequence has to deliver 32. Adding an item with
    // a higher key to SetUp() changes this number, and the key that ItemStatements reads.
    EXPECT_EQ(item->fieldByName("ID_EXTRATO_BANCARIO_ITEM").asInteger(), 32);
    EXPECT_EQ(item->fieldByName("ID_EXTRATO_BANCARIO").asInteger(), 1);
    EXPECT_EQ(item->fieldByName("ORIGEM").asString(), "M");
    EXPECT_EQ(item->fieldByName("DESC_ORIGEM").asString(), "Manual");
    EXPECT_EQ(item->tag(), 1);
}

// Opens the statement by hand, because editItem() would set the tag when it starts a new item and
// hide the closed state of the guard.
TEST_P(NewItem, TheGuardHoldsUntilAnItemActionRan) {
    env.context->openOn(1);
    item->param("ID_EXTRATO_BANCARIO").setValue(1);
    item->open();
    EXPECT_FALSE(rules->insertAllowed());
    item->setTag(1);
    EXPECT_TRUE(rules->insertAllowed());
}

// The 0 is a filler that no test reads; it gives one test for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, NewItem, casesOn<int>({0}), engineOnly);

// ---- checks when a cell is left ----

struct CellCase {
    const char* name;
    qint64 extrato, id;
    bool unified;
    Edit edit;
    // The column the user leaves, and so the one whose check runs.
    const char* left;
    Outcome outcome;
    // Without a callback the test demands that the tag stays as it was, so a row in which the tag
    // should change has to supply one.
    Expect after = nullptr;
    // The column that is entered next. DOCUMENTO triggers nothing, whereas CODIGO_CLIENTE makes
    // cellLeft() set the tag to 1 when the left column passes.
    const char* entered = "DOCUMENTO";
    // True makes cellLeft() skip the check of the left column, so even the unknown commitment 9999
    // passes.
    bool leftReadOnly = false;
};

using CellLeave = ItemRulesTest<CellCase>;

TEST_P(CellLeave, ChecksTheLeftColumn) {
    const CellCase& c = row();
    editItem(c.extrato, c.id, c.unified);
    c.edit(*item);
    // Read after the edit, because some rows reset the tag in their edit.
    const int tagBefore = item->tag();
    expectOutcome(rules->cellLeft(c.left, c.leftReadOnly, c.entered), c.outcome);
    // A refused cell keeps the item where it was.
    EXPECT_NE(item->state(), db::DataSetState::Browse);
    // The state test above runs for passed cells too: leaving a cell never posts or cancels the
    // item.
    if (c.after)
        c.after(*item, env);
    else
        EXPECT_EQ(item->tag(), tagBefore);
}

// Texts are compared character by character, so odd spacing and spelling belong to the expected
// value.
const QString naoAberto =
    "O Extrato Bancário não está em aberto. O Histórico não pode ser alterado. !";
// cellLeft() gives this one text in both modes, whereas beforePost() words it differently for a
// commitment and for a ledger account.
const QString objetoDaConta =
    "Objeto de Custo não cadastrado ou não pertence a Conta Contábil informada !";

// Item 11 has commitment 3101, and the cost objects are chosen around it. Object 1 is active for
// the commitment and 4 is inactive. Object 2 belongs only to its ledger account, so it is refused
// normally and accepted in unified mode, while 3 belongs to another account and is refused there
// as well.
INSTANTIATE_TEST_SUITE_P(
    Table, CellLeave,
    casesOn<CellCase>({
        {"history_on_a_reconciled_statement",
         2,
         21,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 2); },
         "CODIGO_HISTORICO_BANCARIO",
         {naoAberto, MessageKind::Error, "CODIGO_HISTORICO_BANCARIO"}},
        {"history_that_does_not_exist",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 99); },
         "CODIGO_HISTORICO_BANCARIO",
         {"Histórico Bancário inexistente !", MessageKind::Error, "CODIGO_HISTORICO_BANCARIO"},
         [](db::Query& q, EntryDb&) {
             // The item came with 3101 and 1. Both are gone although the history was refused, so
             // the defaults are applied even when the check ends in a message.
             EXPECT_TRUE(q.fieldByName("CODIGO_EMPENHO").isNull());
             EXPECT_TRUE(q.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
         }},
        {"history_turning_into_an_undefined_credit",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 3); },
         "CODIGO_HISTORICO_BANCARIO",
         {"O Histórico não pode ser alterado pois o novo historico Gera Crédito Indefinido, "
          "divergindo do anterior! Faça um novo lançamento",
          MessageKind::Error, "CODIGO_HISTORICO_BANCARIO"},
         [](db::Query& q, EntryDb&) {
             // The old history is back; the refused one's description and defaults stay.
             EXPECT_EQ(q.fieldByName("CODIGO_HISTORICO_BANCARIO").asInteger(), 1);
             EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "Depósito");
             // History 3 brings no commitment, so the item's 3101 was replaced by null and is not
             // restored with the history.
             EXPECT_TRUE(q.fieldByName("CODIGO_EMPENHO").isNull());
         }},
        {"history_leaving_an_undefined_credit",
         1,
         12,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 1); },
         "CODIGO_HISTORICO_BANCARIO",
         {"O Histórico não pode ser alterado pois o novo historico Não Gera Crédito Indefinido, "
          "divergindo do anterior! Faça um novo lançamento",
          MessageKind::Error, "CODIGO_HISTORICO_BANCARIO"},
         [](db::Query& q, EntryDb&) {
             // The reverse direction: the history returns to 3, but commitment 3101 from the
             // refused history 1 remains.
             EXPECT_EQ(q.fieldByName("CODIGO_HISTORICO_BANCARIO").asInteger(), 3);
             EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), 3101);
         }},
        {"history_of_the_same_credit_kind_takes_its_defaults",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 2); },
         "CODIGO_HISTORICO_BANCARIO",
         {},
         [](db::Query& q, EntryDb&) {
             // A change between histories of the same credit kind passes, and 3101 with cost
             // object 1 becomes 3102 with none.
             EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "Juros");
             EXPECT_EQ(q.fieldByName("CODIGO_EMPENHO").asInteger(), 3102);
             EXPECT_TRUE(q.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
         }},
        {"history_zero_skips_every_check_and_the_customer_step",
         2,
         21,
         false,
         [](db::Query& q) {
             // Cleared so that the 0 expected afterwards has a meaning: the row enters
             // CODIGO_CLIENTE, which would set 1 if history 0 did not end the method early. The
             // statement is reconciled, yet no message comes either.
             q.setTag(0);
             set(q, "CODIGO_HISTORICO_BANCARIO", 0);
         },
         "CODIGO_HISTORICO_BANCARIO",
         {},
         [](db::Query& q, EntryDb&) { EXPECT_EQ(q.tag(), 0); },
         "CODIGO_CLIENTE"},
        {"commitment_that_does_not_exist",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_EMPENHO", 9999); },
         "CODIGO_EMPENHO",
         {"Empenho não encontrado!!", MessageKind::Warning, "CODIGO_EMPENHO"}},
        {"commitment_inactive",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_EMPENHO", 5001); },
         "CODIGO_EMPENHO",
         {"Empenho Desativado!!", MessageKind::Warning, "CODIGO_EMPENHO"}},
        {"commitment_not_for_finance",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_EMPENHO", 5002); },
         "CODIGO_EMPENHO",
         {"Empenho não ativado para Financeiro!!", MessageKind::Warning, "CODIGO_EMPENHO"}},
        {"read_only_column_is_not_checked",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_EMPENHO", 9999); },
         "CODIGO_EMPENHO",
         {},
         nullptr,
         "DOCUMENTO",
         true},
        {"cost_object_inactive_for_the_commitment",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 4); },
         "CODIGO_OBJETO_CUSTO",
         {"Objeto de Custo não esta Ativo !", MessageKind::Warning, "CODIGO_OBJETO_CUSTO"}},
        {"cost_object_not_of_the_commitment",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 2); },
         "CODIGO_OBJETO_CUSTO",
         {objetoDaConta, MessageKind::Warning, "CODIGO_OBJETO_CUSTO"}},
        {"cost_object_of_the_commitment",
         1,
         12,
         false,
         [](db::Query& q) {
             // Both change, so that the check runs and finds the commitment's cost object.
             set(q, "CODIGO_EMPENHO", 3101);
             set(q, "CODIGO_OBJETO_CUSTO", 1);
         },
         "CODIGO_OBJETO_CUSTO",
         {}},
        {"unified_cost_object_of_another_ledger_account",
         1,
         11,
         true,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 3); },
         "CODIGO_OBJETO_CUSTO",
         {objetoDaConta, MessageKind::Warning, "CODIGO_OBJETO_CUSTO"}},
        {"unified_cost_object_of_the_ledger_account",
         1,
         11,
         true,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 2); },
         "CODIGO_OBJETO_CUSTO",
         {}},
        {"customer_that_does_not_exist",
         1,
         12,
         false,
         [](db::Query& q) { set(q, "CODIGO_CLIENTE", 99); },
         "CODIGO_CLIENTE",
         {"Cliente não encontrado!", MessageKind::Warning, "CODIGO_CLIENTE"}},
        {"customer_found_allows_inserts",
         1,
         12,
         false,
         [](db::Query& q) {
             // Starting from 0 shows that the 1 below comes from the customer check, as the column
             // entered next is the neutral DOCUMENTO.
             q.setTag(0);
             set(q, "CODIGO_CLIENTE", 1);
         },
         "CODIGO_CLIENTE",
         {},
         [](db::Query& q, EntryDb&) {
             EXPECT_EQ(q.tag(), 1);
         }},
        {"entering_the_customer_column_allows_inserts",
         1,
         12,
         false,
         [](db::Query& q) { q.setTag(0); },
         "CODIGO_OBJETO_CUSTO",
         {},
         [](db::Query& q, EntryDb&) { EXPECT_EQ(q.tag(), 1); },
         "CODIGO_CLIENTE"},
    }),
    caseName<CellCase>);

// ---- checks before an item is stored ----

struct PostCase {
    const char* name;
    qint64 extrato, id;
    bool unified;
    Edit edit;
    Outcome outcome;
    Expect after = nullptr;
    // The company placed in the context; it decides which ledger accounts are visible in unified
    // mode.
    int empresa = 1;
    // Compared only when the check refuses. The rows expect true for a bad amount and false for
    // the other refusals.
    bool keepEditing = false;
};

using BeforePost = ItemRulesTest<PostCase>;

// Calls beforePost() directly and posts nothing, so changes such as rounding or a cleared cost
// object are read from the item still in edit.
TEST_P(BeforePost, ChecksTheItem) {
    const PostCase& c = row();
    editItem(c.extrato, c.id, c.unified, c.empresa);
    c.edit(*item);
    // Must come after editItem(), which sets the tag to 1 for a new item; otherwise a refused new
    // item would look as if it had been allowed.
    item->setTag(0);
    const CheckResult r = rules->beforePost();
    expectOutcome(r, c.outcome);
    if (r) {
        EXPECT_EQ(r->keepEditing, c.keepEditing);
    }
    // Only a passed check allows inserts.
    EXPECT_EQ(item->tag(), r ? 0 : 1);
    if (c.after)
        c.after(*item, env);
}

// Expected in unified mode when the ledger account has cost objects but the item names none.
const QString rateio =
    "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ";
// One text for two refusals: a parent account, and an account the current company does not see.
const QString contaInvalida =
    "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
    "necessário configurá-la no cadastro de Plano de Contas! ";
// Item 31 is imported with history 1 of kind TAR, so moving it to history 2, whose kind differs,
// is refused. Changing only its document passes.
const QString especieDiferente =
    "Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de "
    "Espécie do Histórico anterior. Verifique!";

// A new manual item with history 4 (no bank movement), 10,00 and no commitment.
void cheque(db::Query& q) {
    set(q, "CODIGO_HISTORICO_BANCARIO", 4);
    set(q, "CODIGO_ESPECIE_MOVIMENTO", "DEB");
    set(q, "VALOR", 10.0);
}

// For a wrong cost object beforePost() puts the focus on CODIGO_EMPENHO, where cellLeft() puts it
// on the cost object itself. An unknown history and a cleared one give the same message.
INSTANTIATE_TEST_SUITE_P(
    Table, BeforePost,
    casesOn<PostCase>({
        {"plain_item_passes", 1, 0, false, cheque, {}},
        {"empty_amount",
         1,
         0,
         false,
         [](db::Query& q) {
             // cheque() has to run first, since it writes the amount, history and kind that a row
             // then overrides one by one.
             cheque(q);
             set(q, "VALOR", QVariant());
         },
         {"Valor inválido. !", MessageKind::Error, "VALOR"},
         nullptr,
         1,
         true},
        {"negative_amount",
         1,
         0,
         false,
         [](db::Query& q) {
             cheque(q);
             set(q, "VALOR", -1.0);
         },
         {"Valor inválido. !", MessageKind::Error, "VALOR"},
         nullptr,
         1,
         true},
        {"amount_with_three_decimals_is_rounded_half_up",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "VALOR", 1.005); },
         {},
         [](db::Query& q, EntryDb&) {
             // As a double, 1.005 lies slightly below its decimal value, so plain rounding of the
             // binary number would give 100 cents. Expecting 101 requires rounding by the decimal
             // digits.
             EXPECT_EQ(q.fieldByName("VALOR").asMoney().cents(), 101);
         }},
        {"largest_amount_keeps_its_cents",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "VALOR", "9999999999,99"); },
         {},
         [](db::Query& q, EntryDb&) {
             // Twelve digits of cents need a 64-bit number. The amount is given as text with a
             // decimal comma, so its parsing is covered as well.
             EXPECT_EQ(q.fieldByName("VALOR").asMoney().cents(), 999999999999);
         }},
        {"item_whose_kind_was_cleared",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_ESPECIE_MOVIMENTO", QVariant()); },
         {"Espécie de Movimento inexistente !", MessageKind::Error, "CODIGO_ESPECIE_MOVIMENTO"}},
        {"item_of_an_unknown_history",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 99); },
         {"Histórico Bancário inexistente !", MessageKind::Error, "CODIGO_HISTORICO_BANCARIO"}},
        {"item_whose_history_was_cleared",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", QVariant()); },
         {"Histórico Bancário inexistente !", MessageKind::Error, "CODIGO_HISTORICO_BANCARIO"}},
        {"imported_item_with_a_history_of_another_kind",
         3,
         31,
         false,
         [](db::Query& q) { set(q, "CODIGO_HISTORICO_BANCARIO", 2); },
         {especieDiferente}},
        {"imported_item_with_a_history_of_the_same_kind",
         3,
         31,
         false,
         [](db::Query& q) { set(q, "DOCUMENTO", "NOVO"); },
         {}},
        {"commitment_that_refuses_bank_movements",
         1,
         0,
         false,
         [](db::Query& q) {
             // History 4 from cheque() makes no bank movement, so 5, which makes one, replaces it;
             // only then does commitment 1102 clash.
             cheque(q);
             set(q, "CODIGO_HISTORICO_BANCARIO", 5);
             set(q, "CODIGO_EMPENHO", 1102);
         },
         {"Empenho não permitido!\rO Histórico informado gera Movimento Bancário porém o Empenho "
          "não permite essa geração."}},
        {"refusing_commitment_with_a_history_without_bank_movement",
         1,
         0,
         false,
         [](db::Query& q) {
             // The same commitment 1102 passes here because history 4 stays in place.
             cheque(q);
             set(q, "CODIGO_EMPENHO", 1102);
         },
         {}},
        {"cost_object_inactive_for_the_commitment",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 4); },
         {"Objeto de Custo não esta Ativo !", MessageKind::Warning, "CODIGO_EMPENHO"}},
        {"cost_object_not_of_the_commitment",
         1,
         11,
         false,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 2); },
         {"Objeto de Custo não cadastrado ou não pertence ao empenho informado !",
          MessageKind::Warning, "CODIGO_EMPENHO"}},
        {"unified_cost_object_of_another_ledger_account",
         1,
         11,
         true,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", 3); },
         {"Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !",
          MessageKind::Warning, "CODIGO_EMPENHO"}},
        {"unified_ledger_account_needs_one_of_its_cost_objects",
         1,
         11,
         true,
         [](db::Query& q) { set(q, "CODIGO_OBJETO_CUSTO", QVariant()); },
         {rateio}},
        {"unified_single_cost_object_of_the_account",
         1,
         0,
         true,
         [](db::Query& q) {
             // Cost object 3 belongs to the ledger account of 3102, so the item passes; the same
             // object was refused for 3101 above.
             cheque(q);
             set(q, "CODIGO_EMPENHO", 3102);
             set(q, "CODIGO_OBJETO_CUSTO", 3);
         },
         {}},
        {"unified_item_without_commitment_loses_its_cost_object",
         1,
         0,
         true,
         [](db::Query& q) {
             cheque(q);
             set(q, "CODIGO_OBJETO_CUSTO", 1);
         },
         {},
         [](db::Query& q, EntryDb&) {
             // Without a commitment there is no account to check the cost object against, so the
             // value is cleared and the item accepted.
             EXPECT_TRUE(q.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
         }},
        {"unified_account_without_cost_objects_clears_it",
         1,
         0,
         true,
         [](db::Query& q) {
             // The account of 4101 has no cost objects, so a given one is dropped instead of being
             // refused.
             cheque(q);
             set(q, "CODIGO_EMPENHO", 4101);
             set(q, "CODIGO_OBJETO_CUSTO", 1);
         },
         {},
         [](db::Query& q, EntryDb&) {
             EXPECT_TRUE(q.fieldByName("CODIGO_OBJETO_CUSTO").isNull());
         }},
        {"unified_parent_ledger_account",
         1,
         0,
         true,
         [](db::Query& q) {
             // Code 3 is a parent account: the plain commitment lookup offers it, but the unified
             // lookups, which list leaf accounts, do not.
             cheque(q);
             set(q, "CODIGO_EMPENHO", 3);
         },
         {contaInvalida}},
        {"unified_account_another_company_does_not_see",
         1,
         0,
         true,
         [](db::Query& q) {
             // Commitment 4101 is accepted for company 1 in an earlier row; here company 4 alone
             // makes the difference, and its lookup is empty too.
             cheque(q);
             set(q, "CODIGO_EMPENHO", 4101);
         },
         {contaInvalida},
         nullptr,
         4},
        {"unified_branch_sees_its_head_office_accounts",
         1,
         0,
         true,
         [](db::Query& q) {
             // Repeats the passing item with 3102 and 3 for company 2, which is offered the same
             // accounts as company 1.
             cheque(q);
             set(q, "CODIGO_EMPENHO", 3102);
             set(q, "CODIGO_OBJETO_CUSTO", 3);
         },
         {},
         nullptr,
         2},
    }),
    caseName<PostCase>);

// ---- column rights ----

struct RightsCase {
    const char* name;
    qint64 extrato, id;
    // Goes into the context and affects only bloqueiaImportado(): item 31 has the same column
    // flags with 0 and with 1.
    int bloquear;
    // True means read-only, and the braces are positional, so the order of ColumnRights' fields
    // matters. Undefined-credit item 12 opens the customer column and closes commitment and cost
    // object, while imported item 31 closes kind, customer, document and amount.
    ColumnRights expected;
    // True needs both an imported item and bloquear set to 1; item 31 with 0 and manual item 11
    // with 1 both stay unlocked.
    bool locked;
};

using ColumnRightsTable = ItemRulesTest<RightsCase>;

TEST_P(ColumnRightsTable, FollowTheHistoryAndTheOrigin) {
    const RightsCase& c = row();
    // Added before the query opens so that locate() finds them. They cover history 2, with its
    // fixed commitment, and history 4, without a bank movement.
    env.addItem(13, 1, 2, "DEB");
    env.addItem(14, 1, 4, "DEB");
    env.context->bloquear = c.bloquear;
    env.context->openOn(c.extrato);
    item->param("ID_EXTRATO_BANCARIO").setValue(c.extrato);
    item->open();
    ASSERT_TRUE(item->locate("ID_EXTRATO_BANCARIO_ITEM", c.id));
    // Rights are read from the current record while it is only being browsed, so no edit has to be
    // started first.
    const auto r = rules->direitosColunas();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->especie, c.expected.especie);
    EXPECT_EQ(r->empenho, c.expected.empenho);
    EXPECT_EQ(r->objetoCusto, c.expected.objetoCusto);
    EXPECT_EQ(r->cliente, c.expected.cliente);
    EXPECT_EQ(r->documento, c.expected.documento);
    EXPECT_EQ(r->valor, c.expected.valor);
    EXPECT_EQ(rules->bloqueiaImportado(), c.locked);
}

// Read-only flags: kind, commitment, cost object, customer, document, amount.
INSTANTIATE_TEST_SUITE_P(
    Table, ColumnRightsTable,
    casesOn<RightsCase>({
        {"movement_history_with_changeable_commitment",
         1,
         11,
         0,
         {false, false, false, true, false, false},
         false},
        {"movement_history_with_fixed_commitment",
         1,
         13,
         0,
         {false, true, true, true, false, false},
         false},
        {"undefined_credit_takes_a_customer",
         1,
         12,
         0,
         {false, true, true, false, false, false},
         false},
        {"history_without_bank_movement", 1, 14, 0, {false, true, true, true, false, false}, false},
        {"imported_item_keeps_what_the_bank_said",
         3,
         31,
         0,
         {true, false, false, true, true, true},
         false},
        {"imported_item_of_a_locking_company",
         3,
         31,
         1,
         {true, false, false, true, true, true},
         true},
        {"manual_item_of_a_locking_company",
         1,
         11,
         1,
         {false, false, false, true, false, false},
         false},
    }),
    caseName<RightsCase>);

// ---- the lookups' rows ----

struct LookupCase {
    const char* name;
    // A function instead of a text, because some statements are built for the engine at hand and
    // the database exists only once the test runs.
    std::function<QString(db::Database&)> sql;
    QString codes; // the "Código" column, sorted, joined by commas
};

using LookupRows = ItemRulesTest<LookupCase>;

// Wraps the lookup in an outer select to give it a fixed order, so a lookup must stay usable as a
// subquery and keep the code as its first column. The order is numeric: 3 comes before 1102.
TEST_P(LookupRows, OfferTheAllowedCodes) {
    db::Query q(env.db());
    q.sql().setText("SELECT * FROM (" + row().sql(env.db()) + ") X ORDER BY 1");
    q.open();
    QStringList codes;
    for (q.first(); !q.eof(); q.next())
        codes << q.fieldByName("Código").asString();
    // A lookup without rows joins to an empty text, which is what the company without accounts
    // expects.
    EXPECT_EQ(codes.join(','), row().codes);
}

// The lists agree with the checks: commitments 5001 and 5002, which cellLeft() refuses, are not
// offered, and neither is the inactive cost object 4. For the cost objects of a ledger account
// both arguments have to match: 311 with 3101 gives 1 and 2, while 311 with 3102 gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LookupRows,
    casesOn<LookupCase>({
        {"commitments_active_for_finance",
         [](db::Database& d) { return sql::pesquisaEmpenho(d, false, 1); },
         "3,1102,3101,3102,4101"},
        {"unified_leaf_accounts_of_the_company",
         [](db::Database& d) { return sql::pesquisaEmpenho(d, true, 1); }, "3101,3102,4101"},
        {"unified_leaf_accounts_seen_by_a_branch",
         [](db::Database& d) { return sql::pesquisaEmpenho(d, true, 2); }, "3101,3102,4101"},
        {"unified_company_without_accounts",
         [](db::Database& d) { return sql::pesquisaEmpenho(d, true, 4); }, ""},
        {"active_cost_objects", [](db::Database&) { return sql::pesquisaObjetoCusto(); }, "1,2,3"},
        {"cost_objects_of_a_ledger_account",
         [](db::Database&) { return sql::pesquisaObjetoCustoDaConta(311, 3101); }, "1,2"},
        {"cost_objects_of_a_ledger_account_named_by_another_commitment",
         [](db::Database&) { return sql::pesquisaObjetoCustoDaConta(311, 3102); }, ""},
        {"active_cost_objects_of_a_commitment",
         [](db::Database&) { return sql::pesquisaObjetoCustoDoEmpenho(3101); }, "1"},
        {"histories", [](db::Database&) { return sql::pesquisaHistorico(); }, "1,2,3,4,5"},
        {"kinds", [](db::Database&) { return sql::pesquisaEspecie(); }, "CRE,DEB,TAR"},
    }),
    caseName<LookupCase>);

// ---- the item rows and their statements ----

using ItemStatements = ItemRulesTest<int>;

// Covers the SQL itself: beforePost() is not called here, so the rounding seen in the table has to
// come from the insert and update statements.
TEST_P(ItemStatements, StoreRoundedAmountsAndReadNullOriginAsManual) {
    env.context->openOn(1);
    item->param("ID_EXTRATO_BANCARIO").setValue(1);
    item->open();
    // Items 11 and 12 are the two on statement 1, and the fields read next are those of item 11,
    // the first row.
    ASSERT_EQ(item->recordCount(), 2);
    EXPECT_EQ(item->fieldByName("ORIGEM").asString(), "M");
    EXPECT_EQ(item->fieldByName("DESC_ORIGEM").asString(), "Manual");
    EXPECT_EQ(item->fieldByName("DESCRICAO").asString(), "Tarifa");
    // Reads the table and not the query's cached record. A missing or unreadable amount becomes
    // -1, which no expected value equals.
    auto stored = [&] {
        return Money::fromVariant(env.scalar("SELECT VALOR FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM "
                                             "WHERE ID_EXTRATO_BANCARIO_ITEM = 32"))
            .value_or(Money::fromCents(-1))
            .cents();
    };
    // The insert statement rounds...
    item->setTag(1);
    // Takes key 32 from the sequence, the row that stored() looks for.
    item->append();
    cheque(*item);
    set(*item, "VALOR", 7.456);
    // All three steps are needed: post() puts the change in the cache, applyUpdates() sends it to
    // the table, and commitUpdates() empties the cache so that the next edit is sent as an update.
    item->post();
    item->applyUpdates();
    item->commitUpdates();
    // 7.456 is stored as 7.46, that is 746 cents.
    EXPECT_EQ(stored(), 746);
    // ...and so does the update of the stored row.
    item->edit();
    set(*item, "VALOR", 3.333);
    item->post();
    item->applyUpdates();
    item->commitUpdates();
    // 3.333 goes down to 3.33, so both directions of rounding are covered.
    EXPECT_EQ(stored(), 333);
    // The query shows M for a manual item, but the column itself stays null; M is only how the
    // select reads a missing origin.
    EXPECT_TRUE(env.scalar("SELECT ORIGEM FROM KORVA_FIN.EXTRATO_BANCARIO_ITEM WHERE "
                           "ID_EXTRATO_BANCARIO_ITEM = 32")
                    .isNull());
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemStatements, casesOn<int>({0}), engineOnly);

} // namespace
