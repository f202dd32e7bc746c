#pragma once

#include "framework/TF_Single_Form5.h"

#include <memory>

class QPrintDialog;

namespace Ui {
class TF_Consult_Form5Buttons;
}

namespace korva::ui {
class DataGrid;
}

namespace korva::framework {

// Read-only query windows: Find, Details, Print and Chart buttons and title-click sorting.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // Finishes a pending edit; derived forms add the search.
    virtual void B_LocalizaClick();
    // Sorts the grid's query by the field, always ascending.
    void CliqueTitulo(ui::DataGrid* grid, const QString& fieldName);
    // Title clicks of this grid sort it.
    void bindTitleSort(ui::DataGrid* grid);

protected:
    void retranslate() override;

private:
    std::unique_ptr<Ui::TF_Consult_Form5Buttons> ui_;
};

} // namespace korva::framework
