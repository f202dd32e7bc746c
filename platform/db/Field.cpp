/*
 * Reads and writes one column of a query's current record in the type the caller asks for. A field
 * holds no value of its own: it goes through its Query, so results follow the cursor, and the
 * query must outlive the field. Most typed readers look at the stored cell first and answer from
 * it when the kind matches; otherwise they take the QVariant from ref() and convert that. Writing
 * runs the other way: setValue converts to the column's type, lets onValidate object, stores the
 * result in the query and signals the change.
 */
#include "platform/db/Field.h"

#include "platform/core/DateText.h"
#include "platform/core/FormatFloat.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/IsoText.h"
#include "platform/db/Query.h"

#include <cmath>

namespace korva::db {

namespace {

// In Qt 6 a variant made from an empty or null QString is not null by this test, so convert checks
// texts for emptiness separately.
bool isNullVariant(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

std::optional<double> parseNumber(QString text) {
    text = text.trimmed();
    // A comma marks the decimal place, which makes dots thousands separators: "1.234,56" becomes
    // 1234.56. Without a comma the dot is the decimal point, so "1.234" stays 1.234.
    if (text.contains(QLatin1Char(','))) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QDate parseDateText(const QString& text) {
    const QString t = text.trimmed();
    // Only the first ten characters count, which drops a time that follows the date. The typed
    // form is tried before ISO, and the result is an invalid QDate when neither fits.
    QDate d = readTypedDate(t.left(10));
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    return d;
}

QDateTime parseDateTimeText(const QString& text) {
    const QString t = text.trimmed();
    // The engines' own form first, read in place.
    const QByteArray latin = t.toLatin1();
    // isoTimestamp gets a pointer into latin, so that array must stay alive through the call.
    if (const auto stamp = isoTimestamp(latin.constData(), latin.size()))
        return localDateTime(*stamp);
    for (const char* pattern : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss",
                                "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(pattern));
        if (dt.isValid())
            return dt;
    }
    // A text with a date alone, such as "05/03/2024", becomes midnight of that day.
    const QDate d = parseDateText(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace

QString variantText(const QVariant& value) {
    if (isNullVariant(value))
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return floatToText(value.toDouble());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Midnight is taken as a date without a time, so 05/03/2024 00:00:00 shows as 05/03/2024.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

Field::Field(Query* query, int index, const QString& name, FieldType type, int size)
    : query_(query), index_(index), name_(name), type_(type), size_(size) {}

QVariant Field::ref() const {
    const Cell* c = cell();
    // records_ is indexed only once a cell was found, because current_ can be negative when there
    // is no record.
    return c ? query_->cellValue(query_->records_[static_cast<std::size_t>(query_->current_)],
                                 index_)
             : QVariant();
}

const Cell* Field::cell() const {
    return query_->currentCell(index_);
}

QVariant Field::value() const {
    return ref();
}

QVariant Field::oldValue() const {
    // A record being inserted has no earlier value.
    if (!query_->isActive() || query_->current_ < 0 || query_->state_ == DataSetState::Insert)
        return {};
    const auto& record = query_->records_[static_cast<std::size_t>(query_->current_)];
    const auto column = static_cast<std::size_t>(index_);
    // The sources are tried in order: the record's saved original, then the backup taken for the
    // running edit, then the present value. The original wins when both exist, and the present
    // value counts as old only when neither does.
    if (record.original)
        return (*record.original)[column];
    if (query_->state_ == DataSetState::Edit && !query_->editBackup_.empty())
        return query_->editBackup_[column];
    return query_->cellValue(record, index_);
}

bool Field::isNull() const {
    if (const Cell* c = cell(); c == nullptr || c->kind == CellKind::Null)
        return true;
    else if (c->kind != CellKind::Boxed)
        return false;
    // A boxed cell holds a QVariant that may itself be null, so it has to be opened; the other
    // kinds are known from the cell alone.
    return isNullVariant(ref());
}

QString Field::asString() const {
    if (const Cell* c = cell(); c != nullptr && c->kind == CellKind::Text)
        return query_->cells_.text(*c);
    const QVariant v = ref();
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    // Null ends up here too and gives an empty string.
    return variantText(v);
}

// The view owns nothing and is usable only while the cell's text stays in place. It is empty for
// null and for cells of another kind, so an empty view does not prove that the value is empty.
QByteArrayView Field::textBytes() const {
    if (const Cell* c = cell(); c != nullptr && c->kind == CellKind::Text)
        return CellStore::textBytes(*c);
    return {};
}

qint64 Field::asInteger() const {
    if (const Cell* c = cell(); c == nullptr || c->kind == CellKind::Null)
        return 0;
    else if (c->kind == CellKind::Integer)
        return c->i;
    const QVariant v = ref();
    // The type a column reads as first: a value of it is never null.
    if (v.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(v.constData());
    if (isNullVariant(v))
        return 0;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text must be a whole number once trimmed: " 42 " gives 42, while "12,5" or an empty text
        // throws.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return n;
    }
    return v.toLongLong();
}

double Field::asFloat() const {
    if (const Cell* c = cell(); c == nullptr || c->kind == CellKind::Null)
        return 0.0;
    else if (c->kind == CellKind::Float)
        return c->d;
    else if (c->kind == CellKind::Integer)
        return static_cast<double>(c->i); // as the variant converts it, without one
    const QVariant v = ref();
    if (isNullVariant(v))
        return 0.0;
    if (v.typeId() == QMetaType::QString) {
        // Text follows the comma rule of parseNumber, so "1.234,50" reads as 1234.5.
        const auto n = parseNumber(v.toString());
        if (!n)
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return *n;
    }
    return v.toDouble();
}

Money Field::asMoney() const {
    if (const Cell* c = cell(); c == nullptr || c->kind == CellKind::Null)
        return {};
    else if (c->kind == CellKind::Float)
        return Money::fromDouble(c->d);
    const QVariant v = ref();
    if (v.typeId() == QMetaType::Double)
        return Money::fromDouble(*static_cast<const double*>(v.constData()));
    if (isNullVariant(v))
        return {};
    // Integers and texts have no shortcut above and are left to Money::fromVariant; an empty
    // result from it becomes the error below.
    if (auto m = Money::fromVariant(v))
        return *m;
    throw DatabaseError(QStringLiteral("'%1' is not a valid amount").arg(v.toString()));
}

QDate Field::asDate() const {
    if (const Cell* c = cell(); c == nullptr || c->kind == CellKind::Null)
        return {};
    else if (c->kind == CellKind::Date)
        return QDate::fromJulianDay(c->i);
    else if (c->kind == CellKind::DateTime)
        return CellStore::dateTime(*c).date();
    const QVariant v = ref();
    if (v.typeId() == QMetaType::QDate)
        return *static_cast<const QDate*>(v.constData());
    if (isNullVariant(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Unreadable text gives an invalid QDate here and does not throw, unlike the numeric readers.
    // Callers that need a date must test isValid().
    return parseDateText(v.toString());
}

QDateTime Field::asDateTime() const {
    if (const Cell* c = cell(); c == nullptr || c->kind == CellKind::Null)
        return {};
    else if (c->kind == CellKind::DateTime)
        return CellStore::dateTime(*c);
    const QVariant v = ref();
    if (isNullVariant(v))
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A plain date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return parseDateTimeText(v.toString());
}

QByteArray Field::asBlob() const {
    const QVariant v = ref();
    if (isNullVariant(v))
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // A value that is not binary is returned as its text in UTF-8, so a number gives its digits
    // and not its memory bytes.
    return v.toString().toUtf8();
}

bool Field::asBoolean() const {
    const QVariant v = ref();
    if (isNullVariant(v))
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        // Case and outer blanks are ignored. Other texts, such as "N" or "0", read as false
        // without an error.
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S") ||
               s == QLatin1String("1");
    }
    return v.toBool();
}

// The column's declared type decides whether format_ applies, not the type of the variant. Without
// a format, or for other column types, the text is the same as variantText gives.
QString Field::formatValue(const QVariant& v) const {
    if (isNullVariant(v))
        return {};
    switch (type_) {
    case FieldType::Float:
    case FieldType::Integer:
        if (!format_.isEmpty()) {
            // Text that is no number is shown as zero in the format, since display does not throw.
            const double d = v.typeId() == QMetaType::QString
                                 ? parseNumber(v.toString()).value_or(0.0)
                                 : v.toDouble();
            return formatFloat(format_, d);
        }
        break;
    case FieldType::Date:
    case FieldType::DateTime:
        if (!format_.isEmpty()) {
            const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0))
                                                                : v.toDateTime();
            return formatDateTime(format_, dt);
        }
        break;
    default:
        break;
    }
    return variantText(v);
}

QString Field::displayText() const {
    return formatValue(ref());
}

// Brings a value to the column's declared type before it is stored. Null stays null, and input
// that cannot be read as a number or date throws DatabaseError, so nothing is stored.
QVariant Field::convert(const QVariant& v) const {
    if (isNullVariant(v))
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    // Only a text of length zero becomes null; a blank is kept in a String column and throws in an
    // Integer one.
    if (isText && v.toString().isEmpty())
        return {}; // an empty text is stored as null
    switch (type_) {
    case FieldType::Integer: {
        if (isText) {
            bool ok = false;
            const qlonglong n = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                throw DatabaseError(
                    QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
            return QVariant(n);
        }
        // Rounds as asInteger does, so 2.5 is stored as 3.
        if (v.typeId() == QMetaType::Double)
            return QVariant(static_cast<qlonglong>(std::llround(v.toDouble())));
        return QVariant(v.toLongLong());
    }
    case FieldType::Float: {
        if (isText) {
            const auto n = parseNumber(v.toString());
            if (!n)
                throw DatabaseError(
                    QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
            return QVariant(*n);
        }
        return QVariant(v.toDouble());
    }
    case FieldType::Date: {
        QDate d;
        if (v.typeId() == QMetaType::QDate)
            d = v.toDate();
        else if (v.typeId() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else
            d = parseDateText(v.toString());
        // Stricter than asDate: an unreadable date is refused on the way in.
        if (!d.isValid())
            throw DatabaseError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
        return QVariant(d);
    }
    case FieldType::DateTime: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else
            dt = parseDateTimeText(v.toString());
        if (!dt.isValid())
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
        return QVariant(dt);
    }
    case FieldType::Blob:
        return v.typeId() == QMetaType::QByteArray ? v : QVariant(v.toString().toUtf8());
    case FieldType::Boolean:
        return QVariant(v.toBool());
    case FieldType::String:
    case FieldType::Unknown:
        break;
    }
    // Other types go into a String column in their display form: a QDate of 5 March 2024 is stored
    // as "05/03/2024". A QString passes unchanged.
    return QVariant(variantText(v));
}

void Field::setValue(const QVariant& v) {
    // The dataset must already be in edit or insert mode; assigning a value does not start an
    // edit.
    if (query_->state_ != DataSetState::Edit && query_->state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (readOnly_)
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(name_));
    const QVariant converted = convert(v);
    // Runs after the conversion and before the store, so the handler sees the value in its final
    // type, or an invalid variant for null. An exception thrown by it leaves the record as it was.
    if (onValidate)
        onValidate(converted);
    query_->setCurrentValue(index_, converted);
    // While controls are disabled the value is stored but rowChanged is not emitted, so listeners
    // do not hear of this change from here.
    if (query_->controlsDisabled_ == 0)
        emit query_->rowChanged(query_->current_);
}

} // namespace korva::db
