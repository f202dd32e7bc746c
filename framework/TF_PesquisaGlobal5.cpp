/*
 * Joins a designed search form to a SearchCore that runs the search, here with its three options
 * switched on. Query and the filled widgets_ must exist before the core is built from them. Open
 * adds no logic of its own and, unlike TF_PesquisaGlobal2, lets the caller name an order field.
 */
#include "framework/TF_PesquisaGlobal5.h"

#include "platform/ui/DataGrid.h"
#include "ui_TF_PesquisaGlobal5.h"

#include <QEvent>

namespace korva::framework {

using enum SearchOperator;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(db::Database& db, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal5>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query = new db::Query(db, this);
    Query->setObjectName(QStringLiteral("Query"));
    fillSearchOperators(ui_->ComboBox2, {Iniciado, Finalizado, Contendo, Igual, Menor, MenorIgual,
                                         Maior, MaiorIgual, Diferente});
    // Filled by position: a control added or moved in SearchWidgets must be added or moved here at
    // the same place, or the core works on the wrong one.
    widgets_ = {this,
                ui_->Panel1,
                ui_->Word_Search,
                ui_->ComboBox1,
                ui_->ComboBox2,
                ui_->RadioMaiuscula,
                ui_->RadioMinuscula,
                ui_->RadioIdentico,
                ui_->DBGrid1,
                ui_->B_OK,
                ui_->B_Cancela,
                ui_->B_Localiza,
                ui_->Pesquisar1,
                ui_->OK1,
                ui_->Localizar1};
    core_ = std::make_unique<SearchCore>(Query, widgets_, SearchCore::Options{true, true, true});
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField) {
    return core_->open(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

void TF_PesquisaGlobal5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        // Renews the operator captions, which fillSearchOperators put in and the form's own
        // translation does not cover.
        retranslateSearchOperators(ui_->ComboBox2);
    }
    QDialog::changeEvent(event);
}

} // namespace korva::framework
