/*
 * Routes modal dialogs to a replaceable hook held in one static, or to QDialog::exec while none is
 * set.
 */
#include "platform/ui/Modal.h"

namespace korva::ui {

namespace {
ModalHook& hook() {
    static ModalHook h;
    return h;
}
} // namespace

ModalHook setModalHook(ModalHook h) {
    ModalHook previous = std::move(hook());
    hook() = std::move(h);
    return previous;
}

int execModal(QDialog& dialog) {
    if (hook())
        return hook()(dialog);
    return dialog.exec();
}

} // namespace korva::ui
