#pragma once

#include "platform/data/fields/FieldType.h"

#include <QString>
#include <QVariant>

class TField;

// Conversions between a field's stored value and numbers and texts. Texts for people use the
// process-wide format settings; a text that is no value of the field's kind raises
// EDatabaseError naming the field.
QString ValueText(const QVariant &value, TFieldType type);
qint64 ValueAsLargeInt(const TField &field, const QVariant &value);
double ValueAsFloat(const TField &field, const QVariant &value);
// The value a text stands for in the field (an empty text is null).
QVariant ValueFromText(const TField &field, const QString &text);
// A date, or a date with a time, written in the people's format; invalid when it is none.
QDateTime PeoplesDateTime(const QString &text);
