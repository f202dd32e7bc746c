#include "framework/TF_Single_Form5.h"

#include "platform/ui/EnterNavigation.h"
#include "platform/ui/Guard.h"
#include "ui_TF_Single_Form5.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>

namespace korva::framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent), ui_(std::make_unique<Ui::TF_Single_Form5Buttons>()) {
    auto* buttons = new QWidget(toolBar());
    ui_->setupUi(buttons);
    addToToolBar(buttons);
    B_Sair = ui_->B_Sair;
    Sair1 = ui_->Sair1;
    addAction(Sair1);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::bindEvent(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(); });
    ui::bindEvent(Sair1, &QAction::triggered, this, [this](bool) { Sair1Click(); });
    enterNavigation_ = new ui::EnterNavigation(this, ui::EnterNavigation::MemoRule::MemoKeepsEnter);
    // The window is painted before a derived form's slow start-up work.
    QCoreApplication::processEvents();
}

TF_Single_Form5::~TF_Single_Form5() = default;

void TF_Single_Form5::B_SairClick() {
    close();
}

// Esc reaches a derived form's Exit handler too, except while a grid cell is being edited: there
// it cancels that edit, as it does in any grid.
void TF_Single_Form5::Sair1Click() {
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view)
            continue;
        // Cell editors live on the view's viewport.
        if (view->viewport()->isAncestorOf(focus)) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(focus, &escape);
            return;
        }
        break;
    }
    B_Sair->click();
}

void TF_Single_Form5::showEvent(QShowEvent* event) {
    TF_Global_Form5::showEvent(event);
    // A window restored from the task bar is shown again by the system: not a new showing.
    if (event->spontaneous())
        return;
    ui::runGuarded(this, [this] { FormShow(); });
}

void TF_Single_Form5::retranslate() {
    const QString title = windowTitle();
    TF_Global_Form5::retranslate();
    setWindowTitle(title);
    ui_->retranslateUi(B_Sair->parentWidget());
}

} // namespace korva::framework
