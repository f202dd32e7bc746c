#include "host/MainWindow.h"

#include "host/HostSession.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace korva::host {

MainWindow::MainWindow(HostSession& session, const QString& pluginPath, int language, int company,
                       bool modal)
    : session_(session), plugin_(pluginPath), language_(language), company_(company),
      modal_(modal) {
    financeMenu_ = menuBar()->addMenu(QString());
    openAction_ = financeMenu_->addAction(QString(), this, &MainWindow::openFeature);
    openAction_->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    financeMenu_->addSeparator();
    quitAction_ = financeMenu_->addAction(QString(), this, &QWidget::close);
    quitAction_->setShortcut(QKeySequence::Quit);

    languageMenu_ = menuBar()->addMenu(QString());
    auto* group = new QActionGroup(this);
    const std::pair<int, QString> languages[] = {{1, QStringLiteral("Português")},
                                                 {2, QStringLiteral("Español")},
                                                 {3, QStringLiteral("English")}};
    for (const auto& [number, name] : languages) {
        QAction* a = languageMenu_->addAction(name);
        a->setCheckable(true);
        a->setChecked(number == language_);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, n = number] { switchLanguage(n); });
    }

    status_ = new QLabel(this);
    status_->setMargin(24);
    status_->setAlignment(Qt::AlignCenter);
    setCentralWidget(status_);
    statusBar()->showMessage(session_.describe());
    resize(720, 420);
    retranslate();
}

MainWindow::~MainWindow() {
    if (libExit_)
        libExit_();
    plugin_.unload();
}

bool MainWindow::start() {
    if (!plugin_.load()) {
        QMessageBox::critical(this, tr("Erro"),
                              tr("Não foi possível carregar o módulo %1:\n%2")
                                  .arg(plugin_.fileName(), plugin_.errorString()));
        return false;
    }
    dbSync_ = reinterpret_cast<KorvaDBSync>(plugin_.resolve("DBSync"));
    openStatements_ =
        reinterpret_cast<KorvaExFExtratoBancario>(plugin_.resolve("Ex_F_ExtratoBancario"));
    libExit_ = reinterpret_cast<KorvaLibExit>(plugin_.resolve("LibExit"));
    if (!dbSync_ || !openStatements_ || !libExit_) {
        QMessageBox::critical(
            this, tr("Erro"),
            tr("O módulo %1 não exporta as funções esperadas.").arg(plugin_.fileName()));
        libExit_ = nullptr;
        return false;
    }
    syncSession();
    return true;
}

void MainWindow::syncSession() {
    session_.writeSessionRows(language_, company_);
    dbSync_(nullptr, &session_.connection(), nullptr);
}

void MainWindow::openFeature() {
    if (openStatements_)
        openStatements_(nullptr, modal_);
}

void MainWindow::switchLanguage(int language) {
    language_ = language;
    // The plug-in takes its language from the session rows that DBSync reads.
    if (dbSync_)
        syncSession();
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::retranslate() {
    setWindowTitle(tr("Korva ERP"));
    financeMenu_->setTitle(tr("&Financeiro"));
    openAction_->setText(tr("Lançamento de &Extrato Bancário"));
    quitAction_->setText(tr("&Sair"));
    languageMenu_->setTitle(tr("&Idioma"));
    status_->setText(tr("Financeiro ▸ Lançamento de Extrato Bancário (Ctrl+E) abre o módulo."));
}

} // namespace korva::host
