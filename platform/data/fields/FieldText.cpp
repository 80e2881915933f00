/*
 * Converts field values between the stored variants and the numbers and texts people use. On the
 * way out ValueText goes by the type the variant really holds, and the field type only shapes
 * dates and times. On the way in ValueFromText goes by the field's declared type, and the order of
 * its tests matters because the kinds overlap. Numbers pass through the C locale in both
 * directions, with the decimal separator swapped before or after.
 */
#include "platform/data/fields/FieldText.h"

#include "platform/base/FormatSettings.h"
#include "platform/data/fields/Field.h"

#include <QLocale>

namespace {

// Callers go on to use the converted value right after their check, so this must not return.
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
    QString text = QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
    // The C locale writes a point: 1234.5 becomes "1234,5" when the separator is a comma.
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
    if (type == ftDate || moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + moment.time().toString(format.LongTimeFormat);
}

double PeoplesNumber(const QString &text, bool *ok)
{
    QString machine = text.trimmed();
    // With a comma as separator "2,5" becomes "2.5"; a text already written with a point passes
    // unchanged.
    machine.replace(CurrentFormatSettings().DecimalSeparator, QLatin1Char('.'));
    return QLocale::c().toDouble(machine, ok);
}

} // namespace

QString ValueText(const QVariant &value, TFieldType type)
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

qint64 ValueAsLargeInt(const TField &field, const QVariant &value)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    const qint64 result = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().toLongLong(&ok)
                              : value.toLongLong(&ok);
    if (!ok)
        RaiseConversion(field, QStringLiteral("целым числом"));
    return result;
}

double ValueAsFloat(const TField &field, const QVariant &value)
{
    if (value.isNull())
        return 0.0;
    if (value.typeId() == QMetaType::QDateTime)
        return DateTimeFromQt(value.toDateTime());
    if (value.typeId() == QMetaType::QDate)
        return DateFromQt(value.toDate());
    // A time is a fraction of the day's 86400000 milliseconds: 06:00 is 21600000 / 86400000 =
    // 0.25.
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().msecsSinceStartOfDay() / 86400000.0;
    bool ok = false;
    // A text needs the people's separator, which QVariant's own conversion does not know.
    const double result = value.typeId() == QMetaType::QString ? PeoplesNumber(value.toString(), &ok)
                                                                : value.toDouble(&ok);
    if (!ok)
        RaiseConversion(field, QStringLiteral("числом"));
    return result;
}

QDateTime PeoplesDateTime(const QString &text)
{
    const FormatSettings &format = CurrentFormatSettings();
    const QString trimmed = text.trimmed();
    // The longer format is tried first. A date alone fails it and is then read as midnight of that
    // day; if that fails too, the result is an invalid moment for the caller to test.
    QDateTime moment = QDateTime::fromString(trimmed, format.ShortDateFormat + QLatin1Char(' ') + format.LongTimeFormat);
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(trimmed, format.ShortDateFormat), QTime(0, 0));
    return moment;
}

QVariant ValueFromText(const TField &field, const QString &text)
{
    const TFieldType type = field.DataType();
    // Text is kept as typed, spaces included, so this comes before the test that turns a blank
    // text into null.
    if (IsTextFieldType(type) || type == ftUnknown)
        return text;
    if (text.trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    // Integer types also count as numeric, so they must be tested first: going through double
    // would lose digits above 2^53.
    if (IsIntegerFieldType(type)) {
        const qint64 number = text.trimmed().toLongLong(&ok);
        if (!ok)
            RaiseConversion(field, QStringLiteral("целым числом"));
        return number;
    }
    if (IsNumericFieldType(type)) {
        const double number = PeoplesNumber(text, &ok);
        if (!ok)
            RaiseConversion(field, QStringLiteral("числом"));
        return number;
    }
    if (type == ftBoolean) {
        const QString word = text.trimmed();
        // The words are matched whole and without regard to case, so " yes " is true and "ye" is
        // an error.
        for (const char *yes : {"True", "T", "Yes", "Y", "Да", "1"})
            if (word.compare(QString::fromUtf8(yes), Qt::CaseInsensitive) == 0)
                return true;
        for (const char *no : {"False", "F", "No", "N", "Нет", "0"})
            if (word.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0)
                return false;
        RaiseConversion(field, QStringLiteral("логическим значением"));
    }
    if (IsDateTimeFieldType(type)) {
        if (type == ftTime) {
            const QTime time = QTime::fromString(text.trimmed(), CurrentFormatSettings().LongTimeFormat);
            if (!time.isValid())
                RaiseConversion(field, QStringLiteral("временем"));
            // Every time gets the same date, so two times differ only by the clock.
            return QDateTime(QDate(1899, 12, 30), time);
        }
        const QDateTime moment = PeoplesDateTime(text);
        if (!moment.isValid())
            RaiseConversion(field, QStringLiteral("датой"));
        // A date field accepts a text with a time but keeps only the date.
        return type == ftDate ? QVariant(moment.date()) : QVariant(moment);
    }
    // Text BLOBs such as ftMemo were returned as text at the top, so only the other kinds, such as
    // ftBlob and ftGraphic, become bytes here.
    if (IsBlobFieldType(type))
        return text.toUtf8();
    return text;
}
