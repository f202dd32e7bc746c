#include "Param.h"

namespace korva::db {

void Param::setValue(const QVariant& value) {
    value_ = value;
    if (!value.isValid())
        return;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        value_ = QVariant(); // empty text is null
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        type_ = FieldType::Integer;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        type_ = FieldType::Float;
        break;
    case QMetaType::Bool:
        type_ = FieldType::Boolean;
        break;
    case QMetaType::QDate:
        type_ = FieldType::Date;
        break;
    case QMetaType::QDateTime:
        type_ = FieldType::DateTime;
        break;
    case QMetaType::QByteArray:
        type_ = FieldType::Blob;
        break;
    case QMetaType::QString:
        type_ = FieldType::String;
        break;
    default:
        break;
    }
}

} // namespace korva::db
