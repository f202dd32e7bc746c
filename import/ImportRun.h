#pragma once

#include "import/ImportSession.h"
#include "import/StagedMovement.h"
#include "import/Staging.h"

#include <QString>
#include <functional>

namespace korva::import {

// The parser the import dialog chooses: CNAB 240 for bank 237, for bank 637 or generic, the
// 200-column text layout, or OFX.
enum class ImportLayout { Cnab237, Cnab637, Cnab, Txt, Ofx };

// The account chosen on the statement list form, as the import reads it.
struct ChosenAccount {
    qint64 sequencialContaCorrente = 0;
    qint64 sequencialAgencia = 0;
    QString codigoBanco;   // the bank code as the list form shows it, e.g. "237"
    QString codigoAgencia; // shown in the review form's header
    QString contaDigito;   // account number, "-" and digit
};

struct ImportRequest {
    ImportLayout layout = ImportLayout::Cnab;
    QString path;
    ChosenAccount account;
    Period period; // the whole file unless "Somente período"
};

// The message box a run ends with when it stops before the review.
enum class MessageKind { None, Error, Warning, Information };

struct ImportOutcome {
    // Staged and validated: the review form opens (the log may hold inconsistencies).
    bool staged = false;
    MessageKind kind = MessageKind::None;
    QString message; // ImportWords
    // The OFX import closes the import dialog when the file holds reconciled days.
    bool closeDialog = false;

    // Why a run stopped before the review.
    enum class Stop { None, NoData, InvalidStructure, KindNotRegistered, ReconciledDays };
    Stop stop = Stop::None;

    static ImportOutcome reviewed() { return {true, MessageKind::None, {}, false, Stop::None}; }
    static ImportOutcome noData();
    static ImportOutcome invalidStructure(bool ofx);
    static ImportOutcome kindNotRegistered(const QString& code);
    static ImportOutcome reconciledDays(const QString& dias);
};

// Reports progress of long work (done of total, total 0 when unknown); returning false cancels.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// One import run of a session: reads the file, empties the working tables only once the file
// was read whole, stages the movements of the period and validates them. The session's
// transaction stays open for the review and the posting. Conversion errors of the file
// (StatementError) and database errors propagate, with the session's transaction rolled back.
class ImportRun {
public:
    explicit ImportRun(ImportSession& session) : session_(session), staging_(session.staging()) {}

    // `progress` follows the staging of the file's movements, `validation` the validation pass
    // over the resolved rows; each hears its last count when its phase ends.
    ImportOutcome run(const ImportRequest& request, const Progress& progress = {},
                      const Progress& validation = {});

private:
    ImportOutcome runFixed(const ImportRequest& request, const Progress& progress,
                           const Progress& validation);
    ImportOutcome runOfx(const ImportRequest& request, const Progress& progress,
                         const Progress& validation);

    ImportSession& session_;
    Staging& staging_;
};

// Dialog checks of an import run, before any parser: the period, the path, the file.
// Returns the message to show (error, OK button), or an empty text when the run may go on.
QString checkImportInput(const QDate& from, const QDate& to, const QString& path);

} // namespace korva::import
