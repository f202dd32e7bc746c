/*
 * Opens documents through the desktop or a replaceable hook, and prepares the environment for
 * drawing without a display. An installed hook decides alone: openDocument then returns its answer
 * without checking that the file exists.
 */
#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace korva::shell {

namespace {
// A static inside the function is built on first use, so the hook can be set during static
// initialisation too.
OpenHook& hook() {
    static OpenHook h;
    return h;
}
} // namespace

OpenHook setOpenHook(OpenHook h) {
    OpenHook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

bool openDocument(const QString& path) {
    if (hook())
        return hook()(path);
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void prepareHeadlessDisplay() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // Qt accepts the folder only if it is ours and closed to others, as checked here.
    const QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/korva-runtime-" +
                           QByteArray::number(qulonglong(::getuid()));
    if (::mkdir(dir.constData(), 0700) != 0 && errno != EEXIST)
        return;
    // The name may already belong to a file, a link or another user's folder. lstat does not
    // follow a link, and the mask 077 refuses any right for group or others: 0755 leaves 055, 0700
    // leaves 0.
    struct stat st {};
    if (::lstat(dir.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 077) == 0)
        qputenv("XDG_RUNTIME_DIR", dir);
}

} // namespace korva::shell
