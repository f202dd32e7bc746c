#pragma once

#include "platform/core/Error.h"

#include <QIODevice>
#include <QString>

namespace korva::shell {

// A file that could not be written, with what happened in the session's language.
class FileError : public Error {
public:
    using Error::Error;
};

// Why a file operation failed, from the system's error number, in the session's language.
QString fileErrorReason(int error);

// A file written beside its target under a hidden temporary name and put in its place by one
// rename, so that the target is always either the old file or the whole new one. The new file
// keeps the permissions of the file it replaces; a new one gets what new files of the user get
// (0666 less the umask). A failed write is remembered and reported by commit(); the temporary
// file never outlives the object unless committed.
class SafeFile : public QIODevice {
    Q_OBJECT
public:
    // Creates the temporary file. Throws FileError when the folder is missing or not writable,
    // or the target is a folder or protected against writing.
    explicit SafeFile(const QString& target);
    ~SafeFile() override;

    QString target() const { return target_; }
    QString temporaryPath() const { return temp_; }
    bool isSequential() const override { return true; }

    // For writers that open the file by its name: the device lets go of it, the writer writes
    // temporaryPath() and closes it before commit().
    void releaseToNamedWriter();
    // Writes what is buffered, syncs and renames over the target. Throws FileError (and removes
    // the temporary file) when any write failed or the rename is refused.
    void commit();
    // Removes the temporary file; the target is left as it was.
    void discard();
    // A failure found by a writer that used the file by name (0 when none is known).
    void setWriterError(int error);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool flushBuffer();
    [[noreturn]] void fail(const QString& message);
    QString target_;
    QString temp_;
    int fd_ = -1;
    int error_ = 0;
    QByteArray buffer_;
};

} // namespace korva::shell
