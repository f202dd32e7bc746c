#pragma once

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QDialog;

namespace korva::framework {
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
} // namespace korva::framework

namespace korva::db {
class Database;
}

namespace korva::library {

class TF_Erro;
class TDataModule_Library;

// Whether the local clock is within three hours (0.125 day) of the server's; the bounds pass.
bool clockWithinTolerance(const QDateTime& local, const QDateTime& server);

// The plug-in's global objects and what its three exports do with them.
class LibraryRuntime {
public:
    static LibraryRuntime& instance();

    // Creates the global objects, in their order, and sets the dates' text form to dd/mm/yyyy.
    // Runs when the plug-in is loaded into a running application, or at the first export.
    void startUp();
    bool isStarted() const { return started_; }

    // `handle` is the host's open QSqlDatabase.
    void DBSync(void* handle);
    void Ex_F_ExtratoBancario(bool modal);
    void LibExit();

    // Test seams: the two clocks of the check, and the list form to open.
    std::function<QDateTime()> localClock;
    std::function<QDateTime()> serverClock;
    std::function<QDialog*(db::Database& db)> createListForm;

    QPointer<framework::TF_PesquisaGlobal> F_PesquisaGlobal;
    QPointer<framework::TF_PesquisaGlobal2> F_PesquisaGlobal2;
    QPointer<framework::TF_PesquisaGlobal5> F_PesquisaGlobal5;
    QPointer<framework::TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
    QPointer<TF_Erro> F_Erro;
    QPointer<TDataModule_Library> DataModule_Library;
    QPointer<QDialog> F_ExtratoBancario;

private:
    LibraryRuntime();
    bool started_ = false;
    // Every list form created and not yet destroyed: a non-modal one stays until LibExit, and
    // so does one whose clock check failed.
    std::vector<QPointer<QDialog>> listForms_;
};

} // namespace korva::library
