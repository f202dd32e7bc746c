/*
 * Runs handlers so that their exceptions stop here: an Abort ends quietly, and anything else goes
 * to the installed error handler or, when none is set, to a plain error box.
 */
#include "platform/ui/Guard.h"

#include "platform/ui/Messages.h"
#include "platform/core/Abort.h"

#include <QDebug>

namespace korva::ui {

namespace {
// Built on first use, so a handler can be installed during static initialisation too.
ErrorHandler& installedHandler() {
    static ErrorHandler handler;
    return handler;
}
} // namespace

void setApplicationErrorHandler(ErrorHandler handler) {
    installedHandler() = std::move(handler);
}

const ErrorHandler& applicationErrorHandler() {
    return installedHandler();
}

QString exceptionText(std::exception_ptr error) {
    try {
        // The pointer must not be null, since rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

bool runGuarded(QObject* sender, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const Abort&) {
        return false;
    } catch (...) {
        const auto error = std::current_exception();
        // The error handler may fail too (a lost connection fails its translation query); that
        // failure still must not reach the event loop.
        try {
            if (const auto& h = applicationErrorHandler())
                h(sender, error);
            else
                showMessage(MessageKind::Error, exceptionText(error));
        } catch (const Abort&) {
        } catch (...) {
            // Only logged, because another dialog could fail in the same way.
            qWarning() << "error while reporting an error:"
                       << exceptionText(std::current_exception());
        }
        return false;
    }
}

} // namespace korva::ui
