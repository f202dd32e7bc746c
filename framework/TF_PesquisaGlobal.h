#pragma once

#include "platform/db/Query.h"

#include <QDialog>
#include <QVariant>
#include <memory>
#include <vector>

namespace Ui {
class TF_PesquisaGlobal;
}

namespace korva::framework {

// The oldest search dialog: the caller prepares Query (with the text parameter WordSearch when
// searching is wanted); the search text travels only as that bound parameter.
class TF_PesquisaGlobal : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(db::Database& db, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    db::Query* Query;
    // 1-based column of the result.
    int ResultField = 1;
    // Shows the search panel.
    bool WordSearch = false;
    std::vector<QVariant> Results;

    // Column ResultField of the chosen row, or null.
    QVariant Open();
    // Column `index` (1-based) of the row chosen by the last successful Open.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    // Sorts by the field; a second click on the same field turns the direction.
    void DBGrid1TitleClick(const QString& fieldName);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setSearchParameter();
    std::unique_ptr<Ui::TF_PesquisaGlobal> ui_;
};

} // namespace korva::framework
