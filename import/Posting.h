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

// A posting refused before anything was written; the message is a warning (empty: stop
// silently, as when the log still holds inconsistencies).
struct PostingRefusal {
    QString message;
    bool silent = false;
    // What the warning is about, for a window that words it in its own language: the reconciled
    // days as the list joins them, or the first day that already has a statement.
    QString reconciledDays;
    QDate existingDay;
    // Nothing is staged to post (the message says so).
    bool nothingToPost = false;
    bool refused() const { return silent || !message.isEmpty(); }
};

// A failure while writing: everything of the posting was rolled back. The message is the one
// the window shows: "Processo Cancelado!\r" and the reason.
class PostingFailed : public Error {
public:
    explicit PostingFailed(const QString& reason, bool busy = false) : Error(reason), busy(busy) {}
    // Another session kept what the posting needed for longer than the bounded wait.
    const bool busy;
    // what() holds the reason alone.
    QString message() const { return QStringLiteral("Processo Cancelado!\r") + Error::message(); }
};

// Posts the staged movements as statements and items (B_GravaClick without the window): one
// statement per account and day, the imported file stored in each, in one transaction that
// either posts every statement and item or none.
class Posting {
public:
    Posting(ImportSession& session, double contaEscolhida, const QString& path);

    // Refusals come back; a database failure or a cancel rolls back and throws PostingFailed.
    PostingRefusal post(PostingResult& result, const Progress& progress = {});

private:
    void lockAccount(qint64 account);
    bool existingStatements(qint64 account, QString& message);
    // The amounts of every staged movement, summed.
    Money stagedTotal();

    ImportSession& session_;
    Staging& staging_;
    double contaEscolhida_;
    QString path_;
    QDate existingDay_;
};

// The warning of a posting with nothing to post.
QString nothingToPostMessage();

// The warning of reconciled days found in the file.
QString reconciledDaysMessage(const QString& dias);

} // namespace korva::import
