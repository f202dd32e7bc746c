#pragma once

#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/db/RowSource.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <optional>

namespace korva::import {

// One row as a run writes it to the staging table. An empty text stands for a null, as the host
// database stores it.
struct StagedValues {
    std::optional<qint64> banco;
    std::optional<qint64> agencia;
    QStringView digitoAgencia;
    std::optional<qint64> conta;
    QStringView digitoConta;
    QDate dataLancamento;
    Money valor;
    QStringView tipo;
    QStringView historico;
    QStringView numeroDocumento;
    qint64 ordem = 0;
    Money saldoInicial;
    Money totalDebito;
    Money totalCredito;
};

// The staged movements grouped as the resolved staging shows them, gathered while a run writes
// its rows, so that the view's next build need not read back what was just written. Histories
// are put in capitals here, the way the embedded engine's UPPER does it: only a connection to
// that engine may hand these to the view.
class StagedMovements {
public:
    // `expected`: about how many rows will come (0 when unknown).
    explicit StagedMovements(std::size_t expected = 0);
    StagedMovements(StagedMovements&&) noexcept;
    StagedMovements& operator=(StagedMovements&&) noexcept;
    ~StagedMovements();

    void add(const StagedValues& row);

    // What was gathered, handed to the view (which alone knows the type); empty after.
    struct Groups;
    std::unique_ptr<Groups> takeGroups();

private:
    std::unique_ptr<Groups> groups_;
};

// The rows of the resolved staging view (Q_TempExtratoBancario): the staged movements equal in
// every shown column but the amount as one row (amounts summed, first file position kept), each
// with the bank history, kind, cost object and commitment its mapping leads to, the agency and
// account it names, and the credit and debit totals of the file; ordered by account, day, file
// position and history code.
//
// The mappings and the accounts are resolved in SQL once per distinct bank, history and
// direction and once per distinct account; the movements are grouped and ordered here, by hash
// and sort, which costs a fraction of the sorts an engine needs to group and order them.
class ResolvedStaging : public db::RowSource {
public:
    // The next build takes these as the staging table's rows instead of reading the table; any
    // build after it reads the table again.
    virtual void takeOnce(StagedMovements written) = 0;
    // Forgets movements handed over and not yet taken.
    virtual void dropTaken() = 0;
    // The account chosen for the import, kept alone where a staged account matches it and
    // registered twins of it.
    virtual void preferAccount(qint64 conta) = 0;
};

std::shared_ptr<ResolvedStaging> resolvedStagingRows(db::Database& db, const QString& movements);

} // namespace korva::import
