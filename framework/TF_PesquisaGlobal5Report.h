#pragma once

#include "framework/SearchCore.h"

#include <QCheckBox>
#include <QStringList>
#include <memory>
#include <optional>

namespace Ui {
class TF_PesquisaGlobal5Report;
}

namespace korva::framework {

// The search request of TF_PesquisaGlobal5Report.
struct TParametrosPesquisa {
    QString Sql;
    // Multi-selection counts it from 0 over all fields (the leading SEL column is skipped);
    // otherwise it is the 1-based position.
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    // The 0/1 column of active rows; empty looks for ATIVO.
    QString nomeCampoAtivo;
    pgStyle Style = pgStyle::pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

// The search dialog of reports: a list of values, with check marks for several rows and a
// filter on active and inactive rows.
class TF_PesquisaGlobal5Report : public QDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(db::Database& db, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    TParametrosPesquisa parametrosPesquisa;
    db::Query* Query;

    // The chosen values, or nothing when cancelled or when anything failed.
    std::optional<QStringList> Open();
    QString Predicado(SearchOperator operador, const QString& valor) const {
        return framework::Predicado(operador, valor);
    }

    void search();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    const SearchWidgets& widgets() const { return widgets_; }
    QWidget* pnlAtivo() const;
    QWidget* pnlMultiplasSelecao() const;
    QCheckBox* chkAtivos() const;
    QCheckBox* chkInativos() const;
    // The active column in use ("" when none).
    const QString& activeColumn() const { return activeColumn_; }
    // The view's display columns: fields past them are not shown.
    static constexpr int DisplayColumns = 10;
    // Whether the columns take their content's width (more than three searchable columns) or
    // share the view's width.
    bool contentWidths() const { return contentWidths_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void setMarks(const std::function<int(int current)>& mark);
    QStringList baseLines() const;
    bool rowActive(int row) const;

    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui_;
    SearchWidgets widgets_;
    QString activeColumn_;
    bool multi_ = false;
    bool contentWidths_ = false;
};

} // namespace korva::framework
