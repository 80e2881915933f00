#pragma once

#include <QStringList>
#include <cstdint>

// The field types a calculated field can have, in the order of the dialog's type list.
QStringList CalcFieldTypeTexts();
// The list index of a stored type; 0 ("Строка") for a type the list does not hold.
int CalcFieldTypeIndex(std::uint8_t dataType);
// The stored type of a list index; string for an index outside the list.
std::uint8_t CalcFieldTypeOfIndex(int index);
