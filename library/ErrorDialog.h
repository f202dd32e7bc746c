#pragma once

#include <QDialog>
#include <QMenu>
#include <exception>
#include <functional>
#include <memory>

namespace Ui {
class TF_Erro;
}

namespace korva::db {
class Database;
}

namespace korva::library {

// The window that lists the accounting inconsistencies the server recorded.
class InconsistencyWindow {
public:
    virtual ~InconsistencyWindow() = default;
    // Closes and reopens its query; the number of rows read.
    virtual int reopen() = 0;
    virtual void showModal() = 0;
};

// Where every error of a handler ends: the server turns the raw text into a message for users,
// shown in the library's own box with the raw text kept for copying. Errors of the server's
// online accounting open the inconsistency window instead.
class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(db::Database& db, QWidget* parent = nullptr);
    ~TF_Erro() override;

    // The application's exception handler.
    void Translate(QObject* Sender, std::exception_ptr E);

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

    // Makes the inconsistency window (the statement module supplies it).
    std::function<std::unique_ptr<InconsistencyWindow>()> createInconsistencyWindow;

    QString sMensagemTecnica;
    QString messageShown() const;
    QMenu* PopupMenu1;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showInconsistencies();

    db::Database& db_;
    std::unique_ptr<Ui::TF_Erro> ui_;
};

} // namespace korva::library
