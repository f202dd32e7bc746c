#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <atomic>

namespace korva::db {

// One unit of work on the database. Without an open transaction it begins one, and commits or
// rolls back only that one. Inside a caller's transaction it either joins it (Join: the caller
// decides everything) or marks a savepoint (Savepoint: a failure undoes only this unit's work
// and the caller's transaction stays open). Anything not committed is undone when it goes out
// of scope.
class TransactionScope {
public:
    enum class Nesting { Join, Savepoint };

    explicit TransactionScope(Database& db, Nesting nesting = Nesting::Join)
        : db_(db), owns_(!db.inTransaction()) {
        if (owns_) {
            db_.startTransaction();
        } else if (nesting == Nesting::Savepoint) {
            static std::atomic<quint64> counter{0};
            savepoint_ = QStringLiteral("korva_unit_%1").arg(++counter);
            db_.savepoint(savepoint_);
            serial_ = db_.transactionSerial();
        }
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    ~TransactionScope() { rollback(); }

    bool ownsTransaction() const { return owns_; }
    bool usesSavepoint() const { return !savepoint_.isEmpty(); }

    // Makes the unit's work part of the transaction: commits one of its own, releases its
    // savepoint.
    void commit() {
        if (done_)
            return;
        if (owns_) {
            if (db_.inTransaction())
                db_.commit();
        } else if (savepointAlive()) {
            db_.releaseSavepoint(savepoint_);
        }
        done_ = true;
    }

    // Undoes the unit's work and nothing else. Never throws: it runs on the way out of a
    // failure, whose own message is the one worth reporting.
    void rollback() noexcept {
        if (done_)
            return;
        done_ = true;
        try {
            if (owns_) {
                if (db_.inTransaction())
                    db_.rollback();
            } else if (savepointAlive()) {
                db_.rollbackToSavepoint(savepoint_);
                db_.releaseSavepoint(savepoint_);
            }
        } catch (...) {
            // The connection is gone; there is nothing left to undo.
        }
    }

private:
    // A block that committed on its own in between took the savepoint with it.
    bool savepointAlive() const {
        return usesSavepoint() && db_.inTransaction() && db_.transactionSerial() == serial_;
    }

    Database& db_;
    bool owns_;
    bool done_ = false;
    QString savepoint_;
    quint64 serial_ = 0;
};

// Turns off the per-statement savepoints for bulk work that succeeds or rolls back as a whole
// (a failed statement there ends the unit anyway), and back on when the scope ends.
class WithoutStatementSavepoints {
public:
    explicit WithoutStatementSavepoints(Database& db) : db_(db) {
        db_.setStatementSavepoints(false);
    }
    WithoutStatementSavepoints(const WithoutStatementSavepoints&) = delete;
    WithoutStatementSavepoints& operator=(const WithoutStatementSavepoints&) = delete;
    ~WithoutStatementSavepoints() {
        try {
            db_.setStatementSavepoints(true);
        } catch (...) {
        }
    }

private:
    Database& db_;
};

} // namespace korva::db
