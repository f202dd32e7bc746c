#pragma once

#include "framework/SearchCore.h"

#include <memory>

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace korva::framework {

// The search dialog of this generation: the caller's SELECT in a grid, a search on one column
// that takes a single hit at once, title sorting; ROWID columns stay hidden.
class TF_PesquisaGlobal5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(db::Database& db, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // The value of column ResultField (1-based) of the chosen row, or null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);
    QString Predicado(SearchOperator operador, const QString& valor) const {
        return framework::Predicado(operador, valor);
    }

    db::Query* Query;
    // Kept for callers of older generations; this dialog does not use them.
    QString ResultField;
    bool WordSearch = false;
    QString TableForm;

    // The dialog's controls, for derived code and tests.
    const SearchWidgets& widgets() const { return widgets_; }
    void search() { core_->search(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui_;
    SearchWidgets widgets_;
    std::unique_ptr<SearchCore> core_;
};

} // namespace korva::framework
