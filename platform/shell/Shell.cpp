#include "platform/shell/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace korva::shell {

namespace {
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

} // namespace korva::shell
