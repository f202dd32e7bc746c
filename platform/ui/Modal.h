#pragma once

#include <QDialog>
#include <functional>

namespace korva::ui {

// Every modal show goes through here, so tests can act inside the window and close it.
using ModalHook = std::function<int(QDialog& dialog)>;
// Installs a replacement for QDialog::exec; returns the previous one.
ModalHook setModalHook(ModalHook hook);

// Shows the dialog modally and returns its result (QDialog::Accepted, Rejected or done()'s code).
int execModal(QDialog& dialog);

} // namespace korva::ui
