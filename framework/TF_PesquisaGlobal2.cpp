/*
 * Wires the controls of this search dialog to a SearchCore, which does the searching. The
 * constructor creates Query first, then gathers the controls in widgets_, and last hands both to
 * the core; Open just passes the request on, with an empty order field.
 */
#include "framework/TF_PesquisaGlobal2.h"

#include "platform/ui/DataGrid.h"
#include "ui_TF_PesquisaGlobal2.h"

#include <QEvent>

namespace korva::framework {

using enum SearchOperator;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(db::Database& db, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TF_PesquisaGlobal2>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query = new db::Query(db, this);
    Query->setObjectName(QStringLiteral("Query"));
    // Contendo comes first in this list, while TF_PesquisaGlobal5 puts it third.
    fillSearchOperators(ui_->ComboBox2, {Contendo, Iniciado, Finalizado, Igual, Menor, MenorIgual,
                                         Maior, MaiorIgual, Diferente});
    // The entries go by position, so their order must follow that of SearchWidgets. B_Pesquisa
    // takes the slot that B_Localiza has in TF_PesquisaGlobal5.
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
                ui_->B_Pesquisa,
                ui_->Pesquisar1,
                ui_->OK1,
                ui_->Localizar1};
    core_ = std::make_unique<SearchCore>(Query, widgets_, SearchCore::Options{false, false, false});
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2() = default;

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style) {
    return core_->open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}

void TF_PesquisaGlobal2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        // The operator captions were put in by code, so retranslateUi alone would not be enough.
        retranslateSearchOperators(ui_->ComboBox2);
    }
    QDialog::changeEvent(event);
}

} // namespace korva::framework
