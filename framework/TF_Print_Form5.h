#pragma once

#include "framework/ExportFiles.h"
#include "framework/TF_Global_Form5.h"

#include <functional>
#include <memory>

namespace korva::db {
class Query;
}
namespace korva::report {
class Report;
}
namespace korva::ui {
class EnterNavigation;
}

namespace korva::framework {

// The template of report dialogs: Preview, Print and Exit over a client area for the options of
// a descendant, a guard that drops a second click while a report is produced, the preview entry
// point and the exports to spreadsheet and PDF files.
class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton *B_Visualiza, *B_Imprime, *B_Exportar, *B_Envia, *B_Sair;

    // For descendants; the template does not read them.
    db::Query* MainTable = nullptr;
    report::Report* ppRelatorio = nullptr;
    int QuantidadeColunas = 0;
    int forma_exportar = 0;
    QString caminho;

    // The descendant's reports; `sender` is the button clicked.
    virtual void B_VisualizaClick(QObject* sender) { Q_UNUSED(sender); }
    virtual void B_ImprimeClick(QObject* sender) { Q_UNUSED(sender); }
    virtual void B_SairClick() { close(); }
    void ToolButton6Click() { close(); }
    // The printer set-up (no button of the template runs it).
    void B_ConfiguraClick();

    // Shows the report in a new preview window, released when it closes.
    void Preview(QObject* sender, report::Report& Report);

    void exportar_excel(db::Query& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(db::Query& Q_Registro, const QString& caminho);
    void exportar_pdf(report::Report& ppRelatorio, const QString& caminho);
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                            int NumeroTotalColunas);
    // The export dialog over a report whose spreadsheet holds the printed columns.
    void exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                            const std::vector<ExportColumn>& colunas);
    // A report's rows as printed (its columns, amounts, dates) to an xlsx file, offered for
    // viewing afterwards.
    void exportar_excel_relatorio(db::Query& Q_Registro, const std::vector<ExportColumn>& colunas,
                                  const QString& caminho);

    // True while a preview or print handler runs.
    bool botaoClicado() const { return BotaoClicado; }

protected:
    using ClickEvent = std::function<void(QObject* sender)>;
    // The handlers the buttons run through the guard; a descendant may bind both to one.
    ClickEvent EventoVisualizaFilho;
    ClickEvent EventoImprimeFilho;

    void retranslate() override;

private:
    void VisualizaClickProtegido(QObject* sender);
    void ImprimeClickProtegido(QObject* sender);
    void guarded(const ClickEvent& handler, QObject* sender);
    void abrir_planilha(const QString& Arquivo);
    void ofereceAbrirPlanilha(const QString& caminho);
    // The overwrite question; false when the user keeps the existing file.
    bool mayOverwrite(const QString& path);

    bool BotaoClicado = false;
    int emptySheets_ = 0; // each export through exportar_excel2 adds one more
    ui::EnterNavigation* enterNavigation_;
};

} // namespace korva::framework
