/*
 * Gives a window one overridable way out: Sair1 normally ends in a click on B_Sair, which runs the
 * virtual B_SairClick.
 */
#pragma once

#include "framework/TF_Global_Form5.h"

#include <memory>

namespace Ui {
class TF_Single_Form5Buttons;
}

namespace korva::ui {
class EnterNavigation;
}

namespace korva::framework {

// Plain single-purpose windows: Exit (also Esc) and the Enter rule.
class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    QToolButton* B_Sair;
    QAction* Sair1;

    // Called by showEvent at each showing the system did not start, so an override must bear being
    // run again.
    virtual void FormShow() {}
    virtual void B_SairClick();
    void Sair1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

    ui::EnterNavigation* enterNavigation_;

private:
    std::unique_ptr<Ui::TF_Single_Form5Buttons> ui_;
};

} // namespace korva::framework
