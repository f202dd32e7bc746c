#pragma once

#include "framework/TF_Global_Form5.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QMenu>
#include <memory>

namespace Ui {
class TF_EntryGrid5Buttons;
}

namespace korva::ui {
class DataGrid;
class EnterNavigation;
} // namespace korva::ui

namespace korva::framework {

class TF_FiltroGlobal2;

// The template of list forms: toolbar and pop-up menu, the main query in a grid, rights that
// switch New and Delete off, the saved filter criteria, title-click sorting and the Enter rule.
// New, Change and Delete belong to the derived form.
class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(db::Database& db, QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    db::Database& database() const { return db_; }

    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Localiza, *B_Pesquisa_Principal, *B_Filtro,
        *B_Print, *B_Sair;
    QAction *Novo1, *Altera1, *Exclui1, *Filtro1, *Imprime1, *Sair1;
    QMenu* PopupMenu1;

    db::Query* MainTable;
    db::Query* Q_Criterio_Filtro2;

    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    // The grid the listing prints.
    ui::DataGrid* Grid = nullptr;

    // The form previews keys for the Enter rule (off in the template).
    void setKeyPreview(bool on);
    bool keyPreview() const;

    virtual void FormShow();
    virtual void FormClose();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    // Prints the list the form shows as a listing of its grid's columns.
    virtual void B_PrintClick();
    virtual void B_SairClick() { close(); }

    void Ativa_Desativa_Botoes();
    // Title click of a grid: ascending sort by the field.
    void CliqueTitulo(ui::DataGrid* grid, const QString& fieldName);
    // Header click with a direction that toggles on each click of the same column.
    void CliqueTituloCxGrid(ui::DataGrid* grid, const QString& fieldName);
    // Title clicks of this grid sort it (with direction when `toggle`).
    void bindTitleSort(ui::DataGrid* grid, bool toggle = false);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void retranslate() override;

private:
    void readRights();

    db::Database& db_;
    std::unique_ptr<Ui::TF_EntryGrid5Buttons> ui_;
    ui::EnterNavigation* enterNavigation_;
};

} // namespace korva::framework
