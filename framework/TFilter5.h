#pragma once

#include "framework/TF_Global_Form5.h"

namespace korva::ui {
class EnterNavigation;
}

namespace korva::framework {

// The template of option dialogs: "&OK" and "&Cancela" on the white tool bar over a client
// area for the descendant's options, and the Enter rule (Enter moves on, also out of a memo;
// in a data grid it selects the next column).
class TFilter5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TFilter5(QWidget* parent = nullptr);
    ~TFilter5() override;

    QToolButton* SpeedButton2; // "&OK"
    QToolButton* SpeedButton1; // "&Cancela"

    // Closes with OK; a descendant that runs its work on OK replaces it.
    virtual void SpeedButton2Click();
    // The focused control lets go of its input, then the dialog closes with Cancel.
    virtual void SpeedButton1Click();

protected:
    void retranslate() override;

    ui::EnterNavigation* enterNavigation_;
};

} // namespace korva::framework
