#pragma once

#include "platform/data/fields/FieldType.h"

#include <QString>
#include <functional>
#include <vector>

// Attributes of a column, as flags.
enum TFieldAttribute { faHiddenCol = 1, faReadonly = 2, faRequired = 4, faLink = 8, faUnNamed = 16, faFixed = 32 };

// A column of a dataset as the database describes it.
struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    int Precision = 0;
    int Attributes = 0;
    // The database fills the column itself (auto-increment, identity, serial).
    bool Generated = false;
    // The database fills the column with its default value when an insert leaves it out.
    bool Defaulted = false;

    bool Required() const { return Attributes & faRequired; }
    bool ReadOnly() const { return Attributes & faReadonly; }
};

// The columns of a dataset. Update asks the dataset for them without fetching any row.
class TFieldDefs
{
public:
    explicit TFieldDefs(std::function<void()> update) : update(std::move(update)) {}

    void Update() { update(); }
    void Clear() { items.clear(); }
    void Add(const QString &name, TFieldType type, int size = 0, bool required = false);
    void Add(const TFieldDef &def) { items.push_back(def); }
    int Count() const { return int(items.size()); }
    TFieldDef &operator[](int index) { return items.at(index); }
    const TFieldDef &operator[](int index) const { return items.at(index); }
    // Case ignored; -1 when there is none.
    int IndexOf(const QString &name) const;
    TFieldDef *Find(const QString &name);
    const std::vector<TFieldDef> &Items() const { return items; }

private:
    std::function<void()> update;
    std::vector<TFieldDef> items;
};
