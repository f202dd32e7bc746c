/*
 * Shows the host's main window and drives the plug-in through three entry points. start() loads
 * the library, resolves the exports and passes on the session; the menu then opens the feature or
 * repeats the handover in another language. Calls into the plug-in go through callPlugin, which
 * turns exceptions into error messages. The HostSession is held by reference, so it must outlive
 * the window, whose destructor still calls LibExit.
 */
#include "host/MainWindow.h"

#include "host/HostSession.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RememberedState.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

namespace korva::host {

MainWindow::MainWindow(HostSession& session, const QString& pluginPath, int language, int company,
                       bool modal)
    : session_(session), plugin_(pluginPath), language_(language), company_(company),
      modal_(modal) {
    // Menus and actions start without text; retranslate() fills them in at the end of the
    // constructor and again on each language change.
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
        // triggered fires when the user picks an entry, not on the setChecked above, so building
        // the menu starts no handover. The number is copied because the loop variable is gone by
        // then.
        connect(a, &QAction::triggered, this, [this, n = number] { switchLanguage(n); });
    }

    status_ = new QLabel(this);
    status_->setMargin(24);
    status_->setAlignment(Qt::AlignCenter);
    setCentralWidget(status_);
    statusBar()->showMessage(session_.describe());
    resize(720, 420);
    // Comes after resize, so 720 x 420 remains when no geometry was remembered. The key must match
    // the one in closeEvent.
    ui::remembered::restoreGeometry(*this, QStringLiteral("korva-host/MainWindow"));
    retranslate();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    ui::remembered::saveGeometry(*this, QStringLiteral("korva-host/MainWindow"));
    QMainWindow::closeEvent(event);
}

MainWindow::~MainWindow() {
    // The library's windows and objects go before the library itself.
    if (exports_.libExit)
        callPlugin(tr("Não foi possível encerrar o módulo:"), exports_.libExit);
    exports_ = {};
    if (plugin_.isLoaded())
        plugin_.unload();
}

bool MainWindow::start() {
    if (!plugin_.load()) {
        ui::showError(tr("Não foi possível carregar o módulo %1:\n%2")
                          .arg(plugin_.fileName(), plugin_.errorString()));
        return false;
    }
    // Collected in a local first: if an export is missing, exports_ stays empty and the destructor
    // unloads the library without calling LibExit.
    PluginEntryPoints resolved;
    resolved.dbSync = reinterpret_cast<KorvaDBSync>(plugin_.resolve("DBSync"));
    resolved.open =
        reinterpret_cast<KorvaExFExtratoBancario>(plugin_.resolve("Ex_F_ExtratoBancario"));
    resolved.libExit = reinterpret_cast<KorvaLibExit>(plugin_.resolve("LibExit"));
    if (!resolved.dbSync || !resolved.open || !resolved.libExit) {
        ui::showError(tr("O módulo %1 não exporta as funções esperadas.").arg(plugin_.fileName()));
        return false;
    }
    return start(resolved);
}

bool MainWindow::start(const PluginEntryPoints& entryPoints) {
    // Stored before the handover, so LibExit is still called by the destructor when that handover
    // fails.
    exports_ = entryPoints;
    return syncSession();
}

bool MainWindow::callPlugin(const QString& context, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (...) {
        // With an empty exception text the context stands alone; otherwise the text follows it on
        // a new line.
        const QString text = ui::exceptionText(std::current_exception());
        ui::showError(text.isEmpty() ? context : context + QLatin1Char('\n') + text);
        return false;
    }
}

bool MainWindow::syncSession() {
    // The connection carries the company and the session's settings before it is handed over.
    return callPlugin(tr("Não foi possível passar a sessão ao módulo:"), [this] {
        // Both steps must precede dbSync, which reads the rows. A database failure in either is
        // shown under the same message as a plug-in failure.
        session_.prepareConnection(company_);
        session_.writeSessionRows(language_, company_);
        exports_.dbSync(nullptr, &session_.connection(), nullptr);
    });
}

void MainWindow::openFeature() {
    if (!exports_.open)
        return;
    callPlugin(tr("Não foi possível abrir o Lançamento de Extrato Bancário:"),
               [this] { exports_.open(nullptr, modal_); });
}

void MainWindow::switchLanguage(int language) {
    language_ = language;
    // The plug-in takes its language from the session rows that DBSync reads.
    if (exports_.dbSync)
        syncSession();
}

void MainWindow::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, so the menus follow a
    // language switch made inside the plug-in.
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
