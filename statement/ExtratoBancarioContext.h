#pragma once

#include "platform/db/Query.h"
#include "statement/AccountChoice.h"

#include <QVariant>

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
    // Reads the statements again and makes statement `id` the current row; false when it is no
    // longer among them (removed meanwhile).
    virtual bool releExtrato(qint64 id) {
        db::Query& q = mainTable();
        q.close();
        q.open();
        return q.locate(QStringLiteral("ID_EXTRATO_BANCARIO"), id);
    }

    // The key of the chosen company; null when none is chosen.
    QVariant empresaSelecionada() const {
        const AccountChoice c = choice();
        return c.codigoEmpresa ? QVariant(*c.codigoEmpresa) : QVariant();
    }
    // bloquear_alteracao_extrato_imp of the chosen company (0 when unset).
    int bloquearAlteracaoExtratoImp() const { return choice().bloquearAlteracaoExtratoImp; }
};

} // namespace korva::statement
