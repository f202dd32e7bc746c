/*
 * Gives reports their rows and their elements. A row source over a query turns a field name into a
 * column position, then reads the value or formats it as text, taking buffered rows by position
 * and forward-only ones through the query's cursor. The band builders fill in one element of a
 * given kind, append it and hand back a reference for further settings. The report ties these
 * together: it owns the source made for a query, gives the paper size as oriented and finds
 * elements by name across its bands.
 */
#include "platform/report/Report.h"

#include "platform/core/FormatFloat.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <stdexcept>

namespace korva::report {

namespace {

double number(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        if (t.contains(QLatin1Char(','))) { // "1.234,56"
            // Dots go first, since the comma then becomes the decimal point: "1.234,56" turns into
            // "1234,56" and then "1234.56". Text without a comma is parsed as it stands, so
            // "1.234" is a little over one.
            t.remove(QLatin1Char('.'));
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        }
        return t.toDouble();
    }
    return v.toDouble();
}

// A plain date becomes midnight of that day. Text is tried as ISO first, then as day/month/year;
// text that fits neither gives an invalid date-time.
QDateTime dateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
        return iso.isValid() ? iso : QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy"));
    }
    return v.toDateTime();
}

} // namespace

// Keeps a pointer to the query, which must outlive this source. Whether it is forward-only is
// asked once, here.
QueryDataSource::QueryDataSource(db::Query& query)
    : query_(&query), forwardOnly_(query.uniDirectional()) {}

// For buffered rows this only stores the position, with no range check: eof() and the readers deal
// with a row past the last.
void QueryDataSource::seek(int row) {
    if (!forwardOnly_) {
        row_ = row;
        return;
    }
    // Its own cursor, forward only: from the start once, then where it already is.
    if (row == 0 && row_ == 0 && query_->isActive())
        query_->first();
    else if (row != row_)
        throw std::logic_error("a forward-only query is read once, from its first row");
}

// The position is counted for a forward-only query too, because seek() compares against it to
// refuse a jump.
void QueryDataSource::next() {
    ++row_;
    if (forwardOnly_)
        query_->next();
}

bool QueryDataSource::eof() const {
    if (!query_->isActive())
        return true;
    return forwardOnly_ ? query_->eof() : row_ >= query_->recordCount();
}

// Looks the name up once and remembers the position, misses included as -1, so later rows skip the
// query's own search. Entries are never dropped, so the query's fields must keep their order while
// this source is in use.
int QueryDataSource::column(const QString& field) const {
    for (const auto& [name, index] : columns_)
        if (name == field)
            return index;
    const db::Field* f = query_->findField(field);
    const int index = f ? f->index() : -1;
    columns_.emplace_back(field, index);
    return index;
}

QVariant QueryDataSource::value(int column) const {
    if (column < 0 || eof())
        return {};
    return forwardOnly_ ? query_->field(column).value() : query_->valueAt(row_, column);
}

QString QueryDataSource::displayText(int column) const {
    if (column < 0 || eof())
        return {};
    return forwardOnly_ ? query_->field(column).displayText() : query_->displayTextAt(row_, column);
}

QVariant QueryDataSource::value(const QString& field) const {
    return value(column(field));
}

QString QueryDataSource::text(const QString& field, const QString& format) const {
    const int c = column(field);
    if (format.isEmpty())
        return displayText(c);
    const QVariant v = value(c);
    // Also catches an unknown field: value(-1) is invalid, so field(c) below is never asked for
    // column -1.
    if (v.isNull() || !v.isValid())
        return {};
    switch (query_->field(c).dataType()) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
        return formatFloat(format, number(v));
    case db::FieldType::Date: {
        // A field of days prints no time, whatever the picture asks for: a time is printed
        // where the field holds one.
        const qsizetype blank = format.indexOf(QLatin1Char(' '));
        // With "dd/MM/yyyy hh:mm" the picture is cut at its first blank, leaving "dd/MM/yyyy"; "dd
        // MMM yyyy" has no h and stays whole.
        const bool timed = format.contains(QLatin1Char('h'), Qt::CaseInsensitive);
        return formatDateTime(timed && blank > 0 ? format.left(blank) : format, dateTime(v));
    }
    case db::FieldType::DateTime:
        return formatDateTime(format, dateTime(v));
    default:
        return displayText(c);
    }
}

