#include "platform/ui/EnterNavigation.h"

#include "platform/ui/DataGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace korva::ui {

EnterNavigation::EnterNavigation(QWidget* form, MemoRule memoRule)
    : QObject(form), form_(form), memoRule_(memoRule) {
    qApp->installEventFilter(this);
}

bool EnterNavigation::handleEnter() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != form_)
        return false;
    DataGrid* grid = nullptr;
    for (QWidget* w = focused; w && w != form_; w = w->parentWidget())
        if ((grid = qobject_cast<DataGrid*>(w)))
            break;
    if (grid) {
        // The grid's own editing still sees the key.
        grid->selectNextColumn();
        return false;
    }
    const bool memo = qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QTextEdit*>(focused);
    if (memo && memoRule_ == MemoRule::MemoKeepsEnter)
        return false;
    // The next control in tab order that takes the focus.
    QWidget* next = focused->nextInFocusChain();
    while (next && next != focused &&
           (next->window() != form_ || !(next->focusPolicy() & Qt::TabFocus) ||
            !next->isEnabled() || !next->isVisible()))
        next = next->nextInFocusChain();
    if (next)
        next->setFocus(Qt::TabFocusReason);
    return true;
}

bool EnterNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (!enabled_ || event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        key->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key the focused control left alone travels on to its parents; the move it made may have
    // handed the focus to one of them (a grid whose cell editor closed), which must not move
    // again for the same key.
    if (event == lastEvent_ && key->timestamp() == lastTimestamp_ && lastReceiver_ &&
        widget != lastReceiver_ && widget->isAncestorOf(lastReceiver_))
        return false;
    if (widget != QApplication::focusWidget() || widget->window() != form_)
        return false;
    lastEvent_ = event;
    lastTimestamp_ = key->timestamp();
    lastReceiver_ = widget;
    return handleEnter();
}

} // namespace korva::ui
