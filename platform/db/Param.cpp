#include "platform/db/Param.h"

namespace korva::db {

void Param::setValue(const QVariant& value) {
    value_ = value;
    if (!value.isValid())
        return;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        value_ = QVariant(); // empty text is null
    // Variants of other kinds keep the type the parameter had.
    const FieldType t = fieldTypeOf(value);
    if (t != FieldType::String || value.typeId() == QMetaType::QString)
        type_ = t;
}

} // namespace korva::db
