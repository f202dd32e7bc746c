#pragma once

#include "import/ImportRun.h"
#include "import/ImportSession.h"
#include "import/Staging.h"
#include "platform/core/Error.h"
#include "platform/core/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <stdexcept>
#include <vector>

namespace korva::import {

struct PostingResult {
    int statements = 0; // statements created
    int items = 0;
    std::vector<QDate> days; // days that received items, ascending
    // Days whose existing reconciled statement received items and so was reopened.
    std::vector<QDate> reopenedReconciledDays;
    // The information message the window shows at the end.
    QString message;
};

// A posting refused before anything was written, why, and its warning (ImportWords).
struct PostingRefusal {
    enum class Reason {
        None,
        NothingToPost,     // the staging is empty
        ReconciledDays,    // the file holds days already reconciled
        ExistingStatement, // a day already has an imported statement
        Inconsistent,      // the log still holds inconsistencies: stop without a word
    };
    Reason reason = Reason::None;
    QString message; // empty for Inconsistent
    // The reconciled days as the list joins them, or the first day that has a statement.
    QString reconciledDays;
    QDate existingDay;
    bool refused() const { return reason != Reason::None; }
    bool silent() const { return reason == Reason::Inconsistent; }
};

// A failure while writing: everything of the posting was rolled back. The message is the one
// the window shows: "Processo Cancelado!\r" and the reason.
class PostingFailed : public Error {
public:
    explicit PostingFailed(const QString& reason, bool busy = false, bool database = false)
        : Error(reason), busy(busy), database(database) {}
    // Another session kept what the posting needed for longer than the bounded wait.
    const bool busy;
    // The database failed (not a refusal of the file's content): worth a retry later.
    const bool database;
    // what() holds the reason alone.
    QString message() const;
};

// Posts the staged movements as statements and items (B_GravaClick without the window): one
// statement per account and day, the imported file stored in each, in one transaction that
// either posts every statement and item or none.
class Posting {
public:
    Posting(ImportSession& session, qint64 contaEscolhida, const QString& path);

    // Refusals come back; a database failure or a cancel rolls back and throws PostingFailed.
    PostingRefusal post(PostingResult& result, const Progress& progress = {});

private:
    void lockAccount(qint64 account);
    bool existingStatements(qint64 account);
    // The amounts of every staged movement, summed.
    Money stagedTotal();

    ImportSession& session_;
    Staging& staging_;
    qint64 contaEscolhida_;
    QString path_;
    QDate existingDay_;
};

} // namespace korva::import
