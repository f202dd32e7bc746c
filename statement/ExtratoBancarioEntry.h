#pragma once

#include "statement/ExtratoBancarioContext.h"

namespace korva::statement {

class TF_ExtratoBancario;
struct StatementFormHooks;

// The statement list as the entry form reads it: its main query and its chosen company and
// account.
class ListContext : public ExtratoBancarioContext {
public:
    explicit ListContext(TF_ExtratoBancario& list) : list_(list) {}
    db::Query& mainTable() override;
    AccountChoice choice() const override;
    bool releExtrato(qint64 id) override;

private:
    TF_ExtratoBancario& list_;
};

// Makes the statement lists created from now on open TF_ExtratoBancarioDetalhe for new,
// changed and viewed statements, with the list's grid search dialog.
void installEntryForm(StatementFormHooks& hooks);

} // namespace korva::statement
