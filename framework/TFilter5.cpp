/*
 * Builds a dialog whose two buttons end it through virtual handlers, with accept() for
 * SpeedButton2 and reject() for SpeedButton1.
 */
#include "framework/TFilter5.h"

#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"

namespace korva::framework {

TFilter5::TFilter5(QWidget* parent) : TF_Global_Form5(parent) {
    auto make = [this](const char* name) {
        auto* b = new QToolButton(toolBar());
        b->setObjectName(QString::fromLatin1(name));
        styleToolButton(b);
        addToToolBar(b);
        return b;
    };
    SpeedButton2 = make("SpeedButton2");
    SpeedButton1 = make("SpeedButton1");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ui::bindEvent(SpeedButton2, &QToolButton::clicked, this, [this](bool) { SpeedButton2Click(); });
    ui::bindEvent(SpeedButton1, &QToolButton::clicked, this, [this](bool) { SpeedButton1Click(); });
    enterNavigation_ = new ui::EnterNavigation(this, ui::EnterNavigation::MemoRule::MemoMovesOn);
    // Virtual calls do not reach a descendant during construction, so a descendant has to set its
    // own texts.
    TFilter5::retranslate();
}

TFilter5::~TFilter5() = default;

void TFilter5::SpeedButton2Click() {
    accept();
}

void TFilter5::SpeedButton1Click() {
    // Losing the focus lets the control's focus-out handling run while the dialog is still open.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    reject();
}

void TFilter5::retranslate() {
    // Restored after the base call so that a title set by a descendant survives a language change.
    const QString title = windowTitle();
    TF_Global_Form5::retranslate();
    setWindowTitle(title);
    SpeedButton2->setText(tr("&OK"));
    SpeedButton1->setText(tr("&Cancela"));
}

} // namespace korva::framework
