#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <map>

class TTargetStore;

// The generic property store: the values an object or record got from its kind's setters,
// each under the setter's name without "Set" ("Width" for SetWidth). Numbers (also keys,
// counts, flags as 1/0 and dates) are doubles, texts are texts; a property never set is
// absent, and reads as 0 or the empty text.
using TProperties = QMap<QString, QVariant>;

double NumberProperty(const TProperties &properties, const QString &name);
int IntegerProperty(const TProperties &properties, const QString &name);
QString TextProperty(const TProperties &properties, const QString &name);

// Whether an owner's rows are written for the first time (nothing stored to replace).
enum class TOwnerRows { New, Stored };

// Replaces the stored properties of an owner in a property table (owner column, prop_name,
// num_value, text_value); a new owner has none to remove.
void WriteProperties(TTargetStore &store, const QString &table, const QString &ownerColumn, int ownerKey,
                     const TProperties &properties, TOwnerRows rows = TOwnerRows::Stored);
// The properties of the owners that a query gives as rows (owner key, prop_name, num_value,
// text_value).
std::map<int, TProperties> ReadProperties(TTargetStore &store, const QString &sql, const QVector<QVariant> &values);

// A number as the shortest text that reads back as the same double ("0.1", "12", "-3.5").
QString NumberText(double value);
// A property value for the canonical dump: a number as NumberText, a text in quotes.
QString PropertyValueText(const QVariant &value);
