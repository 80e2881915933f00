/*
 * Turns the QVariant held by a field into the text, number, flag or date that a caller asks for.
 * Null is dealt with first, then the type of the stored value decides the conversion. AsInteger
 * and AsBoolean lean on AsLargeInt, and AsDateTime on AsFloat, so they share the rules for texts
 * and the EDatabaseError raised when a value does not convert. Separators and date formats come
 * from CurrentFormatSettings, asked anew at each reading.
 */
#include "platform/data/Field.h"

#include "platform/base/FormatSettings.h"

#include <QLocale>
#include <array>

namespace {

// Indexed by the enum value, so the order must stay that of TFieldType: a name out of place would
// label every type after it wrongly.
const std::array<const char *, ftFMTBcd + 1> fieldTypeNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat",
    "ftCurrency", "ftBCD", "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes",
    "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic", "ftFmtMemo", "ftParadoxOle", "ftDBaseOle",
    "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString", "ftLargeint", "ftADT",
    "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd"};

[[noreturn]] void RaiseConversion(const TField &field, const QString &typeName)
{
    throw EDatabaseError(QStringLiteral("Значение поля \"%1\" не является %2")
                             .arg(field.FieldName(), typeName));
}

bool IsTimeType(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime || type == ftTimeStamp;
}

// The shortest text that reads back as the same double, with the people's separator.
QString FloatText(double value)
{
    // The C locale writes a point whatever the user's language, so one replacement is enough: 2.5
    // becomes "2,5" where the separator is a comma.
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), CurrentFormatSettings().DecimalSeparator);
    return text;
}

// A date-time as the platform writes it: the date, and the time unless it is midnight; a time
// field shows only its time.
QString DateTimeText(const QDateTime &moment, TFieldType type)
{
    const FormatSettings &format = CurrentFormatSettings();
    if (type == ftTime)
        return moment.time().toString(format.LongTimeFormat);
    const QString date = moment.date().toString(format.ShortDateFormat);
    // A ftDate field drops the time even when its value carries one.
    if (type == ftDate || moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + moment.time().toString(format.LongTimeFormat);
}

} // namespace

QString FieldTypeName(TFieldType type)
{
    // A value outside the table raises std::out_of_range instead of reading past its end.
    return QString::fromLatin1(fieldTypeNames.at(type));
}

TField::TField(const QString &name, TFieldType type, int size) : name(name), type(type), size(size)
{
}

QString TField::AsString() const
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (IsTimeType(type))
            return DateTimeToQt(value.toDouble()).toString(CurrentFormatSettings().ShortDateFormat);
        return FloatText(value.toDouble());
    case QMetaType::QByteArray:
        // Latin-1 gives one character for each byte, so the text is as long as the data.
        return QString::fromLatin1(value.toByteArray());
    case QMetaType::QDateTime:
        return DateTimeText(value.toDateTime(), type);
    case QMetaType::QDate:
        return value.toDate().toString(CurrentFormatSettings().ShortDateFormat);
    case QMetaType::QTime:
        return value.toTime().toString(CurrentFormatSettings().LongTimeFormat);
    default:
        return value.toString();
    }
}

qint64 TField::AsLargeInt() const
{
    if (value.isNull())
        return 0;
    bool ok = false;
    // Text must be a whole number once trimmed: " 42 " gives 42, while "4.5" and an empty text
    // raise.
    const qint64 result = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().toLongLong(&ok)
                              : value.toLongLong(&ok);
    if (!ok)
        RaiseConversion(*this, QStringLiteral("целым числом"));
    return result;
}

int TField::AsInteger() const
{
    return static_cast<int>(AsLargeInt());
}

double TField::AsFloat() const
{
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::QDateTime)
        return DateTimeFromQt(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return DateFromQt(value.toDate());
    // A time is a fraction of a day: 18:00 is 64800000 ms, which gives 0.75.
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    bool ok = false;
    double result = 0.0;
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        // Undoes what FloatText does, so with a comma as separator both "2,5" and "2.5" read as
        // 2.5.
        text.replace(CurrentFormatSettings().DecimalSeparator, QLatin1Char('.'));
        result = QLocale::c().toDouble(text, &ok);
    } else {
        result = value.toDouble(&ok);
    }
    if (!ok)
        RaiseConversion(*this, QStringLiteral("числом"));
    return result;
}

bool TField::AsBoolean() const
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Text goes through the number as well: "1" is true and "0" is false, but "true" raises.
    return AsLargeInt() != 0;
}

TDateTime TField::AsDateTime() const
{
    return AsFloat();
}
