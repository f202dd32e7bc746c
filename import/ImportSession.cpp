#include "import/ImportSession.h"

namespace korva::import {

ImportSession::ImportSession(db::Database& db) : db_(db), staging_(db, *this) {}

ImportSession::~ImportSession() {
    end();
}

void ImportSession::end() noexcept {
    abandon();
    if (!ran_ || !db_.isConnected())
        return;
    try {
        staging_.discardWorkingRows();
    } catch (...) {
        // The connection is gone: the server removes the rows of ended sessions.
    }
}

void ImportSession::beginRun() {
    staging_.Q_TempExtratoBancario().close();
    if (db_.inTransaction())
        db_.rollback();
    staging_.ensureTables();
    staging_.boundLockWaits();
    ran_ = true;
    db_.startTransaction();
}

void ImportSession::keepWritten() {
    if (db_.inTransaction())
        db_.commitRetaining();
}

void ImportSession::correct(const std::function<void()>& change) {
    if (!db_.inTransaction())
        db_.startTransaction();
    try {
        change();
        if (db_.inTransaction())
            db_.commit();
    } catch (...) {
        abandon();
        throw;
    }
}

void ImportSession::abandon() noexcept {
    try {
        // The log is kept whatever happens to the import: what is still to be written goes
        // first.
        if (db_.inTransaction())
            staging_.flushLog();
    } catch (...) {
    }
    try {
        if (db_.inTransaction())
            db_.rollback();
    } catch (...) {
        // The connection is gone; nothing of the import is left to undo.
    }
}

void ImportSession::beginPosting() {
    staging_.boundLockWaits();
    if (db_.inTransaction())
        db_.commitRetaining();
    else
        db_.startTransaction();
}

void ImportSession::endRefusedPosting() noexcept {
    try {
        if (db_.inTransaction())
            db_.commitRetaining();
    } catch (...) {
    }
}

void ImportSession::commitPosting() {
    if (db_.inTransaction())
        db_.commit();
}

void ImportSession::rollbackPosting() noexcept {
    abandon();
}

} // namespace korva::import
