#pragma once

#include "framework/TF_Single_Form5.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QTabBar;
class QTableWidget;
class QToolButton;

namespace korva::db {
class Query;
}

namespace korva::import {

class Staging;
class TF_ExtratoBancarioImportar;

// The review of an import ("Importação de Extrato"): the staged movements day by day, those with
// inconsistencies in red, the history text correctable until the log is empty, then posting.
// It ends the import's transaction: posting commits it, leaving rolls it back.
class TF_ExtratoBancarioImportacaoExtrato : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ExtratoBancarioImportacaoExtrato(TF_ExtratoBancarioImportar& dialog,
                                                 QWidget* parent = nullptr);
    ~TF_ExtratoBancarioImportacaoExtrato() override;

    qint64 Sequencial_Conta_Corrente = 0;
    QString vDataConciliada;

    QToolButton* B_Grava;
    QToolButton* B_Inconsistencia;
    QToolButton* btnAlterar;
    QLabel* Lbl_Conta;
    QLabel* Lbl_Banco;
    QLabel* Lbl_Agencia;
    QLabel* Lbl_Inconsistencia;
    QLabel* QTDE_LANCAMENTO;
    QLabel* TOTAL_DEBITO;
    QLabel* TOTAL_CREDITO;
    QTabBar* TabControl_Data;
    QTableWidget* View_Inconsistencia; // Histórico, Documento, Espécie, Valor, INCONSISTENCIA
    // The staged rows of one day (parameter data_movimento) with their marker.
    db::Query* Q_MovimentoExtrato;

    // Shows the inconsistency report; without one the form previews it itself.
    std::function<void(TF_ExtratoBancarioImportacaoExtrato& form)> previewInconsistencies;

    // True once the movements were posted.
    bool posted() const { return posted_; }
    // The day whose movements the grid shows.
    QDate shownDay() const { return shownDay_; }
    // The marker of a grid row: "E", "I" or "N".
    QString marker(int row) const;

    void FormShow() override;
    void HabilitaBotao();
    void TabControl_DataChange();
    void AbreMovimentosDia(const QDate& day);
    void btnAlterarClick();
    void RevalidaImportacao();
    void B_InconsistenciaClick();
    void B_GravaClick();
    void B_SairClick() override;

protected:
    void reject() override;
    void retranslate() override;

private:
    // The values a row had when it was read: the correction finds its staged rows by them.
    struct Movement {
        QVariant banco;
        QVariant conta;
        QDate dia;
        QVariant documento;
        QVariant historico;
        QString marker;
    };
    void openTotals();
    void MontaAbasDatas();
    void saveRow(int row);
    void DesfazTransacao();

    TF_ExtratoBancarioImportar& dialog_;
    Staging& staging_;
    std::vector<Movement> rows_;
    QDate shownDay_;
    QLabel* L_Conta;
    QLabel* L_Banco;
    QLabel* L_Agencia;
    QGroupBox* GroupBox_Totais;
    QLabel* L_Lancamentos;
    QLabel* L_Debito;
    QLabel* L_Credito;
    bool rebuilding_ = false;
    bool posted_ = false;
    bool leaving_ = false;
};

} // namespace korva::import
