#pragma once

#include "framework/TF_DetailGrid5.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "statement/ExtratoItemRules.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class TF_ExtratoBancarioDetalheClient;
}

namespace korva::ui {
class DbDateEdit;
class DbRadioGroup;
} // namespace korva::ui

namespace korva::framework {
class TF_PesquisaGlobal5;
}

namespace korva::statement {

class ExtratoBancarioContext;

// The item grid: editing a cell puts the item into edit state first (so that the item is
// stored when the row is left, not at each cell), Down on the last row appends an item, F3
// asks for the lookup of the focused column.
class ItemGrid : public ui::DataGrid {
    Q_OBJECT
public:
    using ui::DataGrid::DataGrid;
    // Whether an edit of the current cell may start (the form's column rights).
    std::function<bool(const QModelIndex&)> canEdit;

signals:
    void lookupKey();
    void appendRequested();
    // Insert (0), Ctrl+M (1) and Ctrl+Del (2): the item actions.
    void itemKey(int which);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The entry form of one statement: the list's current statement row in the header and its items
// in an editable grid, with the item rules, lookups and item buttons.
class TF_ExtratoBancarioDetalhe : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ExtratoBancarioDetalhe(db::Database& db, ExtratoBancarioContext& context,
                              QWidget* parent = nullptr);
    ~TF_ExtratoBancarioDetalhe() override;

    // The search dialog of the lookups (the library's global one); the form makes its own when
    // none is given.
    QPointer<framework::TF_PesquisaGlobal5> F_PesquisaGlobal5;

    db::Query* Q_Item;
    ItemGrid* cxGrid1;
    QToolButton *b_Adiciona, *b_Modifica, *b_Exclui;
    QLabel *Lbl_NumeroConta, *Lbl_NomeConta, *Lbl_CodigoBanco, *Lbl_NomeBanco, *Lbl_CodigoAgencia,
        *Lbl_NomeAgencia;
    // The day's item count and debit and credit totals, of the items as the grid holds them.
    QLabel *Lbl_Lancamentos, *Lbl_TotalDebito, *Lbl_TotalCredito;
    ui::DbDateEdit* DBDateEdit1;
    ui::DbRadioGroup* DBRadioGroup1;

    ExtratoItemRules& rules() { return *rules_; }
    int plano_contas_unificado() const { return rules_->plano_contas_unificado; }

    // Whether an item column is read-only for the current item.
    bool columnReadOnly(const QString& fieldName) const;
    // The caption of an item column as the grid shows it.
    QString columnCaption(const QString& fieldName) const;
    // Moves the grid's focus to an item column.
    void focusColumn(const QString& fieldName);

    void AjustaColunasItem();
    void BloqueiaItensImportados();

    // Whether the statement shown is reconciled (read-only).
    bool reconciled() const;
    // No item of this showing may be changed: a reconciled statement, a viewing, or a change
    // opening of a user without the right to change records.
    bool itemsLocked() const;
    bool itemInsertAllowed() const { return !itemsLocked() && !NO_Insert; }
    bool itemDeleteAllowed() const { return !itemsLocked() && !NO_Delete; }

    void Grava() override;

    void FormShow() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void B_SairClick() override;
    void b_AdicionaClick();
    void b_ModificaClick();
    void b_ExcluiClick();
    // The lookup of one item column (a field name); F3 runs the focused column's.
    void lookup(const QString& fieldName);
    void cxGrid1F3();

protected:
    void closeEvent(QCloseEvent* event) override;
    void retranslate() override;
    void applyRights() override;
    bool changesPending() override;
    void saveOnClose() override;
    void discardOnClose() override;

private:
    void setColumnReadOnly(const QString& fieldName, bool readOnly);
    void setItemButtons(bool adiciona, bool modifica, bool exclui);
    void reset();
    void refreshHeader();
    void setDateEditable(bool editable);
    void applyColumns();
    void placeLookupDelegates();
    void focusedColumnChanged(int column);
    void tell(const ItemCheck& check);
    enum class ItemChange { Inserted, Changed, Deleted };
    void commitItem(ItemChange change);
    void keepRefusedItem(ItemChange change);
    void extratoAlterado();
    void totaisDoDia();
    void sizeToColumns();
    void growToColumns();
    bool itemPending();
    void removeItemRow(const std::function<void()>& remove);
    void postPendingItem();
    QVariant search(const QString& sql, int resultField, int defaultField, int defaultOperator);
    bool itemEditing() const;

    db::Database& db_;
    ExtratoBancarioContext& context_;
    std::unique_ptr<Ui::TF_ExtratoBancarioDetalheClient> ui_;
    std::unique_ptr<ExtratoItemRules> rules_;
    QHash<QString, bool> readOnly_;
    QString currentField_;
    bool movingFocus_ = false;
    bool postingInsert_ = false;
    // The debit or credit type ("D", "C") of each movement kind, read at each showing.
    QHash<QString, QString> tipoEspecie_;
    QAbstractItemDelegate* lookupDelegate_ = nullptr;
};

} // namespace korva::statement
