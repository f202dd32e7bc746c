/*
 * Builds the window frame that derived forms fill: a toolbar strip with a closing spacer and a
 * client area, both loaded from the designed form. Derived code reaches the containers through the
 * accessors, and new toolbar items go in through addToToolBar, which keeps the spacer last. Key
 * and language events are handled here before QDialog sees them, so the Escape rule and the new
 * captions hold for derived windows that do not override these handlers.
 */
#include "framework/TF_Global_Form5.h"

#include "platform/ui/Modal.h"
#include "ui_TF_Global_Form5.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>

namespace korva::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TF_Global_Form5>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

TF_Global_Form5::~TF_Global_Form5() = default;

QWidget* TF_Global_Form5::clientArea() const {
    return ui_->ClientArea;
}
QVBoxLayout* TF_Global_Form5::clientLayout() const {
    return ui_->ClientLayout;
}
QWidget* TF_Global_Form5::toolBar() const {
    return ui_->ToolBar1;
}

void TF_Global_Form5::addToToolBar(QWidget* widget) {
    // Before the closing spacer; a widget already there moves to the end.
    ui_->ToolBar1Layout->removeWidget(widget);
    // The count is taken after the removal, so the index is that of the spacer: with three buttons
    // and the spacer it is 3, and the spacer moves to 4.
    ui_->ToolBar1Layout->insertWidget(ui_->ToolBar1Layout->count() - 1, widget);
}

QWidget* TF_Global_Form5::addToolBarSeparator(const QString& name) {
    auto* line = new QFrame(ui_->ToolBar1);
    line->setObjectName(name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedSize(8, 26);
    addToToolBar(line);
    return line;
}

int TF_Global_Form5::showModal() {
    return ui::execModal(*this);
}

void TF_Global_Form5::styleToolButton(QToolButton* button) {
    button->setAutoRaise(true);
    button->setFixedHeight(26);
    setToolButtonWidth(button, 70);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);
}

void TF_Global_Form5::setToolButtonWidth(QToolButton* button, int width) {
    // A fixed policy lays the button out at its size hint, which follows the caption, and never
    // below the minimum.
    button->setMinimumWidth(width);
    // Lifts an earlier maximum; a width fixed before would otherwise still cut a long caption.
    button->setMaximumWidth(QWIDGETSIZE_MAX);
    button->setSizePolicy(QSizePolicy::Fixed, button->sizePolicy().verticalPolicy());
}

QString TF_Global_Form5::boldNavyStyleSheet() {
    return QStringLiteral("QToolButton { font-weight: bold; }\n"
                          "QToolButton:enabled { color: navy; }\n"
                          "QToolButton:disabled { color: gray; }");
}

void TF_Global_Form5::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out; Escape with Shift or Ctrl still goes on to QDialog. Accepting
    // the event keeps it from travelling on to a parent widget.
    if (!escapeCloses_ && event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TF_Global_Form5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TF_Global_Form5::retranslate() {
    ui_->retranslateUi(this);
}

} // namespace korva::framework
