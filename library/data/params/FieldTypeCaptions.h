#pragma once

#include <QString>
#include <QStringList>

// The captions of the 49 field-type numbers shown by a parameter's data-type row.
const QStringList &FieldTypeCaptions();
// The caption of a field-type number; "Неизвестный" for any number without one.
QString GetFieldTypeCaption(int type);
