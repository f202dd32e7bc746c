#pragma once

#include <QDialog>
#include <QToolButton>
#include <memory>

class QHBoxLayout;
class QVBoxLayout;

namespace Ui {
class TF_Global_Form5;
}

namespace korva::framework {

// The root of the templates: a centred window with the white toolbar strip; derived forms put
// their toolbar buttons into ToolBar1 and their controls into the client area.
class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

    QWidget* clientArea() const;
    QVBoxLayout* clientLayout() const;
    QWidget* toolBar() const;

    // Appends a widget (buttons come from the derived template's layout) at the toolbar's end.
    void addToToolBar(QWidget* widget);
    // A thin divider between toolbar buttons.
    QWidget* addToolBarSeparator(const QString& name);

    // Shows the form modally through the modal seam.
    int showModal();

    // A toolbar button as the templates use them: flat, 70×26.
    static void styleToolButton(QToolButton* button);
    // The designed width of a toolbar button is its least: a longer caption (another language,
    // a larger desktop font) widens it instead of being cut.
    static void setToolButtonWidth(QToolButton* button, int width);
    // Bold navy captions while enabled, grey while disabled (a button's own style sheet hides
    // the toolbar's, so each carries both states).
    static QString boldNavyStyleSheet();

    // Whether an Escape that no control used closes the window (a dialog's usual rule). Windows
    // that hold work in progress close only through their exit button or the window's own.
    void setEscapeCloses(bool on) { escapeCloses_ = on; }
    bool escapeCloses() const { return escapeCloses_; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    virtual void retranslate();

private:
    std::unique_ptr<Ui::TF_Global_Form5> ui_;
    bool escapeCloses_ = true;
};

} // namespace korva::framework
