/*
 * Fills in a statement item row and decides whether its values may stand, answering with a message
 * and a focus column instead of showing anything. Field edits go straight into the shared item
 * query, while the statement's situation and the company come from the context at the moment they
 * are needed. Checks run at two points: cellLeft dispatches to one check per column as the user
 * moves, and beforePost goes over the whole row before it is stored. History lookups go through
 * Q_Verifica and ledger account lookups through Q_ContaContabil, which stays open between calls;
 * the remaining checks take turns on one query, check_. Passing a check can also open the insert
 * guard kept in the item query's tag.
 */
#include "statement/ExtratoItemRules.h"
#include "library/StatementCodes.h"

#include "library/SharedRoutines.h"
#include "platform/db/Database.h"
#include "statement/ExtratoBancarioContext.h"
#include "statement/ExtratoItemSql.h"

#include <QLocale>
#include <cmath>

namespace korva::statement {

using db::DataSetState;
using ui::MessageKind;

namespace {

// An empty `focus` leaves the focus where it is. The last member, keepEditing, is false here; the
// amount checks in beforePost need it true and so build their ItemCheck directly.
CheckResult fail(MessageKind kind, const QString& text, const QString& focus = {}) {
    return ItemCheck{kind, text, focus, false};
}

// Used to tell an edited field from its old value. Null and blank text count as the same value, so
// turning one into the other is no change; a blank against a filled value is one.
bool sameValue(const QVariant& a, const QVariant& b) {
    const bool an = ExtratoItemRules::empty(a), bn = ExtratoItemRules::empty(b);
    if (an || bn)
        return an == bn;
    // Comparing as text keeps a mere difference of variant type from counting as an edit.
    return db::variantText(a) == db::variantText(b);
}

// Flags that are null or blank read as 0, as does text that is no integer.
int asInt(const QVariant& v) {
    return ExtratoItemRules::empty(v) ? 0 : v.toInt();
}

} // namespace

// The item query and the context are held by reference and must outlive this object. The
// updateValue handler captures `this`, so the object must also stay alive for as long as the item
// query may call it.
ExtratoItemRules::ExtratoItemRules(db::Database& db, db::Query& item,
                                   ExtratoBancarioContext& context)
    : Q_Verifica(db), Q_ContaContabil(db), db_(db), item_(item), context_(context), check_(db) {
    Q_Verifica.setObjectName(QStringLiteral("Q_Verifica"));
    // The text of these two queries is set once here; later calls change just their parameters,
    // unlike check_, which gets its text through prepared().
    Q_Verifica.sql().setLines(sql::verifica());
    Q_ContaContabil.setObjectName(QStringLiteral("Q_ContaContabil"));
    Q_ContaContabil.sql().setLines(sql::contaContabil());
    // The item statements act only on a statement whose situation is still the one shown.
    item_.updateValue = [this](const QString& name) -> std::optional<QVariant> {
        if (name.compare(QLatin1String("SITUACAO_EXTRATO"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        // Read at the time of the call, not when the handler is installed, so it follows the
        // current row of the list.
        return QVariant(situacao());
    };
}

// Zero is not empty: a numeric 0 or the text "0" counts as a value, while "   " does not. Callers
// for which 0 also means "none" test for it themselves, as historicoSaiu does.
bool ExtratoItemRules::empty(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty();
}

// Until this has run the mode is 0, and the cost object and ledger account checks follow the rules
// of that mode. A setting that is missing or blank also gives 0.
void ExtratoItemRules::lePlanoContas() {
    const QVariant v = library::ValorConfiguracao(QStringLiteral("plano_contas_unificado"));
    plano_contas_unificado = empty(v) ? 0 : v.toInt();
}

// Callers pass the shared check_, so a result is valid only until the next prepared() call: read
// what you need and close it before starting another check.
db::Query& ExtratoItemRules::prepared(db::Query& q, const QStringList& lines) {
    q.close();
    // The text is replaced only when it differs, so repeating the same check keeps the statement
    // already set.
    if (q.sql().lines() != lines)
        q.sql().setLines(lines);
    return q;
}

// Returns a copy that stays valid after the query closes. A blank or unknown code gives found =
// false with all flags 0, so callers that must tell "unknown" from "flags off" have to test
// `found`.
Historico ExtratoItemRules::leHistorico(const QVariant& codigo) {
    Historico h;
    if (empty(codigo))
        return h;
    Q_Verifica.close();
    Q_Verifica.param(QStringLiteral("codigo_historico_bancario")).setValue(codigo);
    Q_Verifica.open();
    // Closes the query on both returns below and also when reading a field throws.
    struct Closer {
        db::Query& q;
        ~Closer() { q.close(); }
    } closer{Q_Verifica};
    if (Q_Verifica.isEmpty())
        return h;
    auto v = [this](const char* name) {
        return Q_Verifica.fieldByName(QLatin1String(name)).value();
    };
    h.found = true;
    h.gerarMovimento = asInt(v("gerar_movimento_bancario"));
    h.creditoIndefinido = asInt(v("gera_credito_indefinido"));
    h.alteraEspecie = asInt(v("permite_alterar_especie"));
    h.alteraEmpenho = asInt(v("permite_alterar_empenho"));
    h.alteraObjetoCusto = asInt(v("permite_alterar_objeto_custo"));
    // These three stay variants so that a null default remains distinct from 0 when it is copied
    // into the item.
    h.especie = v("codigo_especie_movimento");
    h.empenho = v("codigo_empenho");
    h.objetoCusto = v("codigo_objeto_custo");
    h.descricao = v("descricao").toString();
    return h;
}

// The commitment is parsed from its text: " 42 " gives 42, while "A1" or a number too large for 64
// bits gives 0. A result of 0 therefore does not prove the field is blank; callers that care test
// the field with empty().
qint64 ExtratoItemRules::empenhoAsInteger() {
    const QVariant v = f("CODIGO_EMPENHO").value();
    if (empty(v))
        return 0;
    bool ok = false;
    const qint64 n = db::variantText(v).trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// The situation belongs to the statement, so it comes from the current row of the list's query and
// not from the item.
QString ExtratoItemRules::situacao() {
    return context_.mainTable().fieldByName(QStringLiteral("SITUACAO")).asString();
}

// Leaves the query open on purpose: possuiObjetoCusto, possuiCentroCusto and the account check in
// beforePost read its row afterwards. It must run again whenever the commitment or the company may
// have changed, or they answer for the earlier one.
void ExtratoItemRules::reabreContaContabil() {
    Q_ContaContabil.close();
    Q_ContaContabil.param(QStringLiteral("codigo_empenho")).setValue(empenhoAsInteger());
    const QVariant empresa = context_.empresaSelecionada();
    Q_ContaContabil.param(QStringLiteral("codigo_empresa"))
        .setValue(empty(empresa) ? QVariant() : QVariant(empresa.toLongLong()));
    Q_ContaContabil.open();
}

// Gives 0 while the query is closed, which the callers cannot tell from an account whose value is
// 0; call reabreContaContabil first.
int ExtratoItemRules::possuiObjetoCusto() {
    return Q_ContaContabil.isActive()
               ? static_cast<int>(
                     Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger())
               : 0;
}

int ExtratoItemRules::possuiCentroCusto() {
    return Q_ContaContabil.isActive()
               ? static_cast<int>(
                     Q_ContaContabil.fieldByName(QStringLiteral("possui_centro_custo")).asInteger())
               : 0;
}

void allowItemInserts(db::Query& item) {
    item.setTag(1);
}

bool itemInsertsAllowed(const db::Query& item) {
    return item.tag() != 0;
}

bool ExtratoItemRules::insertAllowed() const {
    return itemInsertsAllowed(item_);
}

void ExtratoItemRules::newItemDefaults() {
    const double id =
        library::ProximoSequencial(QStringLiteral("KORVA_FIN.SQ_EXTRATO_BANCARIO_ITEM"));
    // The sequence helper delivers a double; the key is stored as a 64-bit integer.
    f("ID_EXTRATO_BANCARIO_ITEM").setValue(QVariant(static_cast<qlonglong>(id)));
    f("ID_EXTRATO_BANCARIO")
        .setValue(context_.mainTable().fieldByName(QStringLiteral("ID_EXTRATO_BANCARIO")).value());
    // Comes after the keys are set, so an exception while fetching them leaves the guard as it
    // was.
    allowItemInserts(item_);
    f("ORIGEM").setString(library::code(library::Origem::Manual));
    f("DESC_ORIGEM").setString(QStringLiteral("Manual"));
}

// Acts on every call for a new item, but on an existing one only when its history differs from the
// stored one, so merely passing through the cell does not overwrite a commitment or cost object
// chosen by hand.
void ExtratoItemRules::AplicaPadroesHistorico() {
    const DataSetState st = item_.state();
    const bool mudou =
        st == DataSetState::Edit && !sameValue(f("CODIGO_HISTORICO_BANCARIO").value(),
                                               f("CODIGO_HISTORICO_BANCARIO").oldValue());
    if (st != DataSetState::Insert && !mudou)
        return;
    const Historico h = leHistorico(f("CODIGO_HISTORICO_BANCARIO").value());
    // An unknown history clears the commitment and cost object but leaves kind and document alone.
    if (!h.found) {
        f("CODIGO_EMPENHO").clear();
        f("CODIGO_OBJETO_CUSTO").clear();
        return;
    }
    // The kind is filled only when blank, and the document placeholder goes with it; an item that
    // already has a kind keeps both, even when its history changes.
    if (empty(f("CODIGO_ESPECIE_MOVIMENTO").value())) {
        f("CODIGO_ESPECIE_MOVIMENTO")
            .setValue(empty(h.especie) ? QVariant() : QVariant(db::variantText(h.especie)));
        f("DOCUMENTO").setString(QStringLiteral("."));
    }
    // Unlike the kind, these two are overwritten even when filled, and become null when the
    // history has no default.
    f("CODIGO_EMPENHO").setValue(h.empenho);
    f("CODIGO_OBJETO_CUSTO").setValue(h.objetoCusto);
}

// A history that is not found yields an empty text, which differs from any kind that is filled in.
// The comparison is exact, so "1" and "01" are different kinds.
bool ExtratoItemRules::EspecieDiferente(const QVariant& CodigoHistorico) {
    db::Query& q = prepared(check_, sql::especieDoHistorico());
    q.param(QStringLiteral("CODIGO_HISTORICO_BANCARIO"))
        .setValue(empty(CodigoHistorico) ? QVariant() : QVariant(CodigoHistorico.toLongLong()));
    q.open();
    const QString especie = q.isEmpty() ? QString() : q.field(0).asString();
    q.close();
    return especie != f("CODIGO_ESPECIE_MOVIMENTO").asString();
}

// The row tests come first so that the origin is read only from an existing item.
bool ExtratoItemRules::bloqueiaImportado() {
    return item_.isActive() && !item_.isEmpty() &&
           library::is(f("ORIGEM").asString(), library::Origem::Automatico) &&
           context_.bloquearAlteracaoExtratoImp() == 1;
}

std::optional<ColumnRights> ExtratoItemRules::direitosColunas() {
    if (!item_.isActive() || item_.isEmpty() || empty(f("CODIGO_HISTORICO_BANCARIO").value()))
        return std::nullopt;
    ColumnRights r;
    const bool importado = library::is(f("ORIGEM").asString(), library::Origem::Automatico);
    try {
        const Historico h = leHistorico(f("CODIGO_HISTORICO_BANCARIO").value());
        // The permission flags for commitment and cost object count only for a history that
        // generates something. With gerarMovimento 1 and alteraEmpenho 1 the commitment is open;
        // with gerarMovimento and creditoIndefinido both 0 it is read-only whatever alteraEmpenho
        // says.
        const bool gera = h.gerarMovimento == 1 || h.creditoIndefinido == 1;
        r.empenho = !(gera && h.alteraEmpenho == 1);
        r.objetoCusto = !(gera && h.alteraObjetoCusto == 1);
        // A history that is not found has all flags 0, so commitment, cost object and customer end
        // up read-only.
        r.cliente = h.creditoIndefinido != 1;
        // The origin decides the kind too, whatever the history allows: an item typed by hand
        // keeps its document, kind and amount open; an imported one keeps what the bank said.
        r.documento = r.valor = importado;
        r.especie = importado;
    } catch (const std::exception&) {
        // When the history cannot be read, document and amount still follow the origin and the
        // other columns are locked, instead of the error reaching the grid.
        r.documento = r.valor = importado;
        r.especie = r.empenho = r.objetoCusto = r.cliente = true;
    }
    return r;
}

CheckResult ExtratoItemRules::historicoSaiu(bool& skipCustomerStep) {
    const QVariant atual = f("CODIGO_HISTORICO_BANCARIO").value();
    // No history yet is not an error here; beforePost refuses it. Skipping the customer step keeps
    // cellLeft from opening the insert guard for such a row.
    if (empty(atual) || atual.toLongLong() == 0) {
        skipCustomerStep = true;
        return std::nullopt;
    }
    const QString s = situacao();
    if (!library::acceptsItems(s))
        return fail(MessageKind::Error,
                    tr("O Extrato Bancário não está em aberto. O Histórico não pode ser "
                       "alterado. !"),
                    item::HISTORICO);
    // Without an earlier history the current one is compared with itself, so b equals n and a new
    // item may take either sort of history.
    QVariant anterior = f("CODIGO_HISTORICO_BANCARIO").oldValue();
    if (empty(anterior) || anterior.toLongLong() == 0)
        anterior = atual;
    const Historico hAnterior = leHistorico(anterior);
    const int b = hAnterior.found ? hAnterior.creditoIndefinido : 0;
    const Historico hAtual = leHistorico(atual);
    const int n = hAtual.creditoIndefinido;
    if (!hAtual.found) {
        f("CODIGO_EMPENHO").clear();
        f("CODIGO_OBJETO_CUSTO").clear();
        return fail(MessageKind::Error, tr("Histórico Bancário inexistente !"), item::HISTORICO);
    }
    f("DESCRICAO").setString(hAtual.descricao);
    // Must run before the earlier history is put back below: in edit state it compares the field
    // with its old value and would do nothing once the two are equal again.
    AplicaPadroesHistorico();
    // An item may not switch between histories that generate undefined credit and those that do
    // not. Going from 0 to 1 restores the earlier code and gives the first message; going from 1
    // to 0 gives the second.
    if (b != n) {
        // The refused history's description and defaults stay in the row.
        f("CODIGO_HISTORICO_BANCARIO").setValue(anterior);
        if (n == 1)
            return fail(MessageKind::Error,
                        tr("O Histórico não pode ser alterado pois o novo historico Gera Crédito "
                           "Indefinido, divergindo do anterior! Faça um novo lançamento"),
                        item::HISTORICO);
        if (n == 0)
            return fail(MessageKind::Error,
                        tr("O Histórico não pode ser alterado pois o novo historico Não Gera "
                           "Crédito Indefinido, divergindo do anterior! Faça um novo lançamento"),
                        item::HISTORICO);
    }
    return std::nullopt;
}

// A blank commitment is accepted. Otherwise the first failure is reported, in the order existence,
// active, enabled for finance; text that is no number is looked up as 0.
CheckResult ExtratoItemRules::empenhoSaiu() {
    const QVariant v = f("CODIGO_EMPENHO").value();
    if (empty(v))
        return std::nullopt;
    db::Query& q = prepared(check_, sql::empenho());
    q.param(QStringLiteral("codigo_empenho")).setValue(empenhoAsInteger());
    q.open();
    struct Closer {
        db::Query& q;
        ~Closer() { q.close(); }
    } closer{q};
    if (q.isEmpty())
        return fail(MessageKind::Warning, tr("Empenho não encontrado!!"), item::EMPENHO);
    if (q.fieldByName(QStringLiteral("ATIVO")).asInteger() == 0)
        return fail(MessageKind::Warning, tr("Empenho Desativado!!"), item::EMPENHO);
    if (q.fieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO")).asInteger() == 0)
        return fail(MessageKind::Warning, tr("Empenho não ativado para Financeiro!!"),
                    item::EMPENHO);
    return std::nullopt;
}

CheckResult ExtratoItemRules::objetoCustoSaiu() {
    if (empty(f("CODIGO_OBJETO_CUSTO").value()))
        return std::nullopt;
    // possuiObjetoCusto below reads this query, so it has to match the commitment now in the row.
    reabreContaContabil();
    db::Query& q = prepared(check_, sql::objetoCustoCheck(plano_contas_unificado != 0));
    q.param(QStringLiteral("codigo_objeto_custo")).setValue(f("CODIGO_OBJETO_CUSTO").asInteger());
    // A blank commitment is passed as null, not as the 0 that empenhoAsInteger would give.
    q.param(QStringLiteral("codigo_empenho"))
        .setValue(empty(f("CODIGO_EMPENHO").value()) ? QVariant() : QVariant(empenhoAsInteger()));
    q.open();
    const bool semLinha = q.isEmpty();
    const qint64 ativo = semLinha ? 0 : q.field(0).asInteger();
    q.close();
    // A cost object that was found but is inactive is refused in every mode, with or without a
    // commitment.
    if (!semLinha && ativo == 0)
        return fail(MessageKind::Warning, tr("Objeto de Custo não esta Ativo !"),
                    item::OBJETO_CUSTO);
    if (semLinha) {
        const bool semEmpenho = empty(f("CODIGO_EMPENHO").value());
        const QString texto = tr("Objeto de Custo não cadastrado ou não pertence a Conta Contábil "
                                 "informada !");
        // A missing row is refused only when there is a commitment to match. Mode 0 then always
        // refuses; mode 1 does so only when possuiObjetoCusto is above 1, so a value of 1 passes
        // here and is left to the account check in beforePost.
        if (plano_contas_unificado == 1 && possuiObjetoCusto() > 1) {
            if (!semEmpenho)
                return fail(MessageKind::Warning, texto, item::OBJETO_CUSTO);
        } else if (plano_contas_unificado == 0 && !semEmpenho) {
            return fail(MessageKind::Warning, texto, item::OBJETO_CUSTO);
        }
    }
    return std::nullopt;
}

CheckResult ExtratoItemRules::clienteSaiu() {
    const QVariant v = f("CODIGO_CLIENTE").value();
    if (!empty(v)) {
        db::Query& q = prepared(check_, sql::cliente());
        q.param(QStringLiteral("codigo_cliente")).setValue(f("CODIGO_CLIENTE").asInteger());
        q.open();
        const qint64 n = q.field(0).asInteger();
        q.close();
        if (n == 0)
            return fail(MessageKind::Warning, tr("Cliente não encontrado!"), item::CLIENTE);
    }
    // Reached with a blank customer as well as with one that exists; an unknown customer returns
    // earlier and leaves the guard unchanged.
    allowItemInserts(item_);
    return std::nullopt;
}

// A read-only column is not checked when left, but entering the customer column still opens the
// insert guard. The history check runs even when the value is unchanged, while commitment and cost
// object are checked only after a change.
CheckResult ExtratoItemRules::cellLeft(const QString& left, bool leftReadOnly,
                                       const QString& entered) {
    const DataSetState st = item_.state();
    if (st != DataSetState::Edit && st != DataSetState::Insert)
        return std::nullopt;
    bool skipCustomerStep = false;
    if (!leftReadOnly) {
        CheckResult r;
        if (left == item::HISTORICO)
            r = historicoSaiu(skipCustomerStep);
        else if (left == item::EMPENHO) {
            // The check runs when the cell was changed (the grid does not report an editing
            // column once the editor is gone).
            if (!sameValue(f("CODIGO_EMPENHO").value(), f("CODIGO_EMPENHO").oldValue()))
                r = empenhoSaiu();
        } else if (left == item::OBJETO_CUSTO) {
            if (!sameValue(f("CODIGO_OBJETO_CUSTO").value(), f("CODIGO_OBJETO_CUSTO").oldValue()))
                r = objetoCustoSaiu();
        } else if (left == item::CLIENTE)
            r = clienteSaiu();
        // A failed check returns before the customer step, so it cannot open the insert guard on
        // the way out.
        if (r)
            return r;
    }
    if (!skipCustomerStep && entered == item::CLIENTE)
        allowItemInserts(item_);
    return std::nullopt;
}

std::optional<Money> ExtratoItemRules::centavos(const QVariant& valor) {
    if (empty(valor))
        return std::nullopt;
    // The shortest text that reads back as the same double is the decimal the user wrote, so
    // 1,005 rounds up as written and not as the binary 1.00499...
    if (valor.typeId() == QMetaType::Double)
        return Money::parse(QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest));
    return Money::fromVariant(valor);
}

// The first test is deliberately one unit wider than the limit, leaving the exact decision to the
// cents. 1e13 passes it and is then refused as 1,000,000,000,000,000 cents, one above the maximum;
// 1e20 is refused at once. Written as a negated "less than", the test also refuses a NaN.
bool ExtratoItemRules::valorNoLimite(const QVariant& valor) {
    if (empty(valor))
        return true;
    // Far beyond the limit a double has no cents left to count; refuse it before rounding.
    if (valor.typeId() == QMetaType::Double &&
        !(std::fabs(valor.toDouble()) < static_cast<double>(maiorValorCentavos) / 100.0 + 1.0))
        return false;
    const std::optional<Money> m = centavos(valor);
    // Text that cannot be read as an amount counts as within the limit; beforePost refuses it
    // before asking.
    return !m || (m->cents() <= maiorValorCentavos && m->cents() >= -maiorValorCentavos);
}

// The figures are written out in the message, so they have to change together with
// maiorValorCentavos.
QString ExtratoItemRules::valorAcimaDoLimite() {
    return tr("Valor acima do limite: no máximo 13 dígitos inteiros e 2 decimais (até "
              "9.999.999.999.999,99).");
}

// The first failure ends the run, so later checks may rely on the earlier ones: from the first
// test on, `h` is a history that exists. The row can be changed on the way, with the amount
// rounded and the cost object cleared, and those changes stay even if a later check fails.
CheckResult ExtratoItemRules::beforePost() {
    // An item without an existing history or kind would be stored where the item rows, which
    // join both, never show it again: a cleared or unknown one is refused instead.
    const Historico h = leHistorico(f("CODIGO_HISTORICO_BANCARIO").value());
    if (!h.found)
        return fail(MessageKind::Error, tr("Histórico Bancário inexistente !"), item::HISTORICO);
    // An amount is never negative (the movement kind gives its direction); it is stored rounded
    // to the cent, compared in whole cents so that large amounts keep every digit.
    const std::optional<Money> valor = centavos(f("VALOR").value());
    if (!valor || valor->cents() < 0) {
        ItemCheck c{MessageKind::Error, tr("Valor inválido. !"), item::VALOR, true};
        return c;
    }
    if (!valorNoLimite(f("VALOR").value()))
        return ItemCheck{MessageKind::Error, valorAcimaDoLimite(), item::VALOR, true};
    // Written only after the limit test, so a refused amount stays as the user typed it. An
    // accepted 10.005 becomes 10.01.
    f("VALOR").setMoney(*valor);
    const QVariant especie = f("CODIGO_ESPECIE_MOVIMENTO").value();
    // Looks the code up by itself: an empty answer means that no such kind exists.
    if (empty(especie) ||
        empty(library::BuscaValor(QStringLiteral("KORVA_FIN.ESPECIE_MOVIMENTO"),
                                  QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"),
                                  QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"), QString(), especie)))
        return fail(MessageKind::Error, tr("Espécie de Movimento inexistente !"), item::ESPECIE);
    // An imported item keeps its kind, so a new history is accepted only when it has that same
    // kind.
    if (library::is(f("ORIGEM").asString(), library::Origem::Automatico) &&
        EspecieDiferente(f("CODIGO_HISTORICO_BANCARIO").value()))
        return fail(MessageKind::Error,
                    tr("Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o "
                       "mesmo tipo de Espécie do Histórico anterior. Verifique!"));
    // Both are taken before the cost object may be cleared further down, and describe the row as
    // the user left it.
    const bool temEmpenho = !empty(f("CODIGO_EMPENHO").value());
    const bool temObjeto = !empty(f("CODIGO_OBJETO_CUSTO").value());
    if (h.gerarMovimento == 1 && temEmpenho) {
        const QVariant permite = library::BuscaValor(
            QStringLiteral("korva_ger.empenho"), QStringLiteral("permite_movimento_bancario"),
            QStringLiteral("codigo_empenho"), QString(), QVariant(empenhoAsInteger()));
        // Only an explicit 0 forbids the movement; a blank permission lets it through.
        if (!empty(permite) && permite.toInt() == 0)
            return fail(MessageKind::Error,
                        tr("Empenho não permitido!") + QLatin1Char('\r') +
                            tr("O Histórico informado gera Movimento Bancário porém o Empenho "
                               "não permite essa geração."));
    }
    // The checks below read this query up to the account lookup, so it is reopened for the row's
    // final commitment and left open.
    reabreContaContabil();
    const int possuiObjeto = possuiObjetoCusto();
    if (temObjeto && temEmpenho) {
        db::Query& q = prepared(check_, sql::objetoCustoCheck(plano_contas_unificado != 0));
        q.param(QStringLiteral("codigo_objeto_custo"))
            .setValue(f("CODIGO_OBJETO_CUSTO").asInteger());
        q.param(QStringLiteral("codigo_empenho")).setValue(empenhoAsInteger());
        q.open();
        const bool semLinha = q.isEmpty();
        const qint64 ativo = semLinha ? 0 : q.field(0).asInteger();
        q.close();
        // Milder than objetoCustoSaiu in mode 1: an inactive cost object is refused here only when
        // possuiObjeto is above 1.
        if (!semLinha && ativo == 0 &&
            (plano_contas_unificado == 0 || (plano_contas_unificado == 1 && possuiObjeto > 1)))
            return fail(MessageKind::Warning, tr("Objeto de Custo não esta Ativo !"),
                        item::EMPENHO);
        if (semLinha && plano_contas_unificado == 0)
            return fail(MessageKind::Warning,
                        tr("Objeto de Custo não cadastrado ou não pertence ao empenho "
                           "informado !"),
                        item::EMPENHO);
        if (semLinha && plano_contas_unificado == 1 && possuiObjeto > 1)
            return fail(MessageKind::Warning,
                        tr("Objeto de Custo não cadastrado ou não pertence à Conta Contábil "
                           "informada !"),
                        item::EMPENHO);
    }
    if (plano_contas_unificado == 1) {
        // The threshold is 1 here, not above 1 as in the tests before, and the check runs even
        // when the item has no cost object. It asks whether the account of the row in
        // Q_ContaContabil accepts the item's cost object.
        if (possuiObjeto >= 1) {
            db::Query& q = prepared(check_, sql::objetoCustoDaConta());
            q.param(QStringLiteral("codigo_conta_contabil"))
                .setValue(Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil"))
                              .asInteger());
            q.param(QStringLiteral("codigo_objeto_custo"))
                .setValue(f("CODIGO_OBJETO_CUSTO").asInteger());
            q.open();
            const qint64 n = q.field(0).asInteger();
            q.close();
            if (n == 0)
                return fail(MessageKind::Error,
                            tr("Objeto de Custo não permitido para esta Conta Contábil! Verificar "
                               "Tabela de Rateio! "));
        }
        // An account without cost centres stores no cost object, so the value is dropped silently.
        // This follows the checks above, so a cost object they refuse is still reported.
        if (possuiCentroCusto() == 0 && temObjeto)
            f("CODIGO_OBJETO_CUSTO").clear();
        if (temEmpenho) {
            db::Query& q = prepared(check_, sql::contaContabilValida(db_));
            q.param(QStringLiteral("codigo_empenho")).setValue(empenhoAsInteger());
            const QVariant empresa = context_.empresaSelecionada();
            q.param(QStringLiteral("codigo_empresa"))
                .setValue(empty(empresa) ? QVariant() : QVariant(empresa.toLongLong()));
            q.open();
            const qint64 n = q.field(0).asInteger();
            q.close();
            if (n == 0)
                return fail(MessageKind::Error,
                            tr("Conta Contábil inválida, não pertencente á empresa ou não visível "
                               "no Módulo Financeiro! É necessário configurá-la no cadastro de "
                               "Plano de Contas! "));
        }
    }
    // Reached only when all checks have passed; a refused item leaves the insert guard unchanged.
    allowItemInserts(item_);
    return std::nullopt;
}

} // namespace korva::statement
