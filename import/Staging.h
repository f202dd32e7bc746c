#pragma once

#include "import/ResolvedStaging.h"
#include "import/StagedMovement.h"
#include "platform/core/Error.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QByteArrayView>
#include <QChar>
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korva::import {

// One row of the inconsistency log.
struct Inconsistency {
    QString erro;
    QString solucao;
    QString tipo;
    QString historico; // empty: null
    QString numeroDocumento;
    QDate dataMovimento;
};

// How the validation pass words and checks one import: the bank the file must carry (0 for no
// check) and the two bank suffixes of the history messages.
struct ValidationWording {
    int bankCheck = 0;
    QString suffix1;
    QString suffix2;
    // The OFX import hands the log only the first 80 characters of a document, trimmed.
    bool cutDocument = false;

    static ValidationWording cnab237();
    static ValidationWording cnab637();
    // Generic CNAB 240, the text layout, OFX and the review form: " e Banco <code>. ".
    static ValidationWording forBank(const QString& bankCodeText, bool cutDocument = false);
};

// The values of one row of the resolved staging view that the validation pass checks, named
// after the view's columns. Texts are the view's UTF-8 bytes: a null text has no data, and
// equals an empty one wherever the pass compares or prints them.
struct StagedRow {
    QDate dataLancamento;
    std::optional<qint64> sequencialContaCorrente;
    qint64 banco = 0; // 0 for a null
    std::optional<qint64> codigoHistoricoBancario;
    QByteArrayView tipo;
    QByteArrayView tipoEspecieMovimento;
    QByteArrayView contaDebitoCredito;
    // Only the messages use these: the pass reads them for a row that is not clean.
    QByteArrayView numeroDocumento;
    QByteArrayView conta;
    QByteArrayView agencia;
    QByteArrayView historico;
    QByteArrayView descTipo;
    QByteArrayView descTipoEspecieMovimento;
};

// Steps 1 and 2 of the validation pass for one row: what the log gets for it, in the order it
// gets it (none for a clean row). `contaEscolhida` is the account chosen on the form.
std::vector<Inconsistency> checkStagedRow(const StagedRow& row, qint64 contaEscolhida,
                                          const ValidationWording& wording);
// True when the row passes every check of steps 1 and 2; decided without the message texts.
bool isCleanStagedRow(const StagedRow& row, qint64 contaEscolhida,
                      const ValidationWording& wording);

// The log's entries (category "S") for the parts of a file whose trailers do not agree with
// their records: one per lot, naming it, and one for the file.
std::vector<Inconsistency> damagedFileInconsistencies(const std::vector<DamagedPart>& damage);

// Raised when the user cancels a long run; everything of the run is rolled back.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Processo cancelado pelo usuário."; }
};

// Another session held what the import or posting needed for longer than the bounded wait.
class SessionBusy : public Error {
public:
    SessionBusy();
};

// True when `e` is the engine giving up a lock wait (PostgreSQL's lock_timeout).
bool isLockWaitTimeout(const std::exception& e);

// The import's working tables on one database session: the staged movements, the
// inconsistency log, the resolved staging view over them, the validation pass and the
// reconciled-day list (key list 7).
//
// On PostgreSQL the tables are views that show each session its own rows. On SQLite they are
// temporary tables of the connection: the same privacy, and since their rows are rebuilt from
// the file at every import they live in the connection's scratch database, whose commits cost
// no flush to disk, while the statement tables keep full durability.
class ImportSession;

class Staging {
public:
    // The staging of `session`, which commits what the log writes.
    Staging(db::Database& db, ImportSession& session);
    ~Staging();
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    db::Database& db() { return db_; }

    // The qualified names of the two working tables on this engine.
    const QString& movementsTable() const { return movements_; }
    const QString& errorsTable() const { return errors_; }

    // Creates the working tables of this connection when they are missing (SQLite only).
    void ensureTables();

    // How long one statement of an import or posting waits for a lock that another session
    // holds before it gives up with SessionBusy (PostgreSQL; SQLite has its busy timeout).
    static inline int lockWaitMs = 10000;
    // Bounds the session's lock waits; a setting of the session, so it outlives the current
    // transaction once that commits (and is set again by every import and posting).
    void boundLockWaits();

