/*
 * Keeps column descriptions in the order they were added and finds them by name with a linear
 * scan.
 */
#include "platform/data/fields/FieldDefs.h"

void TFieldDefs::Add(const QString &name, TFieldType type, int size, bool required)
{
    TFieldDef def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    def.Attributes = required ? faRequired : 0;
    items.push_back(def);
}

int TFieldDefs::IndexOf(const QString &name) const
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TFieldDef *TFieldDefs::Find(const QString &name)
{
    const int index = IndexOf(name);
    // Points into the vector, so a later Add or Clear invalidates it.
    return index < 0 ? nullptr : &items[index];
}
