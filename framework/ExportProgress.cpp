/*
 * Wraps a window-modal progress dialog for work whose total may be unknown: each step moves the
 * bar, handles pending events and reports whether the user cancelled.
 */
#include "framework/ExportProgress.h"

#include <QApplication>
#include <QProgressDialog>

namespace korva::framework {

ExportProgress::ExportProgress(QWidget* parent, const QString& text)
    : dialog_(std::make_unique<QProgressDialog>(text, QObject::tr("Cancelar"), 0, 1, parent)) {
    dialog_->setObjectName(QStringLiteral("ExportProgress"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(800);
    // Otherwise the dialog would reset and hide itself on reaching the maximum, although more
    // steps may follow.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

ExportProgress::~ExportProgress() = default;

void ExportProgress::setMaximum(int maximum) {
    dialog_->setMaximum(maximum);
}

bool ExportProgress::step(int done) {
    // The maximum stays ahead of the count: with 1 set, step(500) raises it to 1000, and
    // step(1000) to 2000.
    if (dialog_->maximum() <= done)
        dialog_->setMaximum(done * 2);
    dialog_->setValue(done);
    // A click on Cancel must be delivered before the flag is read.
    QApplication::processEvents();
    return !dialog_->wasCanceled();
}

} // namespace korva::framework
