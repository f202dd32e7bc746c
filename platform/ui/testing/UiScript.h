#pragma once

#include "platform/ui/Messages.h"
#include "platform/ui/Modal.h"

#include <QDialog>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace korva::ui::testing {

// Scripts the message boxes and modal windows a test expects, in order. A message or modal
// that was not expected, or one that comes in another order, fails the test; so does an
// expectation left over when the script goes out of scope.
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // The message with this exact text, answered with `answer`.
    UiScript& message(const QString& text, Answer answer = Answer::Ok,
                      std::optional<MessageKind> kind = std::nullopt);
    // A modal window, matched by object name or class name; `action` runs while it is shown
    // and must close it (accept, reject, done, close or a button click).
    UiScript& modal(const QString& name, std::function<void(QDialog&)> action);

    bool finished() const { return steps_.empty(); }
    // Everything shown so far: "message: <text>" and "modal: <name>".
    const QStringList& log() const { return log_; }

private:
    struct Step {
        bool isMessage = true;
        QString text;
        Answer answer = Answer::Ok;
        std::optional<MessageKind> kind;
        std::function<void(QDialog&)> action;
    };
    Answer onMessage(MessageKind kind, const QString& text, MessageButtons buttons);
    int onModal(QDialog& dialog);

    std::deque<Step> steps_;
    QStringList log_;
    MessageHook previousMessage_;
    ModalHook previousModal_;
};

} // namespace korva::ui::testing
