/*
 * Builds report layouts in code, from pixel positions that px() turns into millimetres.
 * TF_Relatorio_Default5 fills the page header and footer and keeps pointers to their elements,
 * which TF_Listagem5 then moves or hides for its own look. CriaRelatorio adds a title and a field
 * for each grid column it can place, turns the page when they run past the edge, and ends with
 * fitColumns, which shares out the room left. The kept pointers rely on a band not moving its
 * elements when others are added or removed.
 */
#include "framework/TF_Relatorio_Default5.h"

#include "library/SharedRoutines.h"
#include "platform/report/Document.h"
#include "platform/ui/DataGrid.h"

#include <QHeaderView>
#include <algorithm>

namespace korva::framework {

namespace {

QFont arial(double points, bool bold = false) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// (210 - 10 - 10) mm * 96 / 25.4 = 718.1, taken as 718.
constexpr double kPortraitBand = 718;   // pixels: A4 less the margins at 96 per inch
// Landscape leaves 297 - 20 = 277 mm, about 1046.9 pixels, which is some 328 more than portrait.
constexpr double kLandscapeShift = 328; // what the footer's emission and page texts move

} // namespace

// The band references are aliases of report_'s own bands, so a change made through them changes
// the report.
TF_Relatorio_Default5::TF_Relatorio_Default5()
    : QRBand2(report_.pageHeader), QRBand4(report_.pageFooter) {
    report_.title = tr("Visualização");
    report_.orientation = QPageLayout::Portrait;
    report_.paperSize = QSizeF(210, 297);
    report_.margins = QMarginsF(10, 10, 10, 10);

    QRBand2.height = px(56);
    QRImage1 = &QRBand2.addImage(QStringLiteral("QRImage1"), QRectF(px(4), px(2), px(145), px(47)));
    QRLabel1 = &QRBand2.addLabel(QStringLiteral("QRLabel1"), tr("Título do Relatório"),
                                 QRectF(px(200), px(8), px(kPortraitBand - 200), px(24)), arial(14),
                                 Qt::AlignRight);
    QRShape2 = &QRBand2.addLine(QStringLiteral("QRShape2"), 0, px(49), px(kPortraitBand));

    QRBand4.height = px(33);
    ShapeRodape = &QRBand4.addLine(QStringLiteral("ShapeRodape"), 0, px(4), px(kPortraitBand));
    const QFont f = arial(10);
    QRLabel4 = &QRBand4.addLabel(QStringLiteral("QRLabel4"),
                                 QStringLiteral(" KORVA - Sistemas Corporativos"),
                                 QRectF(0, px(8), px(300), px(17)), f);
    QRLabel5 = &QRBand4.addLabel(QStringLiteral("QRLabel5"), tr("Emissão:"),
                                 QRectF(px(388), px(8), px(56), px(17)), f);
    QRSysData1 = &QRBand4.addSystem(QStringLiteral("QRSysData1"), report::SystemField::DateTime,
                                    QRectF(px(446), px(8), px(150), px(17)), f, Qt::AlignLeft,
                                    QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    QRLabel6 = &QRBand4.addLabel(QStringLiteral("QRLabel6"), tr("Página:"),
                                 QRectF(px(624), px(8), px(50), px(17)), f);
    QRSysData2 = &QRBand4.addSystem(QStringLiteral("QRSysData2"), report::SystemField::PageNumber,
                                    QRectF(px(kPortraitBand - 40), px(8), px(40), px(17)), f,
                                    Qt::AlignRight);

    // The logo waits until printing, so a caller can still hide QRImage1 and spare the read. The
    // callback captures this, so the object must outlive any printing of its report.
    report_.beforePrint = [this](report::Report&) {
        CarregaLogotipo();
    };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

void TF_Relatorio_Default5::setTitle(const QString& title) {
    QRLabel1->text = title;
}

// The inverse of px(): a body of 190 mm gives about 718.1 pixels.
double TF_Relatorio_Default5::bandWidth() const {
    return report_.bodyWidth() * 96.0 / 25.4;
}

void TF_Relatorio_Default5::CarregaLogotipo() {
    if (!QRImage1->visible || QRImage1->tag != 0)
        return;
    // The tag marks the logo as read. It is set before the attempt, so a failed read is not
    // repeated; a hidden image returns earlier and keeps 0, so it can still load if shown later.
    QRImage1->tag = 1;
    try {
        QRImage1->image = library::LogotipoEmpresa();
    } catch (...) {
        QRImage1->image = QImage(); // the report goes on without the logo
    }
}

void TF_Relatorio_Default5::setLandscape() {
    // Taken before the turn, as the title moves by the difference: 277 - 190 = 87 mm on A4 with
    // these margins.
    const double before = report_.bodyWidth();
    report_.orientation = QPageLayout::Landscape;
    const double after = report_.bodyWidth();
    // Elements tied to the band's right edge and rules across it follow the new width.
    QRLabel1->rect.translate(after - before, 0);
    for (report::Element* line : {QRShape2, ShapeRodape})
        line->rect.setWidth(after);
    // This shift is a fixed amount, so a second call would move the texts again. Call it on a
    // portrait page, as CriaRelatorio makes sure of.
    for (report::Element* e : {QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->rect.translate(px(kLandscapeShift), 0);
}

TF_Listagem5::TF_Listagem5()
    : ColumnHeaderBand1(report_.columnHeader), DetailBand1(report_.detail) {
    // The header grows to hold the lower title, which now ends at 40 + 24 = 64 pixels, and the
    // taller logo, which ends at 2 + 61 = 63.
    QRBand2.height = px(66);
    QRLabel1->rect.moveTop(px(40));
    QRImage1->rect.setHeight(px(61));
    QRShape2->visible = false;
    ShapeRodape->visible = false;
    // Stands in for the hidden ShapeRodape at the very top of the footer. setLandscape() does not
    // know this line, so CriaRelatorio widens it itself.
    FrameRodape = &QRBand4.addLine(QStringLiteral("FrameRodape"), 0, 0, px(kPortraitBand));
    for (report::Element* e : {QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        e->rect.moveTop(px(4));
    QRLabel5->rect.moveLeft(px(393));
    QRSysData1->rect.moveLeft(px(451));
    ColumnHeaderBand1.height = px(20);
    ColumnHeaderBand1.background = QColor(192, 192, 192);
    DetailBand1.height = px(17);
    DetailBand1.background = Qt::white;
}

// Call it once per listing: the bands are not emptied first, so another call would append its
// columns to those already there.
void TF_Listagem5::CriaRelatorio(ui::DataGrid* Grid, GridKind kind) {
    if (!Grid || !Grid->query())
        return;
    db::Query& query = *Grid->query();
    // Bound before the columns are built because fitColumns() reads the rows through
    // report_.data().
    report_.setQuery(&query);
    QAbstractItemModel* model = Grid->model();
    const int columns = model ? model->columnCount() : 0;
    for (int c = 0; c < columns; ++c) {
        // Hidden columns are left out for BandedTableView; the other kinds still print them.
        const bool hidden = Grid->isColumnHidden(c);
        if (hidden && kind == GridKind::BandedTableView)
            continue;
        const QString fieldName = Grid->fieldNameAt(c);
        const db::Field* field = query.findField(fieldName);
        if (!field)
            continue;
        const db::FieldType type = field->dataType();
        // Numbers go right in all kinds of grid. The two views also put strings and date-times
        // right, and other field types stay left.
        bool right = type == db::FieldType::Integer || type == db::FieldType::Float;
        if (kind != GridKind::DataGrid)
            right = right || type == db::FieldType::String || type == db::FieldType::DateTime;
        const Qt::Alignment align = right ? Qt::AlignRight : Qt::AlignLeft;

        // A positive width declared for the field wins over the width on screen, and the header's
        // default serves when neither is positive. With widths of 100 and 50 pixels, the first
        // column spans 1 to 101 and the second starts at 111.
        int width = Grid->columnWidth(c);
        for (const ui::GridColumn& gc : Grid->columns())
            if (gc.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0 && gc.width > 0)
                width = gc.width;
        if (width <= 0)
            width = Grid->horizontalHeader()->defaultSectionSize();

        // A new element goes 10 pixels right of the rightmost one already on the band.
        const double left =
            ColumnHeaderBand1.elements.empty() ? px(1) : ColumnHeaderBand1.rightEdge() + px(10);
        QFont bold = QFont(QStringLiteral("Arial"), 10);
        bold.setBold(true);
        report::Element& title =
            ColumnHeaderBand1.addLabel(QStringLiteral("Titulo_%1").arg(fieldName),
                                       model->headerData(c, Qt::Horizontal).toString(),
                                       QRectF(left, px(2), px(width), px(16)), bold, align);
        report::Element& data = DetailBand1.addField(
            QStringLiteral("Campo_%1").arg(fieldName), fieldName,
            QRectF(left, px(1), px(width), px(15)), QFont(QStringLiteral("Arial"), 10), align);
        const double rightEdge = data.rect.right();
        // The page is turned before a column is given up. On portrait, a column ending at pixel
        // 900 turns the page and stays, while one ending at 1100 passes even the 1046.9 of
        // landscape and is removed below.
        if (rightEdge > report_.bodyWidth() && report_.orientation == QPageLayout::Portrait) {
            setLandscape();
            FrameRodape->rect.setWidth(report_.bodyWidth());
        }
        if (rightEdge > report_.bodyWidth()) {
            // Title and field go together, or fitColumns() would pair the wrong ones. The loop
            // goes on, so a narrower column further right in the grid may still take the place.
            ColumnHeaderBand1.remove(&title);
            DetailBand1.remove(&data);
        }
    }
    fitColumns();
}

void TF_Listagem5::fitColumns() {
    // The titles and fields were added in pairs, one pair per column, left to right.
    std::vector<std::pair<report::Element*, report::Element*>> columns;
    auto title = ColumnHeaderBand1.elements.begin();
    for (report::Element& data : DetailBand1.elements) {
        if (title == ColumnHeaderBand1.elements.end())
            break;
        columns.emplace_back(&*title++, &data);
    }
    if (columns.empty())
        return;
    // What each column's widest text needs, its title included.
    const double padding = px(2);
    // Starts from the titles, so with no data source they alone decide the widths.
    std::vector<double> need;
    for (const auto& [t, d] : columns)
        need.push_back(report::textWidth(t->text, t->font) + padding);
    if (report::DataSource* rows = report_.data()) {
        std::vector<double> widest(columns.size(), 0);
        std::vector<double> perChar(columns.size(), 0);
        // A cheap upper estimate per character, from a wide letter plus a tenth. If it is 11 and
        // the widest text so far is 60, a text of 5 characters (55) is skipped without being
        // measured.
        for (std::size_t c = 0; c < columns.size(); ++c)
            perChar[c] = report::textWidth(QStringLiteral("W"), columns[c].second->font) * 1.1;
        for (int row = 0;; ++row) {
            rows->seek(row);
            if (rows->eof())
                break;
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const QString text = rows->text(columns[c].second->field, {});
                // Only a text that might be wider than the widest so far is measured.
                if (text.size() * perChar[c] <= widest[c])
                    continue;
                widest[c] = std::max(widest[c], report::textWidth(text, columns[c].second->font));
            }
        }
        for (std::size_t c = 0; c < columns.size(); ++c)
            need[c] = std::max(need[c], widest[c] + padding);
    }
    // The room left on the page goes to the columns that need it, left to right; a column that
    // still cannot show its widest text wraps it over more lines.
    double free = report_.bodyWidth() - DetailBand1.rightEdge();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto& [t, d] = columns[c];
        // Columns grow but never shrink; the inner max keeps the upper bound from falling below
        // zero. With 20 mm free and two columns short of 15 and 10, the first gets 15 and the
        // second gets 5 and wraps.
        const double grow = std::clamp(need[c] - d->rect.width(), 0.0, std::max(free, 0.0));
        if (grow > 0) {
            t->rect.setWidth(t->rect.width() + grow);
            d->rect.setWidth(d->rect.width() + grow);
            // Columns to the right move by the same amount, which keeps the gaps between them.
            for (std::size_t later = c + 1; later < columns.size(); ++later) {
                columns[later].first->rect.translate(grow, 0);
                columns[later].second->rect.translate(grow, 0);
            }
            free -= grow;
        }
        // The small tolerance keeps a column that grew to exactly its need from wrapping through
        // floating-point rounding.
        if (need[c] > d->rect.width() + 1e-6) {
            d->kind = report::Element::Kind::Memo;
            if (report::textWidth(t->text, t->font) + padding > t->rect.width())
                t->kind = report::Element::Kind::Memo;
        }
    }
}

} // namespace korva::framework
