#pragma once

#include "platform/report/ReportViewer.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;

namespace korva::framework {

class TNumEdit;

// The preview window of every report shown on screen: pages in a viewer, print and close,
// page navigation with a page edit, zoom, a status line, a context menu and keyboard scrolling.
class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* parent = nullptr);
    ~TF_Preview() override;

    // Reads what the report's headers and footers show, then shows its pages modally (through
    // the modal seam); a failure while reading propagates before the window opens.
    int Execute(report::Report& report);

    QToolButton *B_Sair, *B_Imprime;
    QToolButton *SpeedButton3, *SpeedButton4, *SpeedButton5, *SpeedButton6;
    TNumEdit* NumEdit1;
    QComboBox* ZoomBox;
    report::ReportViewer* ppViewer1;
    QLabel* L_Status;
    QMenu* PopupMenu1;
    QAction *Imprime1, *IrPagina1, *Zoom1, *Sair1;

    bool executed() const { return Executed; }

    void NumEdit1Enter();
    void NumEdit1Exit();
    // The page edit's keys; false when the key was not one of them.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ZoomBoxChange();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retranslate();
    bool Executed = false;
    QLabel* pagingLabel_;
    QLabel* zoomLabel_;
};

} // namespace korva::framework
