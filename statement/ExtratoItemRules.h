#pragma once

#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/ui/Messages.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace korva::statement {

class ExtratoBancarioContext;

// A check that failed: the message to show and the item column that gets the focus back
// (empty: the focus stays where it is).
struct ItemCheck {
    ui::MessageKind kind = ui::MessageKind::Error;
    QString text;
    QString focusField;
    // The item stays in edit with the header saved (the change-an-item action).
    bool keepEditing = false;
};
using CheckResult = std::optional<ItemCheck>;

// Which item columns the user may change for the current item (true = read-only).
struct ColumnRights {
    bool especie = false;
    bool empenho = false;
    bool objetoCusto = false;
    bool cliente = false;
    bool documento = false;
    bool valor = false;
};

// A bank history as the item rules read it.
struct Historico {
    bool found = false;
    int gerarMovimento = 0;
    int creditoIndefinido = 0;
    int alteraEspecie = 0;
    int alteraEmpenho = 0;
    int alteraObjetoCusto = 0;
    QVariant especie;
    QVariant empenho;
    QVariant objetoCusto;
    QString descricao;
};

// The rules that fill and check a statement item: defaults of a new item and of its history,
// the checks when a cell is left and before the item is stored. They work on the item query
// and tell the caller what to show; the form shows it and moves the focus.
class ExtratoItemRules {
    Q_DECLARE_TR_FUNCTIONS(ExtratoItemRules)
public:
    ExtratoItemRules(db::Database& db, db::Query& item, ExtratoBancarioContext& context);

    // 1 is unified chart mode: the commitment names a ledger account.
    int plano_contas_unificado = 0;
    void lePlanoContas();

    db::Query Q_Verifica;
    db::Query Q_ContaContabil;

    // Q_Verifica for one history; closed again afterwards.
    Historico leHistorico(const QVariant& codigo);
    // Q_ContaContabil for a commitment (read as an integer, 0 when empty) and the chosen company.
    void reabreContaContabil();
    int possuiObjetoCusto();
    int possuiCentroCusto();

    // Whether the insert guard (allowItemInserts) lets an item row in.
    bool insertAllowed() const;
    // Key from the sequence, the statement's key, manual origin; allows inserts.
    void newItemDefaults();
    // Kind, document, commitment and cost object from the item's history.
    void AplicaPadroesHistorico();
    // Whether the history's movement kind differs from the item's (as texts).
    bool EspecieDiferente(const QVariant& CodigoHistorico);
    // Column rights of the current item from its history and origin; nothing when the item
    // query is closed, empty or the item has no history.
    std::optional<ColumnRights> direitosColunas();
    // Whether the item's history and description are locked (imported item of a company that
    // locks imported statements).
    bool bloqueiaImportado();

    // The checks when the grid's focus leaves column `left` for column `entered`; `leftReadOnly`
    // is the left column's right after the column rights were applied.
    CheckResult cellLeft(const QString& left, bool leftReadOnly, const QString& entered);
    // The checks before the item is stored, in their order.
    CheckResult beforePost();

    CheckResult historicoSaiu(bool& skipCustomerStep);
    CheckResult empenhoSaiu();
    CheckResult objetoCustoSaiu();
    CheckResult clienteSaiu();

    bool unified() const { return plano_contas_unificado == 1; }
    static bool empty(const QVariant& v);
    // An amount in whole cents, rounded half away from zero from the decimal as written;
    // nothing when empty or not a number.
    static std::optional<Money> centavos(const QVariant& valor);
    // The largest amount the item column holds (numeric(15,2)): 13 integer digits, 2 decimals.
    static constexpr std::int64_t maiorValorCentavos = 999'999'999'999'999;
    // Whether an amount (empty or not a number counts as within) fits the column once rounded
    // to the cent.
    static bool valorNoLimite(const QVariant& valor);
    static QString valorAcimaDoLimite();

private:
    db::Field& f(const char* name) { return item_.fieldByName(QLatin1String(name)); }
    qint64 empenhoAsInteger();
    QString situacao();
    db::Query& prepared(db::Query& q, const QStringList& lines);

    db::Database& db_;
    db::Query& item_;
    ExtratoBancarioContext& context_;
    db::Query check_;
};

// Field names of the item columns.
namespace item {
inline const QString DESC_ORIGEM = QStringLiteral("DESC_ORIGEM");
inline const QString HISTORICO = QStringLiteral("CODIGO_HISTORICO_BANCARIO");
inline const QString DESCRICAO = QStringLiteral("DESCRICAO");
inline const QString DOCUMENTO = QStringLiteral("DOCUMENTO");
inline const QString ESPECIE = QStringLiteral("CODIGO_ESPECIE_MOVIMENTO");
inline const QString VALOR = QStringLiteral("VALOR");
inline const QString EMPENHO = QStringLiteral("CODIGO_EMPENHO");
inline const QString OBJETO_CUSTO = QStringLiteral("CODIGO_OBJETO_CUSTO");
inline const QString CLIENTE = QStringLiteral("CODIGO_CLIENTE");
} // namespace item

// The insert guard of the item query: no item row may be inserted until an item button, the
// new-row step, a stored check or a customer choice has allowed it. It lives in the query's tag
// (0 when the form is created, 1 once allowed, never back).
void allowItemInserts(db::Query& item);
bool itemInsertsAllowed(const db::Query& item);

} // namespace korva::statement
