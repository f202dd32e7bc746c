#include "platform/report/Report.h"

#include "platform/core/FormatFloat.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace korva::report {

void QueryDataSource::first() {
    query_->first();
}
void QueryDataSource::next() {
    query_->next();
}
bool QueryDataSource::eof() const {
    return !query_->isActive() || query_->eof();
}
int QueryDataSource::position() const {
    return query_->uniDirectional() ? -1 : query_->recNo();
}
bool QueryDataSource::seek(int row) {
    if (query_->uniDirectional() || !query_->isActive())
        return false;
    if (row >= query_->recordCount()) {
        query_->last();
        query_->next(); // to eof
        return true;
    }
    query_->moveTo(row);
    return true;
}

int QueryDataSource::column(const QString& field) const {
    for (const auto& [name, index] : columns_)
        if (name == field)
            return index;
    const db::Field* f = query_->findField(field);
    const int index = f ? f->index() : -1;
    columns_.emplace_back(field, index);
    return index;
}

QVariant QueryDataSource::value(const QString& field) const {
    const int c = column(field);
    if (c < 0 || eof())
        return {};
    return query_->field(c).value();
}

QString QueryDataSource::text(const QString& field, const QString& format) const {
    const int c = column(field);
    if (c < 0 || eof())
        return {};
    db::Field& f = query_->field(c);
    if (format.isEmpty() || f.isNull())
        return f.displayText();
    switch (f.dataType()) {
    case db::FieldType::Float:
    case db::FieldType::Integer:
        return formatFloat(format, f.asFloat());
    case db::FieldType::Date:
    case db::FieldType::DateTime:
        return formatDateTime(format, f.asDateTime());
    default:
        return f.displayText();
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
    e.alignment = Qt::AlignLeft | Qt::AlignTop;
    e.stretch = true;
    return add(std::move(e));
}

Element& Band::addLine(const QString& name, double left, double top, double width) {
    Element e;
    e.kind = Element::Kind::Line;
    e.name = name;
    e.rect = QRectF(left, top, width, 0);
    return add(std::move(e));
}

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

Element& Band::addImage(const QString& name, const QRectF& rect) {
    Element e;
    e.kind = Element::Kind::Image;
    e.name = name;
    e.rect = rect;
    return add(std::move(e));
}

Element* Band::find(const QString& name) {
    for (Element& e : elements)
        if (e.name == name)
            return &e;
    return nullptr;
}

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

void Report::setQuery(db::Query* query) {
    owned_ = query ? std::make_unique<QueryDataSource>(*query) : nullptr;
    data_ = owned_.get();
}

QSizeF Report::pageSize() const {
    return orientation == QPageLayout::Portrait ? paperSize : paperSize.transposed();
}

Element* Report::findElement(const QString& name) {
    for (Band* b : {&title_, &pageHeader, &columnHeader, &detail, &summary, &pageFooter})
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
