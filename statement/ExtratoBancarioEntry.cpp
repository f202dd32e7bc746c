#include "statement/ExtratoBancarioEntry.h"

#include "framework/TF_PesquisaGlobal5.h"

#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioDetalhe.h"

namespace korva::statement {

db::Query& ListContext::mainTable() {
    return *list_.MainTable;
}

// The entry form's lock and ledger checks take the company of the rows shown.
AccountChoice ListContext::choice() const {
    return list_.listedChoice();
}

bool ListContext::releExtrato(qint64 id) {
    return list_.releExtrato(id);
}

namespace {

// The context lives with the form; it is built before the form that reads it.
struct ContextHolder {
    explicit ContextHolder(TF_ExtratoBancario& list) : context(list) {}
    ListContext context;
};

class ListEntryForm : private ContextHolder, public TF_ExtratoBancarioDetalhe {
public:
    explicit ListEntryForm(TF_ExtratoBancario& list)
        : ContextHolder(list), TF_ExtratoBancarioDetalhe(list.database(), context), list_(list) {}

    // The list gets its search dialog after it made this form.
    void FormShow() override {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = list_.F_PesquisaGlobal5;
        TF_ExtratoBancarioDetalhe::FormShow();
    }

private:
    TF_ExtratoBancario& list_;
};

} // namespace

void installEntryForm(StatementFormHooks& hooks) {
    hooks.createEntryForm =
        [](TF_ExtratoBancario& list) -> std::unique_ptr<framework::TF_DetailGrid5> {
        return std::make_unique<ListEntryForm>(list);
    };
}

} // namespace korva::statement
