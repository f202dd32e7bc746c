#pragma once

#include "platform/report/Report.h"

#include <QCoreApplication>

namespace korva::ui {
class DataGrid;
}

namespace korva::framework {

// Positions of these listings are screen pixels at 96 per inch, as their layouts were drawn.
inline double px(double pixels) {
    return pixels * 25.4 / 96.0;
}

// The template report: an A4 page with the company logo, a title and a rule at the top, and
// the product line, emission date and time and page number at the bottom.
class TF_Relatorio_Default5 {
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Default5)
public:
    TF_Relatorio_Default5();
    virtual ~TF_Relatorio_Default5();

    report::Report& report() { return report_; }

    report::Band& QRBand2; // page header
    report::Band& QRBand4; // page footer
    report::Element* QRImage1;
    report::Element* QRLabel1; // the title
    report::Element* QRShape2;
    report::Element* ShapeRodape;
    report::Element* QRLabel4;
    report::Element* QRLabel5;
    report::Element* QRSysData1;
    report::Element* QRLabel6;
    report::Element* QRSysData2;

    // Reads the company logo once per report, at its first printing; a failure leaves it empty.
    void CarregaLogotipo();
    void setTitle(const QString& title);
    // Band width in pixels for the page's orientation.
    double bandWidth() const;

protected:
    // Turns the page and keeps the elements that follow the band's right edge on it.
    void setLandscape();
    report::Report report_;
};

// A columnar listing of a grid: one title and one field per column, in the grid's order and
// widths; the page turns to landscape when the columns need it and a column that does not fit
// even then is left out.
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    // The three kinds of grid a list form may print: the classic data grid and the two views.
    enum class GridKind { DataGrid, TableView, BandedTableView };

    TF_Listagem5();

    report::Band& ColumnHeaderBand1;
    report::Band& DetailBand1;
    report::Element* FrameRodape;

    // Builds the columns from the grid and binds the report to the grid's query; a grid without
    // a query builds nothing.
    void CriaRelatorio(ui::DataGrid* Grid, GridKind kind = GridKind::DataGrid);

private:
    // Widens the columns to their widest text, title included, as far as the page has room;
    // a column still too narrow wraps its texts.
    void fitColumns();
};

} // namespace korva::framework
