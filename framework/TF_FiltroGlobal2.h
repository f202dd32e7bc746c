#pragma once

#include "platform/db/Query.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

namespace Ui {
class TF_FiltroGlobal2;
}

namespace korva::framework {

// Narrows a list form's main query by a list of criteria. The criteria become a WHERE block at
// the "/* Clausula WHERE */" marker, the sort block stays last, and the new text is proven on a
// test query that reads no rows before the main query is reopened with it.
class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(db::Database& db, QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Runs the dialog on the main query; Q_Criterio must already hold the criteria to show.
    void Filtro(db::Query& MTable);

    db::Query* Q_Criterio;
    db::Query* QryTeste;
    // True when the last run changed the main query.
    bool OK = false;
    QString CampoDefault;
    std::vector<db::Param> ParametersValues;

    void B_OK1Click();
    void B_Cancela1Click();

    // The operator of a criteria row ("" when none).
    QString operatorAt(int row) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyCriteria(db::Query& main, const QStringList& baseLines);

    std::unique_ptr<Ui::TF_FiltroGlobal2> ui_;
    QStringList fieldNames_;
};

} // namespace korva::framework
