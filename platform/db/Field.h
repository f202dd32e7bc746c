#pragma once

#include "platform/core/Money.h"
#include "platform/db/Types.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace korva::db {

class Query;
struct Cell;

// One column of an open query, read and written at the query's current record.
class Field {
public:
    Field(Query* query, int index, const QString& name, FieldType type, int size);

    const QString& fieldName() const { return name_; }
    // The column's name as the engine reported it: as an identifier in double quotes it names
    // the column on every engine, a quoted alias in its own case included.
    const QString& sqlName() const { return sqlName_.isEmpty() ? name_ : sqlName_; }
    int index() const { return index_; }
    FieldType dataType() const { return type_; }
    int size() const { return size_; }
    bool isBlob() const { return type_ == FieldType::Blob; }

    // Caption for grids and reports; the field name unless set.
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    // Number or date pattern: "###,###,##0.00", ",0.00;-,0.00", "dd/mm/yyyy".
    const QString& displayFormat() const { return format_; }
    void setDisplayFormat(const QString& format) { format_ = format; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    bool visible() const { return visible_; }
    void setVisible(bool on) { visible_ = on; }

    QVariant value() const;
    // The value as read from the database, before any change not yet committed.
    QVariant oldValue() const;
    bool isNull() const;
    // Text form: dates "dd/mm/yyyy", numbers with a decimal comma, "" for null.
    QString asString() const;
    // The UTF-8 bytes of a text value as held, valid until the row changes; a null view for a
    // value of another kind or a null (read those through asString).
    QByteArrayView textBytes() const;
    qint64 asInteger() const;
    double asFloat() const;
    Money asMoney() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;
    bool asBoolean() const;
    // The value as users see it, through the display format.
    QString displayText() const;
    // The display text of any value of this field's type.
    QString formatValue(const QVariant& value) const;

    // Only in edit or insert state. Values are converted to the field's type; an empty text
    // becomes null, as the host database stores it.
    void setValue(const QVariant& value);
    void setString(const QString& value) { setValue(value); }
    void setInteger(qint64 value) { setValue(QVariant(static_cast<qlonglong>(value))); }
    void setFloat(double value) { setValue(value); }
    void setMoney(Money value) { setValue(value.toDouble()); }
    void setDate(const QDate& value) { setValue(value); }
    void setDateTime(const QDateTime& value) { setValue(value); }
    void clear() { setValue(QVariant()); }

    // Converts a value to this field's type; throws DatabaseError when it cannot.
    QVariant convert(const QVariant& value) const;

    // Checks a converted value before setValue takes it; throws to refuse it (the field keeps
    // its value). Fields are made anew at each opening, so the owner sets it after opening.
    std::function<void(const QVariant& value)> onValidate;

private:
    friend class Query;
    QVariant ref() const;
    const Cell* cell() const;
    Query* query_;
    int index_;
    QString name_;
    QString sqlName_;
    FieldType type_;
    int size_;
    QString label_;
    QString format_;
    bool readOnly_ = false;
    bool visible_ = true;
};

// The text form of a value, as Field::asString gives it.
QString variantText(const QVariant& value);

} // namespace korva::db