Element& Band::add(Element e) {
    elements.push_back(std::move(e));
    return elements.back();
}

Element& Band::addLabel(const QString& name, const QString& text, const QRectF& rect,
                        const QFont& font, Qt::Alignment alignment) {
    Element e;
    e.kind = Element::Kind::Label;
    e.name = name;
    e.text = text;
    e.rect = rect;
    e.font = font;
    // Callers choose the horizontal side; vertical centring is added here.
    e.alignment = alignment | Qt::AlignVCenter;
    return add(std::move(e));
}

Element& Band::addField(const QString& name, const QString& field, const QRectF& rect,
                        const QFont& font, Qt::Alignment alignment, const QString& format) {
    Element e;
    e.kind = Element::Kind::Field;
    e.name = name;
    e.field = field;
    e.rect = rect;
    e.font = font;
    e.alignment = alignment | Qt::AlignVCenter;
    e.format = format;
    return add(std::move(e));
}

Element& Band::addSystem(const QString& name, SystemField system, const QRectF& rect,
                         const QFont& font, Qt::Alignment alignment, const QString& format) {
    Element e;
    e.kind = Element::Kind::System;
    e.name = name;
    e.system = system;
    e.rect = rect;
    e.font = font;
    e.alignment = alignment | Qt::AlignVCenter;
    e.format = format;
    return add(std::move(e));
}

Element& Band::addMemo(const QString& name, const QString& field, const QRectF& rect,
                       const QFont& font) {
    Element e;
    e.kind = Element::Kind::Memo;
    e.name = name;
    e.field = field;
    e.rect = rect;
    e.font = font;
    // Starts at the top rather than centred, as the text wraps downwards.
    e.alignment = Qt::AlignLeft | Qt::AlignTop;
    return add(std::move(e));
}

Element& Band::addLine(const QString& name, double left, double top, double width) {
    Element e;
    e.kind = Element::Kind::Line;
    e.name = name;
    e.rect = QRectF(left, top, width, 0);
    return add(std::move(e));
}

// Called without a pen, the rectangle has no border: the default is an invalid colour, which
// replaces the element's black.
Element& Band::addRect(const QString& name, const QRectF& rect, const QColor& fill,
                       const QColor& pen) {
    Element e;
    e.kind = Element::Kind::Rect;
    e.name = name;
    e.rect = rect;
    e.fill = fill;
    e.pen = pen;
    return add(std::move(e));
}

// The picture itself is left empty; the caller sets it through the returned reference.
Element& Band::addImage(const QString& name, const QRectF& rect) {
    Element e;
    e.kind = Element::Kind::Image;
    e.name = name;
    e.rect = rect;
    return add(std::move(e));
}

// With duplicate names the element added first wins.
Element* Band::find(const QString& name) {
    for (Element& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Matches by address, not by name, so a namesake stays. The element is destroyed and pointers to
// it end here; null or an element of another band removes nothing.
void Band::remove(const Element* element) {
    elements.remove_if([element](const Element& e) { return &e == element; });
}

double Band::rightEdge() const {
    double right = 0;
    for (const Element& e : elements)
        right = std::max(right, e.rect.right());
    return right;
}

Report::Report() = default;
Report::~Report() = default;

// The refusal comes before anything changes, so the earlier source survives it. Null leaves the
// report without data, even when the source came from setData().
void Report::setQuery(db::Query* query) {
    if (query && query->uniDirectional())
        throw std::logic_error("a report reads buffered rows: its pages are painted again");
    owned_ = query ? std::make_unique<QueryDataSource>(*query) : nullptr;
    data_ = owned_.get();
}

QSizeF Report::pageSize() const {
    // The paper size is kept upright: 210 x 297 becomes 297 x 210 in landscape.
    return orientation == QPageLayout::Portrait ? paperSize : paperSize.transposed();
}

// Searches the fixed bands first, then each group's header and footer in group order; the first
// match is returned, so a name used twice hides the later element.
Element* Report::findElement(const QString& name) {
    for (Band* b : {&pageHeader, &columnHeader, &detail, &summary, &pageFooter})
        if (Element* e = b->find(name))
            return e;
    for (Group& g : groups) {
        if (Element* e = g.header.find(name))
            return e;
        if (Element* e = g.footer.find(name))
            return e;
    }
    return nullptr;
}

} // namespace korva::report
