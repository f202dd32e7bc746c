#pragma once

#include "statement/AccountChoice.h"

#include <QVariant>

namespace korva::db {
class Query;
}

namespace korva::statement {

// What the entry form and the item rules read from the statement list: its main query (whose
// current row is the statement being entered) and the company and account chosen there.
class ExtratoBancarioContext {
public:
    virtual ~ExtratoBancarioContext() = default;
    // The statement summary rows; the current row is the statement.
    virtual db::Query& mainTable() = 0;
    // The company and account chosen on the list.
    virtual AccountChoice choice() const = 0;

    // The key of the chosen company; null when none is chosen.
    QVariant empresaSelecionada() const {
        const AccountChoice c = choice();
        return c.codigoEmpresa ? QVariant(*c.codigoEmpresa) : QVariant();
    }
    // bloquear_alteracao_extrato_imp of the chosen company (0 when unset).
    int bloquearAlteracaoExtratoImp() const { return choice().bloquearAlteracaoExtratoImp; }
};

} // namespace korva::statement
