#pragma once

#include <QString>
#include <functional>

namespace korva::ui {

enum class MessageKind { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, YesNo, YesNoCancel, OkCancel };
// The numbers the host's message boxes return (6 = Yes).
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Yes = 6, No = 7 };

// Languages of the dispatcher: 1 Portuguese, 2 Spanish, 3 English.
enum class Language { Portuguese = 1, Spanish = 2, English = 3 };
void setLanguage(Language language);
Language language();

// The box's title and button captions in the active language.
QString messageCaption(MessageKind kind);
QString buttonCaption(Answer button);

// Every message box goes through here, so tests can script the answers.
using MessageHook =
    std::function<Answer(MessageKind kind, const QString& text, MessageButtons buttons)>;
// Installs a replacement for the real box; returns the previous one.
MessageHook setMessageHook(MessageHook hook);

Answer showMessage(MessageKind kind, const QString& text,
                   MessageButtons buttons = MessageButtons::Ok);
// A box under a title of its own (".:: Advertência ::.") in place of the kind's.
Answer showMessage(MessageKind kind, const QString& text, MessageButtons buttons,
                   const QString& caption);
// The title of the box being shown: its caller's own, else the kind's. Hooks read it here.
QString shownMessageCaption(MessageKind kind);

inline void showError(const QString& text) {
    showMessage(MessageKind::Error, text);
}
inline void showWarning(const QString& text) {
    showMessage(MessageKind::Warning, text);
}
inline void showInformation(const QString& text) {
    showMessage(MessageKind::Information, text);
}
inline Answer askYesNo(const QString& text) {
    return showMessage(MessageKind::Confirmation, text, MessageButtons::YesNo);
}
inline Answer askYesNoCancel(const QString& text) {
    return showMessage(MessageKind::Confirmation, text, MessageButtons::YesNoCancel);
}

} // namespace korva::ui
