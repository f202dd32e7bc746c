#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace korva::db {
class Query;
}

namespace korva::report {

// Rows a report walks, by position. A page is painted again from the row it starts at, so a
// source moves to any row it has.
class DataSource {
public:
    virtual ~DataSource() = default;
    // Moves to a row (0-based); a row past the last is the end.
    virtual void seek(int row) = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString& field) const = 0;
    // The value as text through a display format ("" keeps the field's own).
    virtual QString text(const QString& field, const QString& format) const = 0;
};

// The rows of a query read where the query holds them: the query's cursor, its edit state and
// its scroll handlers are never touched, so printing the rows a list shows leaves the list as it
// was. A forward-only query (which no list shows) is read through its own cursor, once.
class QueryDataSource : public DataSource {
public:
    explicit QueryDataSource(db::Query& query);
    void seek(int row) override;
    // The next row: exports read the rows once, in order.
    void next();
    bool eof() const override;
    QVariant value(const QString& field) const override;
    QString text(const QString& field, const QString& format) const override;
    // The same by field position.
    QVariant value(int column) const;
    QString displayText(int column) const;

private:
    int column(const QString& field) const;
    db::Query* query_;
    bool forwardOnly_;
    int row_ = 0;
    mutable std::vector<std::pair<QString, int>> columns_;
};

enum class SystemField { PageNumber, PageOfPages, Date, DateTime, DetailCount };

// One printable element of a band. Positions and sizes are millimetres from the band's top
// left corner.
struct Element {
    enum class Kind { Label, Field, System, Memo, Image, Line, Rect };
    Kind kind = Kind::Label;
    QString name;
    QRectF rect;
    QString text;   // caption of a label or memo without a field; leads a system value
    QString field;  // data field of a field or memo
    QString format; // number or date picture of a field; date-time picture of a system field
    SystemField system = SystemField::PageNumber;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    QColor fill;            // rectangle fill; invalid for none
    QColor pen = Qt::black; // line and rectangle border; invalid for none
    double penWidth = 0.2;  // millimetres
    QImage image;
    bool visible = true;
    bool autoSize = false; // text may run past the element's width
    bool shrink = false;   // text wider than the element is printed smaller to fit it
    bool justify = false;  // memo: lines but the last fill the width
    // A field's values printed as other texts (the words of the session's language for the
    // fixed texts of a query); values not in it print as they are.
    QHash<QString, QString> values;
    int tag = 0;
};

enum class BandKind {
    PageHeader,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    Summary,
    PageFooter
};

class Band {
public:
    Band() = default;
    explicit Band(BandKind kind, double height = 0) : kind(kind), height(height) {}

    BandKind kind = BandKind::Detail;
    double height = 0; // millimetres; 0 with no elements leaves the band out
    QColor background;
    // A band prints when enabled and it has a height or elements.
    bool enabled = true;
    // Elements keep their addresses while others are added.
    std::list<Element> elements;

    Element& add(Element e);
    Element& addLabel(const QString& name, const QString& text, const QRectF& rect,
                      const QFont& font, Qt::Alignment alignment = Qt::AlignLeft);
    Element& addField(const QString& name, const QString& field, const QRectF& rect,
                      const QFont& font, Qt::Alignment alignment = Qt::AlignLeft,
                      const QString& format = {});
    Element& addSystem(const QString& name, SystemField system, const QRectF& rect,
                       const QFont& font, Qt::Alignment alignment = Qt::AlignLeft,
                       const QString& format = {});
    // A memo wraps at words; its band grows with the text and goes on over pages.
    Element& addMemo(const QString& name, const QString& field, const QRectF& rect,
                     const QFont& font);
    Element& addLine(const QString& name, double left, double top, double width);
    Element& addRect(const QString& name, const QRectF& rect, const QColor& fill,
                     const QColor& pen = {});
    Element& addImage(const QString& name, const QRectF& rect);
    Element* find(const QString& name);
    void remove(const Element* element);
    // Right edge of the rightmost element (0 when empty).
    double rightEdge() const;
};

struct Group {
    QString field; // a new group starts when this field's value changes
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
};

// A banded report: page set-up, bands and the data they print. One layout renders alike to the
// preview, a printer and a PDF file.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title = QStringLiteral("Report");
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF paperSize{210, 297}; // millimetres, portrait
    QMarginsF margins{10, 10, 10, 10};

    Band pageHeader{BandKind::PageHeader};
    Band columnHeader{BandKind::ColumnHeader};
    Band detail{BandKind::Detail};
    Band summary{BandKind::Summary};
    Band pageFooter{BandKind::PageFooter};
    std::vector<Group> groups;

    // Runs once before the pages are laid out: labels that show session and database values are
    // filled here, never while a page is painted.
    std::function<void(Report&)> beforePrint;

    void setData(DataSource* data) { data_ = data; }
    // The report reads the query's buffered rows in place, through a source it owns; a
    // forward-only query cannot be read again for a second page and is refused
    // (std::logic_error).
    void setQuery(db::Query* query);
    DataSource* data() const { return data_; }

    QSizeF pageSize() const; // millimetres, in the report's orientation
    double bodyWidth() const { return pageSize().width() - margins.left() - margins.right(); }
    Element* findElement(const QString& name);

private:
    DataSource* data_ = nullptr;
    std::unique_ptr<DataSource> owned_;
};

} // namespace korva::report
