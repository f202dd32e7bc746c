#pragma once

#include "import/Staging.h"
#include "platform/db/Database.h"

#include <functional>

namespace korva::import {

// One import from the start of its parse run to the end of its review: the staging and the
// transaction that holds it. This is the only place that begins, commits or rolls back that
// transaction; the run, the review, the posting and the command line ask it. Whatever is still
// open when the session ends (the review closed without a posting) is rolled back.
class ImportSession {
public:
    explicit ImportSession(db::Database& db);
    ~ImportSession();
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    db::Database& db() { return db_; }
    Staging& staging() { return staging_; }

    // A parse run starts: whatever an earlier run left open is dropped, the working tables are
    // made ready and a new transaction holds the run.
    void beginRun();
    // Commits what the run or the log wrote so far and keeps a transaction open for the rest:
    // the layouts that keep their staged rows, and every log write.
    void keepWritten();
    // Runs a correction of the review (a new history, the emptied log) and commits it, or rolls
    // it back and rethrows.
    void correct(const std::function<void()>& change);
    // The run or the review ends without a posting: everything not committed is undone. Never
    // throws: it runs on the way out of failures whose own message is the one to show.
    void abandon() noexcept;
    // The import is over (posted, refused, closed): what is left undone is rolled back and the
    // working rows the run committed are removed, so that none outlives its import.
    void end() noexcept;

    // The posting's transaction: the staging is committed first, so that a failed posting rolls
    // back only what it wrote and the review can go on.
    void beginPosting();
    // A refused posting ends the transaction that holds the account's lock.
    void endRefusedPosting() noexcept;
    void commitPosting();
    void rollbackPosting() noexcept;

private:
    db::Database& db_;
    Staging staging_;
    bool ran_ = false;
};

} // namespace korva::import
