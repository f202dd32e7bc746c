#pragma once

#include "framework/ExportFiles.h"
#include "framework/TF_Consult_Form5.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QFileDialog;

namespace korva::db {
class Query;
}
namespace korva::report {
class Report;
}

namespace korva::framework {

class TF_Print_Form5;

// Asks for a format and a path and writes a query to an xlsx file or a report to a PDF file.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    db::Query* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // held, not used
    // The report's printed columns: when given, Excel writes these instead of the query's
    // fields.
    std::vector<ExportColumn> colunas;

    QLabel* Label1;
    QComboBox* cxComboFormaExportar;
    QLabel* Label11;
    QLineEdit* caminho;
    QToolButton* b_arquivo;

    void FormShow() override;
    void b_arquivoClick();
    void B_LocalizaClick() override;
    TF_Print_Form5& printForm() { return *F_Print_Form5; }

protected:
    void retranslate() override;

private:
    std::unique_ptr<TF_Print_Form5> F_Print_Form5;
};

} // namespace korva::framework
