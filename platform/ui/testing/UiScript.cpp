/*
 * Takes over the message and modal hooks for the life of a UiScript and plays its queue of steps
 * against whatever the code under test shows. Each box or dialog must match the front step, which
 * is then removed; a mismatch fails the test but leaves the step in place. The destructor puts the
 * earlier hooks back, so nested scripts must end in reverse order.
 */
#include "platform/ui/testing/UiScript.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace korva::ui::testing {

UiScript::UiScript() {
    previousMessage_ = setMessageHook(
        [this](MessageKind k, const QString& t, MessageButtons b) { return onMessage(k, t, b); });
    previousModal_ = setModalHook([this](QDialog& d) { return onModal(d); });
}

UiScript::~UiScript() {
    setMessageHook(std::move(previousMessage_));
    setModalHook(std::move(previousModal_));
    for (const Step& s : steps_)
        ADD_FAILURE() << "expected " << (s.isMessage ? "message " : "modal ")
                      << s.text.toStdString() << " never came";
}

UiScript& UiScript::message(const QString& text, Answer answer, std::optional<MessageKind> kind) {
    steps_.push_back(Step{true, text, answer, kind, {}});
    return *this;
}

UiScript& UiScript::modal(const QString& name, std::function<void(QDialog&)> action) {
    steps_.push_back(Step{false, name, Answer::Ok, std::nullopt, std::move(action)});
    return *this;
}

Answer UiScript::onMessage(MessageKind kind, const QString& text, MessageButtons buttons) {
    log_ << QStringLiteral("message: ") + text;
    // An unexpected box gets the answer that commits to least, so the test can run on to its end.
    const Answer fallback = buttons == MessageButtons::Ok      ? Answer::Ok
                            : buttons == MessageButtons::YesNo ? Answer::No
                                                               : Answer::Cancel;
    if (steps_.empty() || !steps_.front().isMessage || steps_.front().text != text) {
        ADD_FAILURE() << "unexpected message: " << text.toStdString()
                      << (steps_.empty() ? std::string()
                                         : " (expected " + steps_.front().text.toStdString() + ")");
        return fallback;
    }
    Step step = steps_.front();
    steps_.pop_front();
    if (step.kind && *step.kind != kind)
        ADD_FAILURE() << "message " << text.toStdString() << " shown as another kind of box";
    return step.answer;
}

int UiScript::onModal(QDialog& dialog) {
    const QString name = dialog.objectName();
    const QString className = QString::fromLatin1(dialog.metaObject()->className());
    log_ << QStringLiteral("modal: ") + (name.isEmpty() ? className : name);
    if (steps_.empty() || steps_.front().isMessage ||
        (steps_.front().text != name && steps_.front().text != className)) {
        ADD_FAILURE() << "unexpected modal window: " << className.toStdString() << " "
                      << name.toStdString();
        return QDialog::Rejected;
    }
    // The step is copied and removed before its action runs, because the action may open a message
    // or modal that must find the next step at the front.
    Step step = steps_.front();
    steps_.pop_front();
    // Clears any earlier result, so an action that sets none yields 0. The dialog is shown without
    // exec(), which would block before the action could run.
    dialog.setResult(0);
    dialog.show();
    QApplication::processEvents();
    if (step.action)
        step.action(dialog);
    QApplication::processEvents();
    if (dialog.isVisible()) {
        ADD_FAILURE() << "modal window " << className.toStdString()
                      << " was left open by the script";
        dialog.hide();
    }
    return dialog.result();
}

} // namespace korva::ui::testing