    // Empties both working tables (no commit of its own) and forgets the file's own
    // inconsistencies.
    void LimpaTabelasTemporarias();
    // Removes the session's working rows (both tables and the reconciled days' key list) in a
    // transaction of its own: the import they belonged to is over.
    void discardWorkingRows();
    // What is wrong with the file as a whole rather than with one movement (a damaged file,
    // statements of other accounts): every validation pass of this import, the review's
    // re-validations included, logs these first.
    void setFileInconsistencies(std::vector<Inconsistency> found);
    // The account chosen for this import: where a staged account matches several registered
    // ones, the view keeps the chosen one, or else the active ones.
    void setChosenAccount(qint64 conta);
    // Adds one row to the log. The rows are written a batch at a time, each batch committed at
    // once with whatever the session wrote before it, so that the log survives a rollback of
    // the import; every pass ends with the rest written (flushLog), and every read of the log
    // writes what is pending first.
    void RegistraInconsistencia(const QString& erro, const QString& solucao, QChar tipo,
                                const QDate& dataMovimento, const QString& numeroDocumento,
                                const QString& historico);
    // Writes and commits the log rows not yet written.
    void flushLog();

    // The resolved staging view (Q_TempExtratoBancario), reopened.
    db::Query& Q_TempExtratoBancario() { return *view_; }
    // With `written`, the movements a run has just written, which are the whole of the staging
    // table: the view is built from them instead of reading them back.
    void reopenView(std::optional<StagedMovements> written = std::nullopt);
    // Where the view may be built from the rows a run writes (the engine stores every value as
    // it is given, without rounding or checking it): an empty gathering of about `expected`
    // rows for the run to fill and hand to reopenView. None elsewhere.
    std::optional<StagedMovements> gatherWrittenRows(std::size_t expected) const;

    // Reports the rows checked (done of total); returning false cancels.
    using RowProgress = std::function<bool(qint64 done, qint64 total)>;
    // The whole validation pass: steps 1 and 2, then the existing statement of the last day.
    void ValidaMovimentosImportados(qint64 contaEscolhida, const ValidationWording& wording,
                                    const RowProgress& progress = {});
    // Steps 1 and 2 alone (empties key list 7 first); F is the first row's account.
    void validateRows(qint64 contaEscolhida, const ValidationWording& wording,
                      const RowProgress& progress = {});
    // Step 3: a statement of the first row's account on the last staged day.
    void checkLastDay();

    // Adds the day to key list 7 when the account has a reconciled statement on it.
    void VerificaDiaConciliado(const QDate& day, qint64 conta);
    // Number of distinct staged days and the last of them.
    std::pair<int, QDate> UltimaDataImportada();
    // The reconciled days of key list 7 joined with ","; false when there are none.
    bool LeDiasConciliados(QString& dias);

    // The log as written.
    std::vector<Inconsistency> inconsistencies();
    int inconsistencyCount();

    // Q_Inconsistencias: distinct error, solution and category label, ordered by the label.
    QString inconsistencyReportSql() const;

    // Statement of an account on a day (Q_ExtratoBancario): its id, or a null variant.
    QVariant statementOn(qint64 conta, const QDate& day);

    // The bytes of the file the last run staged: posting stores these, not whatever the path
    // holds by then.
    QByteArray importedFile;

private:
    db::Database& db_;
    ImportSession& session_;
    QString movements_;
    QString errors_;
    std::unique_ptr<db::Query> view_;
    std::shared_ptr<ResolvedStaging> resolved_; // the view's rows
    struct PendingLogRow {
        QString erro, solucao;
        QChar tipo;
        QDate dataMovimento;
        QString numeroDocumento, historico;
    };
    std::vector<PendingLogRow> pendingLog_;
    std::unique_ptr<db::BulkStatement> logBatch_; // a whole batch in one statement
    std::unique_ptr<db::Query> reconciled_;
    std::vector<std::pair<QDate, bool>> reconciledDays_; // days already looked up in this pass
    qint64 reconciledAccount_ = -1;
    std::vector<Inconsistency> fileInconsistencies_;
};

// Money as the log and the views print it; a day as dd/mm/yyyy.
QString ddmmyyyy(const QDate& d);
// A date column read as a day, whatever type the engine hands back (null gives an invalid date).
QDate dateOf(const db::Field& f);

} // namespace korva::import
