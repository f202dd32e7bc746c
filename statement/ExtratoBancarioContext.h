#pragma once

#include <QVariant>

namespace korva::db {
class Query;
}

namespace korva::statement {

// What the entry form and the item rules read from the statement list: its main query (whose
// current row is the statement being entered), the company chosen there and that company's
// lock of imported statements.
class ExtratoBancarioContext {
public:
    virtual ~ExtratoBancarioContext() = default;
    // The statement summary rows; the current row is the statement.
    virtual db::Query& mainTable() = 0;
    // The key of the chosen company; null when none is chosen.
    virtual QVariant empresaSelecionada() const = 0;
    // bloquear_alteracao_extrato_imp of the chosen company (0 when unset).
    virtual int bloquearAlteracaoExtratoImp() const = 0;
};

} // namespace korva::statement
