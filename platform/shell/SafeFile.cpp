/*
 * Writes a file under a temporary name in the target's folder and renames it over the target at
 * the end. The constructor checks the target and creates the temporary file, writeData gathers
 * bytes that flushBuffer hands to the descriptor, and commit syncs, closes and renames. An error
 * stays in error_, makes later writes fail and turns commit into a FileError. A non-empty temp_
 * means there is still a file to commit or remove, which is how the destructor knows whether to
 * clean up.
 */
#include "platform/shell/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korva::shell {

namespace {
// The buffer goes out once it holds this much; a larger single write is first appended whole.
constexpr qsizetype kBufferSize = 256 * 1024;

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}
} // namespace

// Callers put the reason after a colon and add the full stop themselves, so the texts start in
// lower case and end without one.
QString fileErrorReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return SafeFile::tr("não há espaço livre no disco");
    case EFBIG:
        return SafeFile::tr("o arquivo passa do tamanho máximo permitido");
    case EACCES:
    case EPERM:
        return SafeFile::tr("sem permissão de gravação");
    case EROFS:
        return SafeFile::tr("o disco é somente leitura");
    case ENOENT:
    case ENOTDIR:
        return SafeFile::tr("a pasta não existe mais");
    case EISDIR:
        return SafeFile::tr("o caminho é uma pasta");
    case EBUSY:
    case ETXTBSY:
        return SafeFile::tr("o arquivo está em uso");
    case EIO:
        return SafeFile::tr("erro de leitura ou gravação no disco");
    default:
        return SafeFile::tr("erro do sistema: %1")
            .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

// The path is made absolute at once, so a later change of the working directory does not move the
// target.
SafeFile::SafeFile(const QString& target) : target_(QFileInfo(target).absoluteFilePath()) {
    const QFileInfo info(target_);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw FileError(tr("A pasta \"%1\" não existe.").arg(native(folder)));
    const QByteArray targetName = QFile::encodeName(target_);
    struct stat st {};
    // stat follows links, so a link to a folder is refused as a folder.
    const bool exists = ::stat(targetName.constData(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        throw FileError(tr("\"%1\" é uma pasta, não um arquivo.").arg(native(target_)));
    // A file its owner made read-only is not replaced behind their back (root included).
    if (exists && (::access(targetName.constData(), W_OK) != 0 ||
                   (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0))
        throw FileError(tr("O arquivo \"%1\" está protegido contra gravação e não pode ser "
                           "substituído.")
                            .arg(native(target_)));
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Only a name already taken is worth another try; any other error would come back with each
    // new name. O_EXCL makes open fail instead of using an existing file.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        // For nota.pdf this gives a name like .nota.pdf.aB3dE9. It lies in the target's folder
        // because rename cannot cross file systems.
        temp_ = QDir(folder).filePath(QStringLiteral(".%1.%2").arg(info.fileName(), suffix));
        // 0666 through the umask: the permissions any new file of the user gets.
        fd_ = ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     0666);
        if (fd_ < 0 && errno != EEXIST)
            break;
    }
    if (fd_ < 0) {
        // Saved first, because the calls that follow may change errno.
        const int e = errno;
        temp_.clear();
        throw FileError(tr("Não foi possível gravar na pasta \"%1\": %2.")
                            .arg(native(folder), fileErrorReason(e)));
    }
    // The umask reduces the mode given to open, so the old file's permissions are set afterwards:
    // 0640 stays 0640. The mask drops the file-type bits of st_mode.
    if (exists)
        ::fchmod(fd_, st.st_mode & 07777);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

SafeFile::~SafeFile() {
    discard();
}

qint64 SafeFile::writeData(const char* data, qint64 size) {
    if (error_ != 0 || fd_ < 0)
        return -1;
    buffer_.append(data, size);
    if (buffer_.size() >= kBufferSize && !flushBuffer())
        return -1;
    // Success means the bytes were accepted, not that they are on disk: their error may surface in
    // a later write or in commit.
    return size;
}

bool SafeFile::flushBuffer() {
    const char* p = buffer_.constData();
    qsizetype left = buffer_.size();
    // write may take less than it was given: if 100000 of 262144 bytes go out, the loop continues
    // with the other 162144. A call interrupted by a signal is repeated.
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            // The rest is dropped, since the file already lacks bytes and error_ keeps commit from
            // renaming it.
            buffer_.clear();
            return false;
        }
        p += n;
        left -= n;
    }
    buffer_.clear();
    return true;
}

void SafeFile::releaseToNamedWriter() {
    if (fd_ >= 0) {
        // Buffered bytes must reach the file before the other writer opens it. temp_ stays set, so
        // that commit and discard still find the file, while writeData now returns -1.
        flushBuffer();
        ::close(fd_);
        fd_ = -1;
    }
}

void SafeFile::setWriterError(int error) {
    // An earlier error is kept. A writer that knows no number passes 0, which becomes EIO so that
    // commit still sees a failure.
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
}

void SafeFile::fail(const QString& message) {
    discard();
    throw FileError(message);
}

void SafeFile::commit() {
    // temp_ is empty after a commit or a discard, so a second commit is refused.
    if (temp_.isEmpty())
        throw FileError(tr("O arquivo \"%1\" já foi gravado.").arg(native(target_)));
    const QByteArray tempName = QFile::encodeName(temp_);
    if (fd_ < 0 && error_ == 0) {
        // A writer wrote by name: sync what it left.
        fd_ = ::open(tempName.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            error_ = errno;
    }
    // The data is synced before the rename, so that the target's name does not point to contents
    // still missing from the disk after a crash. EINVAL means that this kind of file cannot be
    // synced and is let through; flushBuffer records its own error.
    if (fd_ >= 0 && error_ == 0 && flushBuffer() && ::fsync(fd_) != 0 && errno != EINVAL)
        error_ = errno;
    // Some file systems report a failed write only on close, so its result counts too.
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0 && errno != EINTR)
        error_ = errno;
    fd_ = -1;
    if (error_ != 0)
        fail(tr("Não foi possível gravar o arquivo \"%1\": %2.")
                 .arg(native(target_), fileErrorReason(error_)));
    // One rename: whoever opens the target sees the old file or the whole new one.
    if (::rename(tempName.constData(), QFile::encodeName(target_).constData()) != 0) {
        const int e = errno;
        fail(tr("O arquivo \"%1\" não pode ser substituído: %2.")
                 .arg(native(target_), fileErrorReason(e)));
    }
    // The temporary name no longer exists; clearing it leaves the destructor nothing to unlink.
    temp_.clear();
    QIODevice::close();
}

// Each step checks its own state, so calling this again, or after commit, does nothing.
void SafeFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(QFile::encodeName(temp_).constData());
        temp_.clear();
    }
    buffer_.clear();
    if (isOpen())
        QIODevice::close();
}

} // namespace korva::shell
