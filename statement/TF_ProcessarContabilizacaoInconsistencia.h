#pragma once

#include "framework/TF_Single_Form5.h"
#include "library/ErrorDialog.h"
#include "platform/db/Query.h"
#include "statement/StatementReports.h"

#include <QLabel>
#include <memory>

namespace Ui {
class TF_ProcessarContabilizacaoInconsistenciaClient;
}

namespace korva::ui {
class DataGrid;
}

namespace korva::statement {

// The accounting inconsistencies the server recorded for the failure that opened the window.
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(db::Database& db, QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query* Q_Inconsistencia;
    ui::DataGrid* cxGrid1;
    QToolButton* B_Imprime;
    // The report's company and period lines.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The footer's count under the company column ("Total:1.234").
    QString footerText() const;
    // Prints the inconsistencies on the printer (no preview).
    void B_ImprimeClick();
    // The report as it prints, with the company and period lines filled in.
    std::unique_ptr<AccountingInconsistencyReport> Relatorio();

private:
    void updateFooter();
    std::unique_ptr<Ui::TF_ProcessarContabilizacaoInconsistenciaClient> ui_;
};

// The window as the error dialog asks for it.
class InconsistencyWindow : public library::InconsistencyWindow {
public:
    explicit InconsistencyWindow(db::Database& db, QWidget* parent = nullptr);
    int reopen() override;
    void showModal() override;
    TF_ProcessarContabilizacaoInconsistencia& form() { return *form_; }

private:
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form_;
};

} // namespace korva::statement
