/*
 * Gives report dialogs their buttons and the shared ways to preview and export a report. A click
 * on preview or print passes through guarded, which finishes pending input, refuses a nested click
 * and then calls a replaceable handler that leads by default to the descendant's virtual method.
 * The spreadsheet and PDF exports write under an hourglass with a progress window, and a cancelled
 * one ends by throwing Abort. BotaoClicado and the count of empty sheets are the state kept
 * between calls.
 */
#include "framework/TF_Print_Form5.h"

#include "framework/ExportFiles.h"
#include "framework/ExportProgress.h"
#include "framework/TF_Preview.h"
#include "framework/TF_RelatorioExportar.h"
#include "platform/core/Abort.h"
#include "platform/core/Error.h"
#include "platform/db/Query.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/shell/SafeFile.h"
#include "platform/shell/Shell.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

namespace korva::framework {

TF_Print_Form5::TF_Print_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    auto make = [this](const char* name) {
        auto* b = new QToolButton(toolBar());
        b->setObjectName(QString::fromLatin1(name));
        styleToolButton(b);
        b->setStyleSheet(boldNavyStyleSheet());
        addToToolBar(b);
        return b;
    };
    B_Visualiza = make("B_Visualiza");
    B_Imprime = make("B_Imprime");
    B_Exportar = make("B_Exportar");
    B_Envia = make("B_Envia");
    B_Sair = make("B_Sair");
    B_Exportar->setText(tr("E&xportar"));
    B_Exportar->setToolTip(tr("Exportar"));
    // Both buttons start hidden and get no click handler here; a descendant that shows one must
    // also connect it.
    B_Exportar->hide();
    B_Envia->hide();
    setFixedSize(481, 199 + 37);

