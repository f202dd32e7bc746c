#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

namespace korva::ui {

// The forms' Enter rule, seen before the focused control gets the key (the form previews keys):
// in a data grid Enter selects the next column (the last wraps to the first); in a memo it
// breaks the line when the form lets memos keep it; anywhere else it is swallowed and the focus
// moves on in tab order.
class EnterNavigation : public QObject {
    Q_OBJECT
public:
    enum class MemoRule { MemoKeepsEnter, MemoMovesOn };
    explicit EnterNavigation(QWidget* form, MemoRule memoRule = MemoRule::MemoKeepsEnter);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    // Applies the rule to the focused control; true when the key was swallowed.
    bool handleEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    MemoRule memoRule_;
    bool enabled_ = true;
    // The key last handled and where: the same key seen again on its way up is not handled twice.
    const QEvent* lastEvent_ = nullptr;
    quint64 lastTimestamp_ = 0;
    QPointer<QWidget> lastReceiver_;
};

} // namespace korva::ui
