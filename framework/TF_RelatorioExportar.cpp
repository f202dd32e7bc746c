/*
 * Lets the user pick a format and a path, then passes the caller's query or report to an owned
 * TF_Print_Form5 that does the export. The caller sets Q_Registro, with colunas if wanted, for
 * Excel, or ppRelatorio for PDF. Those pointers are not owned, so their objects must still exist
 * when B_LocalizaClick runs. That method checks the path first, then the source the chosen format
 * needs, and stops with a message if either is missing.
 */
#include "framework/TF_RelatorioExportar.h"

#include "framework/TF_Print_Form5.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace korva::framework {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    resize(489, 168 + 37);
    b_detalhe->hide();
    b_imprime->hide();
    b_grafico->hide();

    auto* client = new QWidget(clientArea());
    auto* grid = new QGridLayout(client);
    Label1 = new QLabel(client);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxComboFormaExportar = new QComboBox(client);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->setFixedWidth(219);
    Label11 = new QLabel(client);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caminho = new QLineEdit(client);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setFixedWidth(331);
    b_arquivo = new QToolButton(client);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setAutoRaise(true);
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1);
    grid->addWidget(b_arquivo, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);
    clientLayout()->addWidget(client);
    setTabOrder(cxComboFormaExportar, caminho);

    ui::bindEvent(b_arquivo, &QToolButton::clicked, this, [this](bool) { b_arquivoClick(); });
    // Owned by the unique_ptr although this dialog is passed to its constructor: members are
    // destroyed before the QWidget base deletes its remaining children.
    F_Print_Form5 = std::make_unique<TF_Print_Form5>(this);
    // Comes last because retranslate() uses the widgets created above and also fills the format
    // list.
    retranslate();
}

// Defined here because the unique_ptr needs the complete TF_Print_Form5, which the header only
// forward-declares.
TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::retranslate() {
    TF_Consult_Form5::retranslate();
    setWindowTitle(tr("Exportar"));
    Label1->setText(tr("Formato"));
    Label11->setText(tr("Caminho"));
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
    // clear() drops the selection, so the index is saved first and a chosen PDF (1) survives a
    // language change. On the first call the list is empty and the index is -1, which max turns
    // into 0, Excel.
    const int index = cxComboFormaExportar->currentIndex();
    cxComboFormaExportar->clear();
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setCurrentIndex(std::max(0, index));
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    // A new showing starts at Excel again, while the path typed earlier stays.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick() {
    QFileDialog SaveDialog1(this);
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setDefaultSuffix(QStringLiteral("xlsx"));
    // A cancelled dialog leaves the path as it was.
    if (ui::execModal(SaveDialog1) == QDialog::Accepted && !SaveDialog1.selectedFiles().isEmpty())
        caminho->setText(SaveDialog1.selectedFiles().constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        ui::showInformation(
            tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    // Row 1 is PDF by the order of addItems in retranslate(); a change of that order must be made
    // here too.
    if (cxComboFormaExportar->currentIndex() == 1) {
        if (!ppRelatorio) {
            ui::showInformation(tr("Não há relatório para exportar."));
            return;
        }
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else {
        if (!Q_Registro) {
            ui::showInformation(tr("Não há dados para exportar."));
            return;
        }
        if (!colunas.empty())
            F_Print_Form5->exportar_excel_relatorio(*Q_Registro, colunas, caminho->text());
        else
            F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}

} // namespace korva::framework
