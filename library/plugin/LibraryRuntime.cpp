#include "library/plugin/LibraryRuntime.h"

#include "framework/TF_EntryGrid5.h"
#include "framework/TF_PesquisaGlobal.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "framework/TF_PesquisaGlobal5.h"
#include "framework/TF_PesquisaGlobal5Report.h"
#include "import/ui/TF_ExtratoBancarioImportar.h"
#include "library/DataModule.h"
#include "library/ErrorDialog.h"
#include "library/SharedRoutines.h"
#include "platform/db/Database.h"
#include "platform/i18n/LanguageDispatcher.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"
#include "statement/ExtratoBancarioEntry.h"
#include "statement/TF_ExtratoBancario.h"
#include "statement/TF_ExtratoBancarioRelatorio.h"
#include "statement/TF_ProcessarContabilizacaoInconsistencia.h"

#include <QApplication>
#include <QLocale>
#include <QSqlDatabase>

namespace korva::library {

bool clockWithinTolerance(const QDateTime& local, const QDateTime& server) {
    // 0.125 day, compared in milliseconds so that the bounds themselves pass exactly.
    constexpr qint64 tolerance = 3LL * 60 * 60 * 1000;
    const qint64 difference = server.msecsTo(local);
    return difference >= -tolerance && difference <= tolerance;
}

LibraryRuntime& LibraryRuntime::instance() {
    static LibraryRuntime runtime;
    return runtime;
}

LibraryRuntime::LibraryRuntime() {
    // Instants, not wall-clock texts: a user in another time zone than the server's session
    // is not told the clocks differ.
    localClock = [] {
        return QDateTime::currentDateTimeUtc();
    };
    serverClock = [] {
        return serverInstant();
    };
    createListForm = [this](db::Database& db) -> QDialog* {
        statement::installEntryForm(statement::statementFormHooks());
        auto* form = new statement::TF_ExtratoBancario(db);
        // The account search uses the library's one grid search dialog.
        form->F_PesquisaGlobal5 = F_PesquisaGlobal5;
        form->hooks.showReportDialog = statement::showStatementReportDialog;
        return form;
    };
}

void LibraryRuntime::startUp() {
    if (started_)
        return;
    started_ = true;
    // The database component comes first: the dialogs hold queries on it. The data module,
    // created last as the order of the globals has it, takes it over.
    auto* dataBase = new db::Database(QStringLiteral("Data_Base"));
    F_PesquisaGlobal = new framework::TF_PesquisaGlobal(*dataBase);
    F_PesquisaGlobal2 = new framework::TF_PesquisaGlobal2(*dataBase);
    F_PesquisaGlobal5 = new framework::TF_PesquisaGlobal5(*dataBase);
    F_PesquisaGlobal5Report = new framework::TF_PesquisaGlobal5Report(*dataBase);
    F_Erro = new TF_Erro(*dataBase);
    // The error dialog opens the accounting inconsistency window of the statement module.
    F_Erro->createInconsistencyWindow = [dataBase]() -> std::unique_ptr<InconsistencyWindow> {
        return std::make_unique<statement::InconsistencyWindow>(*dataBase);
    };
    // The list's import button opens the import dialog.
    statement::statementFormHooks().showImportDialog = [](statement::TF_ExtratoBancario& list) {
        import::TF_ExtratoBancarioImportar::showFor(list);
    };
    DataModule_Library = new TDataModule_Library(QCoreApplication::applicationDirPath(), dataBase);
    // Dates read and written as text follow the Brazilian short form, dd/mm/yyyy.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void LibraryRuntime::DBSync(void* handle) {
    startUp();
    // Every exception that escapes a handler of the library is shown by the error dialog.
    ui::setApplicationErrorHandler([](QObject* sender, std::exception_ptr error) {
        if (TF_Erro* dialog = LibraryRuntime::instance().F_Erro)
            dialog->Translate(sender, error);
    });
    db::Database& db = *DataModule_Library->Database1;
    const QSqlDatabase& connection = *static_cast<const QSqlDatabase*>(handle);
    db.closeDataSets();
    db.close();
    db.attach(connection);
    const QString params = DataModule_Library->LeParametrosSessao();
    db.close();
    db.setParams(params.isEmpty() ? QStringList() : params.split(QLatin1Char('\n')));
    db.attach(connection);
    const int language =
        TDataModule_Library::integerParam(db.params(), QStringLiteral("LANGUAGE"), 1);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language);
    ui::setLanguage(
        static_cast<ui::Language>(DataModule_Library->siLangDispatcher_Main->activeLanguage()));
}

void LibraryRuntime::Ex_F_ExtratoBancario(bool modal) {
    startUp();
    QDialog* form = createListForm(*DataModule_Library->Database1);
    F_ExtratoBancario = form;
    std::erase_if(listForms_, [](const QPointer<QDialog>& f) { return f.isNull(); });
    listForms_.emplace_back(form);
    if (!modal) {
        // Closing only hides it; it goes with the library.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        return;
    }
    // A failing server query leaves the form created, as it was before the check.
    const QDateTime server = serverClock();
    const QDateTime local = localClock();
    if (!clockWithinTolerance(local, server))
        ui::showMessage(
            ui::MessageKind::Warning,
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            ui::MessageButtons::Ok);
    else
        ui::execModal(*form);
    delete form;
}

void LibraryRuntime::LibExit() {
    // The statement forms go first: they use the dialogs and the database below.
    F_ExtratoBancario = nullptr;
    std::vector<QPointer<QDialog>> forms;
    forms.swap(listForms_);
    for (QPointer<QDialog>& form : forms)
        delete form.data();
    auto release = [](auto& global) {
        auto* object = global.data();
        global = nullptr;
        delete object;
    };
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
    ui::setApplicationErrorHandler({});
    started_ = false;
}

} // namespace korva::library
