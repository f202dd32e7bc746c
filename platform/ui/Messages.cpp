/*
 * Shows message boxes with titles and button captions in the active language. A showMessage call
 * ends in the installed hook, which takes the place of the box, or in realBox, which turns the
 * button set into Qt buttons and the clicked one back into an Answer. A title given by the caller
 * waits in a static string while the message is up, where shownMessageCaption finds it. Language,
 * hook and title are shared by all callers, so a change counts from the next message on.
 */
#include "platform/ui/Messages.h"

#include "platform/ui/Modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

namespace korva::ui {

namespace {
Language activeLanguage = Language::Portuguese;

// Empty until setMessageHook fills it, and an empty hook means the real box is shown.
MessageHook& hook() {
    static MessageHook h;
    return h;
}

struct ButtonChoice {
    Answer answer;
    QMessageBox::StandardButton standard;
};

// The order carries meaning: realBox takes the last entry as the answer to Escape, so the most
// cautious choice must stand at the end.
QList<ButtonChoice> buttonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {{Answer::Ok, QMessageBox::Ok}};
    case MessageButtons::OkCancel:
        return {{Answer::Ok, QMessageBox::Ok}, {Answer::Cancel, QMessageBox::Cancel}};
    case MessageButtons::YesNo:
        return {{Answer::Yes, QMessageBox::Yes}, {Answer::No, QMessageBox::No}};
    case MessageButtons::YesNoCancel:
        return {{Answer::Yes, QMessageBox::Yes},
                {Answer::No, QMessageBox::No},
                {Answer::Cancel, QMessageBox::Cancel}};
    }
    return {};
}

// The title of the box being shown, when its caller gave one.
QString& ownCaption() {
    static QString c;
    return c;
}

Answer realBox(MessageKind kind, const QString& text, MessageButtons buttons) {
    // With no active window the parent is null and the box stands on its own.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(shownMessageCaption(kind));
    box.setText(text);
    switch (kind) {
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    const auto choices = buttonsOf(buttons);
    for (const auto& choice : choices) {
        QPushButton* b = box.addButton(choice.standard);
        // English keeps Qt's own captions.
        if (language() != Language::English)
            b->setText(buttonCaption(choice.answer));
    }
    // Escape thus answers No for YesNo and Cancel for OkCancel and YesNoCancel.
    if (choices.size() > 1)
        box.setEscapeButton(box.button(choices.back().standard));
    box.exec();
    for (const auto& choice : choices)
        if (box.clickedButton() == box.button(choice.standard))
            return choice.answer;
    // Reached when none of the added buttons was clicked: the last choice counts, or Ok when it
    // was the only one.
    return choices.size() > 1 ? choices.back().answer : Answer::Ok;
}
} // namespace

void setLanguage(Language language) {
    activeLanguage = language;
}
Language language() {
    return activeLanguage;
}

// Only the Information title has a Spanish text of its own; Spanish shares the Error title with
// English and the other two with Portuguese.
QString messageCaption(MessageKind kind) {
    const Language l = language();
    switch (kind) {
    case MessageKind::Error:
        return l == Language::Portuguese ? QStringLiteral("Erro") : QStringLiteral("Error");
    case MessageKind::Warning:
        return l == Language::English ? QStringLiteral("Warning") : QStringLiteral("Advertência");
    case MessageKind::Information:
        if (l == Language::Spanish)
            return QStringLiteral("Informacíon");
        return l == Language::English ? QStringLiteral("Information")
                                      : QStringLiteral("Informação");
    case MessageKind::Confirmation:
        return l == Language::English ? QStringLiteral("Confirm") : QStringLiteral("Confirmação");
    }
    return {};
}

// The ampersand marks the letter that works as the button's keyboard shortcut.
QString buttonCaption(Answer button) {
    const Language l = language();
    switch (button) {
    case Answer::Ok:
        return QStringLiteral("OK");
    case Answer::Cancel:
        return l == Language::English ? QStringLiteral("Cancel") : QStringLiteral("Cancela");
    case Answer::Abort:
        return l == Language::English ? QStringLiteral("&Abort") : QStringLiteral("&Aborta");
    case Answer::Yes:
        return l == Language::Spanish   ? QStringLiteral("&Si")
               : l == Language::English ? QStringLiteral("&Yes")
                                        : QStringLiteral("&Sim");
    case Answer::No:
        return l == Language::Portuguese ? QStringLiteral("&Não") : QStringLiteral("&No");
    }
    return {};
}

// Hands back the hook it replaces, so a caller can install one for a while and then restore the
// former; an empty hook brings the real box back.
MessageHook setMessageHook(MessageHook h) {
    MessageHook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

Answer showMessage(MessageKind kind, const QString& text, MessageButtons buttons) {
    if (hook())
        return hook()(kind, text, buttons);
    return realBox(kind, text, buttons);
}

// The title goes through ownCaption because neither the hook nor realBox has a parameter for it.
Answer showMessage(MessageKind kind, const QString& text, MessageButtons buttons,
                   const QString& caption) {
    // Kept for the box's lifetime only; a box shown from inside it has its own.
    struct Scope {
        QString previous;
        explicit Scope(const QString& c) : previous(std::exchange(ownCaption(), c)) {}
        // Runs also when the hook throws. If a message titled A leads to one titled B, the title
        // is A again once B is done.
        ~Scope() { ownCaption() = previous; }
    } scope(caption);
    return showMessage(kind, text, buttons);
}

// An empty title counts as none and gives the standard one for the kind.
QString shownMessageCaption(MessageKind kind) {
    return ownCaption().isEmpty() ? messageCaption(kind) : ownCaption();
}

} // namespace korva::ui
