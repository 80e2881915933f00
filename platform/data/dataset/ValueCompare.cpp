/*
 * Compares values by the type of their field: as numbers, as moments or as text. A side that
 * cannot be read in that type gives no result instead of an order. Key matching builds on this,
 * but lets two nulls match and adds the comparison by beginning for texts.
 */
#include "platform/data/dataset/ValueCompare.h"

#include "platform/data/fields/Field.h"
#include "platform/data/fields/FieldText.h"

#include <QLocale>

namespace {

int Sign(double difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

std::optional<double> AsNumber(const TField &field, const QVariant &value)
{
    try {
        if (value.typeId() == QMetaType::QString) {
            bool ok = false;
            // Text is read with a decimal point whatever the user's locale, so " 1.5 " gives 1.5.
            // Other text is left to ValueAsFloat, whose EDatabaseError becomes an empty result.
            const double number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
            if (ok)
                return number;
        }
        return ValueAsFloat(field, value);
    } catch (const EDatabaseError &) {
        return std::nullopt;
    }
}

std::optional<double> AsMoment(const TField &field, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QDateTime moment = PeoplesDateTime(value.toString());
        // Text that is no date ends here and is not tried as a number.
        if (!moment.isValid())
            return std::nullopt;
        return DateTimeFromQt(moment);
    }
    return AsNumber(field, value);
}

} // namespace

std::optional<int> CompareFieldValue(const TField &field, const QVariant &value, const QVariant &other,
                                     bool caseInsensitive)
{
    if (value.isNull() || other.isNull())
        return std::nullopt;
    const TFieldType type = field.DataType();
    if (IsNumericFieldType(type) || type == ftBoolean) {
        const std::optional<double> a = AsNumber(field, value);
        // A boolean key counts as 1 or 0, so true equals a numeric field holding 1.
        const std::optional<double> b = other.typeId() == QMetaType::Bool ? double(other.toBool()) : AsNumber(field, other);
        if (!a || !b)
            return std::nullopt;
        return Sign(*a - *b);
    }
    if (IsDateTimeFieldType(type)) {
        const std::optional<double> a = AsMoment(field, value);
        const std::optional<double> b = AsMoment(field, other);
        if (!a || !b)
            return std::nullopt;
        return Sign(*a - *b);
    }
    const QString a = ValueText(value, type);
    const QString b = ValueText(other, type);
    // Only the sign counts here, as compare may return values other than -1 and 1.
    return a.compare(b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
}

bool KeyValueMatches(const TField &field, const QVariant &value, const QVariant &key, bool caseInsensitive,
                     bool partialKey)
{
    // A null key finds just the records whose field is null.
    if (value.isNull() || key.isNull())
        return value.isNull() && key.isNull();
    // "Mos" matches "Moscow"; a key that is empty but not null matches every text that is not
    // null.
    if (partialKey && IsTextFieldType(field.DataType()))
        return ValueText(value, field.DataType())
            .startsWith(key.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    const std::optional<int> order = CompareFieldValue(field, value, key, caseInsensitive);
    // Values that cannot be compared count as no match.
    return order && *order == 0;
}