    // The buttons run the descendant's handlers through the guard.
    EventoVisualizaFilho = [this](QObject* sender) {
        // The virtual call is resolved at the click, so a descendant's override runs although the
        // handler is bound in the base constructor.
        B_VisualizaClick(sender);
    };
    EventoImprimeFilho = [this](QObject* sender) {
        B_ImprimeClick(sender);
    };
    // The connection goes to the protected click, which reads the handler member at that moment. A
    // descendant can therefore assign another handler after construction without reconnecting.
    ui::bindEvent(B_Visualiza, &QToolButton::clicked, this,
                  [this](bool) { VisualizaClickProtegido(B_Visualiza); });
    ui::bindEvent(B_Imprime, &QToolButton::clicked, this,
                  [this](bool) { ImprimeClickProtegido(B_Imprime); });
    ui::bindEvent(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    enterNavigation_ = new ui::EnterNavigation(this);
    // During construction this reaches this class's version, not an override, so a descendant has
    // to set its own texts in its own constructor.
    retranslate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

void TF_Print_Form5::retranslate() {
    TF_Global_Form5::retranslate();
    setWindowTitle(tr("Relatorio"));
    B_Visualiza->setText(tr("&Visualiza"));
    B_Visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    B_Imprime->setText(tr("&Imprime"));
    B_Imprime->setToolTip(tr("Imprimir o relatório"));
    B_Envia->setText(tr("&Envia"));
    B_Envia->setToolTip(tr("Enviar E-mail"));
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a janela"));
}

// The order matters: clearing the focus lets the focused control run its exit handling before the
// report reads the options, and this happens even for a click that is then refused. An exception
// raised there leaves the flag as it was.
void TF_Print_Form5::guarded(const ClickEvent& handler, QObject* sender) {
    // The control that had the focus finishes its pending input first.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // A second click can arrive while the running handler processes events, for example behind a
    // progress window. Abort ends it before the handler is reached.
    if (BotaoClicado)
        throw Abort();
    BotaoClicado = true;
    // Clears the flag on every way out, exceptions included; otherwise one failed report would
    // block the buttons for good. It is created after the check above, so a refused click does not
    // clear the flag of the one still running.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{BotaoClicado};
    // Calling an empty std::function would throw, so an unset handler simply does nothing.
    if (handler)
        handler(sender);
}

void TF_Print_Form5::VisualizaClickProtegido(QObject* sender) {
    guarded(EventoVisualizaFilho, sender);
}

void TF_Print_Form5::ImprimeClickProtegido(QObject* sender) {
    guarded(EventoImprimeFilho, sender);
}

void TF_Print_Form5::B_ConfiguraClick() {
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    ui::execModal(dialog);
}

void TF_Print_Form5::Preview(QObject*, report::Report& Report) {
    // The form is the parent for window placement, while the unique_ptr deletes the preview as
    // soon as Execute returns or throws. Deleting a child also removes it from its parent, so it
    // is not deleted twice.
    auto preview = std::make_unique<TF_Preview>(this);
    preview->Execute(Report);
}

// A new path is accepted without a question. For an existing file, every answer other than Yes
// keeps it.
bool TF_Print_Form5::mayOverwrite(const QString& path) {
    if (!QFileInfo::exists(path))
        return true;
    return ui::showMessage(ui::MessageKind::Warning,
                           tr("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo "
                              "existente?"),
                           ui::MessageButtons::YesNo) == ui::Answer::Yes;
}

// Keeping an existing file returns quietly, while cancelling the writing throws Abort. Errors from
// the writer are not caught here and reach the caller.
void TF_Print_Form5::exportar_excel(db::Query& Q_Registro, const QString& caminho,
                                    int NumeroTotalColunas) {
    if (!mayOverwrite(caminho))
        return;
    bool done = false;
    {
        // The inner block ends the hourglass and the progress window before the closing message
        // appears.
        ui::Hourglass wait;
        ExportProgress progress(this, tr("Exportando..."));
        // The count is taken only from an open query that is not forward-only; otherwise the
        // progress runs without a maximum.
        if (Q_Registro.isActive() && !Q_Registro.uniDirectional())
            progress.setMaximum(Q_Registro.recordCount());
        done = writeCellsWorkbook(Q_Registro, caminho, NumeroTotalColunas,
                                  [&](int rows) { return progress.step(rows); });
    }
    if (!done)
        throw Abort(); // cancelled: no file was written
    ui::showInformation(tr("Relatório exportado com sucesso"));
}

// The overwrite question is not asked in this export. Failures become messages and a normal
// return, so only a cancel reaches the caller as Abort.
void TF_Print_Form5::exportar_excel2(db::Query& Q_Registro, const QString& caminho) {
    bool done = false;
    try {
        // Both objects live inside the try block, so they are gone before a catch block shows its
        // message.
        ui::Hourglass wait;
        ExportProgress progress(this, tr("Exportando..."));
        if (Q_Registro.isActive() && !Q_Registro.uniDirectional())
            progress.setMaximum(Q_Registro.recordCount());
        // Each export through this form adds one more empty sheet after "Relatório".
        ++emptySheets_;
        // The first export passes 1, the second 2. The count also rises when the export is
        // cancelled or fails.
        done = writeTypedWorkbook(Q_Registro, caminho, emptySheets_,
                                  [&](int rows) { return progress.step(rows); });
    } catch (const Abort&) {
        // Abort has to be caught ahead of the general handlers, or a cancel would be reported as a
        // failed export.
        throw;
    } catch (const shell::FileError& e) {
        // The file could not be written (folder missing, protected file, disk full): the user
        // is told what happened; nothing was put in place.
        ui::showWarning(e.message());
        return;
    } catch (const Error& e) {
        // The workbook refused what it was given: its reason, not a guess about Office.
        ui::showWarning(e.message());
        return;
    } catch (...) {
        // The workbook itself failed: what the message's words describe.
        ui::showInformation(tr("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o "
                               "programa: Office ou OpenOffice."));
        return;
    }
    if (!done)
        throw Abort();
    ofereceAbrirPlanilha(caminho);
}

// Asks before writing and reports an Error as a warning. Unlike exportar_excel2 it has no catch
// for everything else, so other exceptions go on to the caller.
void TF_Print_Form5::exportar_excel_relatorio(db::Query& Q_Registro,
                                              const std::vector<ExportColumn>& colunas,
                                              const QString& caminho) {
    if (!mayOverwrite(caminho))
        return;
    bool done = false;
    try {
        ui::Hourglass wait;
        ExportProgress progress(this, tr("Exportando..."));
        if (Q_Registro.isActive() && !Q_Registro.uniDirectional())
            progress.setMaximum(Q_Registro.recordCount());
        done = writeReportWorkbook(Q_Registro, colunas, caminho,
                                   QCoreApplication::translate("korva::framework", "Relatório"),
                                   [&](int rows) { return progress.step(rows); });
    } catch (const Abort&) {
        throw;
    } catch (const Error& e) {
        // The file could not be written, or the workbook refused: the user is told why, and
        // nothing was put in place.
        ui::showWarning(e.message());
        return;
    }
    if (!done)
        throw Abort();
    ofereceAbrirPlanilha(caminho);
}

// A finished workbook: the user may open it at once.
void TF_Print_Form5::ofereceAbrirPlanilha(const QString& caminho) {
    if (ui::showMessage(ui::MessageKind::Confirmation,
                        tr("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                        ui::MessageButtons::YesNo) == ui::Answer::Yes)
        abrir_planilha(caminho);
}

void TF_Print_Form5::abrir_planilha(const QString& Arquivo) {
    // A failed start is only a warning: the exported file is already complete and stays where it
    // is.
    if (!shell::openDocument(Arquivo))
        ui::showWarning(
            tr("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique "
               "se algum destes softwares estão instalado!"));
}

void TF_Print_Form5::exportar_pdf(report::Report& ppRelatorio, const QString& caminho) {
    if (!mayOverwrite(caminho))
        return;
    bool done = false;
    {
        ui::Hourglass wait;
        ExportProgress progress(this, tr("Exportando..."));
        // Progress counts pages here, not rows, and no maximum is set. A false result from the
        // step callback's export leads to the Abort below.
        done =
            report::writePdf(ppRelatorio, caminho, [&](int page) { return progress.step(page); });
    }
    if (!done)
        throw Abort();
    ui::showInformation(tr("Relatório exportado com sucesso"));
}

// The dialog receives pointers, so the query and the report must live until showModal returns.
void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    auto dialog = std::make_unique<TF_RelatorioExportar>(this);
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->NumeroTotalColunas = NumeroTotalColunas;
    dialog->showModal();
}

// The same dialog, but filled with the list of columns; NumeroTotalColunas keeps the dialog's own
// initial value.
void TF_Print_Form5::exportar_relatorio(db::Query* Q_Registro, report::Report* ppRelatorio,
                                        const std::vector<ExportColumn>& colunas) {
    auto dialog = std::make_unique<TF_RelatorioExportar>(this);
    dialog->Q_Registro = Q_Registro;
    dialog->ppRelatorio = ppRelatorio;
    dialog->colunas = colunas;
    dialog->showModal();
}

} // namespace korva::framework
