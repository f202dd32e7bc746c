#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <utility>

namespace korva::ui {

// Receives every exception that escapes a handler, except a silent Abort. DBSync installs the
// error dialog here; without one a plain error box shows the text.
using ErrorHandler = std::function<void(QObject* sender, std::exception_ptr error)>;
void setApplicationErrorHandler(ErrorHandler handler);
const ErrorHandler& applicationErrorHandler();

// The text of an exception, for messages ("" when it carries none).
QString exceptionText(std::exception_ptr error);

// Runs one handler under the exception policy: an Abort ends the action quietly, any other
// exception goes to the application's handler. Nothing leaves this function, so nothing crosses
// Qt's event loop. Returns false when the handler did not finish.
bool runGuarded(QObject* sender, const std::function<void()>& handler);

// connect() whose slot runs under runGuarded.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection bindEvent(Sender* sender, Signal signal, QObject* context,
                                  Handler handler) {
    return QObject::connect(sender, signal, context,
                            [sender, h = std::move(handler)](auto&&... args) {
                                runGuarded(sender, [&] { h(args...); });
                            });
}

} // namespace korva::ui
