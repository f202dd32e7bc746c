/*
 * Turns a caught exception into what the user sees. A marker in its text selects the path: either
 * the server rewords the message and this box shows it, or the server records inconsistencies, a
 * separate window lists them and the records are cleared. The dialog object is reused, so the last
 * message and technical text stay until the next error of the first kind replaces them.
 */
#include "library/ErrorDialog.h"

#include "library/ServerRoutines.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Modal.h"
#include "ui_ErrorDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QStyle>

namespace korva::library {

TF_Erro::TF_Erro(db::Database& db, QWidget* parent)
    : QDialog(parent), db_(db), ui_(std::make_unique<Ui::TF_Erro>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("F_Erro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui_->Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ui_->Copiarinformaestcnicas1);
    PopupMenu1->addAction(ui_->Fechar1);
    // The action also belongs to the dialog itself, so a shortcut assigned to it works while the
    // menu is closed.
    addAction(ui_->Fechar1);
    connect(ui_->Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ui_->Memo1->mapToGlobal(at)); });
    connect(ui_->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_->Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(ui_->Copiarinformaestcnicas1, &QAction::triggered, this,
            [this] { Copiarinformaestcnicas1Click(); });
}

TF_Erro::~TF_Erro() = default;

QString TF_Erro::messageShown() const {
    return ui_->Memo1->toPlainText();
}

void TF_Erro::SpeedButton1Click() {
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    // The empty entry becomes a blank line between the two sections, since each entry gets its own
    // line end.
    const QStringList entries = {
        QStringLiteral("****** Mensagem Exibida ******"), ui_->Memo1->toPlainText(), QString(),
        QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QString text;
    for (const QString& e : entries)
        text += e + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

void TF_Erro::Translate(QObject*, std::exception_ptr E) {
    const QString raw = ui::exceptionText(E);
    if (!raw.contains(QLatin1String("CTB_ONLINE"))) {
        // Stored before the server call, so the raw text is kept even if that call throws.
        sMensagemTecnica = raw;
        // A failure here (the connection itself lost) passes on; the box is not shown.
        const QString message = ServerRoutines(db_).mensagemErro(raw);
        ui_->Memo1->setPlainText(message);
        ui::execModal(*this);
        return;
    }
    ServerRoutines routines(db_);
    // Recording precedes the window because its query reads what was recorded. If this call
    // throws, neither the window nor the clearing runs.
    routines.gravaInconsistencia();
    const auto clear = [&] {
        routines.zeraInconsistencia();
        db_.execSql(QStringLiteral("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    };
    try {
        showInconsistencies();
    } catch (...) {
        // The table is emptied also when the window fails; the window's failure passes on.
        try {
            // A second failure while clearing is swallowed so that the rethrow below still carries
            // the window's own exception.
            clear();
        } catch (...) {
        }
        throw;
    }
    // On the normal path a failure to clear does reach the caller.
    clear();
}

void TF_Erro::showInconsistencies() {
    // Without a factory, or with no rows to list, nothing is shown, yet Translate still clears the
    // records.
    if (!createInconsistencyWindow)
        return;
    std::unique_ptr<InconsistencyWindow> window = createInconsistencyWindow();
    if (window->reopen() > 0)
        window->showModal();
}

void TF_Erro::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        ui_->retranslateUi(this);
    QDialog::changeEvent(event);
}

} // namespace korva::library
