#pragma once

#include "platform/db/Database.h"

namespace korva::db {

// Opens a transaction unless one is already open, and rolls back what it opened unless
// commit() was called before it goes out of scope.
class TransactionScope {
public:
    explicit TransactionScope(Database& db) : db_(db), owns_(!db.inTransaction()) {
        if (owns_)
            db_.startTransaction();
    }
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;
    ~TransactionScope() {
        if (owns_ && !done_ && db_.inTransaction()) {
            try {
                db_.rollback();
            } catch (...) {
                // The connection is gone; there is nothing left to undo.
            }
        }
    }

    bool ownsTransaction() const { return owns_; }
    void commit() {
        if (owns_)
            db_.commit();
        done_ = true;
    }

private:
    Database& db_;
    bool owns_;
    bool done_ = false;
};

} // namespace korva::db
