#pragma once

#include "platform/core/Money.h"
#include "platform/db/Types.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace korva::db {

// A named statement parameter with its type and value; a null value is SQL NULL.
class Param {
public:
    explicit Param(const QString& name) : name_(name) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return type_; }
    void setDataType(FieldType type) { type_ = type; }
    const QVariant& value() const { return value_; }
    bool isNull() const { return !value_.isValid() || value_.isNull(); }

    // Takes the type from the variant (text, integer, double, date, date-time, bytes, bool).
    void setValue(const QVariant& value);
    // An empty text is null, as the host database stores it.
    void setString(const QString& value) {
        set(FieldType::String, value.isEmpty() ? QVariant() : QVariant(value));
    }
    void setInteger(qint64 value) {
        set(FieldType::Integer, QVariant(static_cast<qlonglong>(value)));
    }
    void setFloat(double value) { set(FieldType::Float, value); }
    void setMoney(Money value) { set(FieldType::Float, value.toDouble()); }
    void setDate(const QDate& value) {
        set(FieldType::Date, value.isValid() ? QVariant(value) : QVariant());
    }
    void setDateTime(const QDateTime& value) {
        set(FieldType::DateTime, value.isValid() ? QVariant(value) : QVariant());
    }
    void setBlob(const QByteArray& value) { set(FieldType::Blob, value); }
    void setBoolean(bool value) { set(FieldType::Boolean, value); }
    // Null, keeping the type.
    void clear() { value_ = QVariant(); }

private:
    void set(FieldType type, const QVariant& value) {
        type_ = type;
        value_ = value;
    }

    QString name_;
    FieldType type_ = FieldType::Unknown;
    QVariant value_;
};

} // namespace korva::db
