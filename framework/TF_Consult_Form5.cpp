/*
 * Adds a second group of buttons to the single-form window and sorts grids by a click on a column
 * title. A form calls bindTitleSort() once for each grid; a click then reaches CliqueTitulo(),
 * which rewrites the sort block in that grid's query and opens it again.
 */
#include "framework/TF_Consult_Form5.h"

#include "framework/SqlMarkers.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "ui_TF_Consult_Form5.h"

#include <QApplication>

namespace korva::framework {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent)
    : TF_Single_Form5(parent), ui_(std::make_unique<Ui::TF_Consult_Form5Buttons>()) {
    auto* buttons = new QWidget(toolBar());
    ui_->setupUi(buttons);
    // Find, Details, Print, Chart, a divider, then Exit.
    addToToolBar(buttons);
    addToToolBar(B_Sair->parentWidget());
    B_Localiza = ui_->B_Localiza;
    b_detalhe = ui_->b_detalhe;
    b_imprime = ui_->b_imprime;
    b_grafico = ui_->b_grafico;
    B_Sair->setToolTip(tr("Fechar a janela"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The call is virtual, so an override in a derived form runs without binding the button again.
    ui::bindEvent(B_Localiza, &QToolButton::clicked, this, [this](bool) { B_LocalizaClick(); });
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick() {
    // Losing the focus is what ends the edit in a control; a focus in another window is left
    // alone.
    if (QWidget* w = QApplication::focusWidget(); w && w->window() == this)
        w->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(ui::DataGrid* grid, const QString& fieldName) {
    if (!grid || !grid->query() || fieldName.isEmpty())
        return;
    ui::Hourglass hourglass;
    db::Query& q = *grid->query();
    // Looked up before the lines change, while the query's fields still describe the rows shown.
    const QString name = fieldIdentifier(q, fieldName);
    q.sql().setLines(sortedByDetail(q.sql().lines(), name));
    q.open();
}

void TF_Consult_Form5::bindTitleSort(ui::DataGrid* grid) {
    ui::bindEvent(grid, &ui::DataGrid::titleClicked, this,
                  [this, grid](const QString& field, int) { CliqueTitulo(grid, field); });
}

void TF_Consult_Form5::retranslate() {
    TF_Single_Form5::retranslate();
    ui_->retranslateUi(B_Localiza->parentWidget());
    // Set after the base class has translated its own texts, so that this hint is the one that
    // stays.
    B_Sair->setToolTip(tr("Fechar a janela"));
}

} // namespace korva::framework
