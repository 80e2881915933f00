#pragma once

#include "library/core/containers/CustomPack.h"

#include <QList>
#include <QString>
#include <functional>
#include <utility>

using TStringEnumerateCallback = std::function<void(const QString &S, void *UserData)>;
// A list of strings, each with its associated object.
using TStringObjectList = QList<std::pair<QString, void *>>;

// Entries keyed by strings: ordinal comparison when CaseSensitive, else ordinal with only
// the Latin letters a-z taken as upper case.
class TStringPack : public TValuePack
{
public:
    TStringPack(bool CaseSensitive, bool OwnsObjects);
    ~TStringPack() override;

    bool CaseSensitive() const { return caseSensitive; }
    QChar Delimiter = u',';
    QChar QuoteChar = u'"';

    QString StringAt(int Index) const;
    // Empty for nil.
    static QString NodeString(const TPackNode *Node);
    // The smallest string, or the empty string.
    QString First() const;
    void Add(const QString &S, void *Data, bool AllowDuplicates);
    bool Contains(const QString &S) const;
    // Exact search only.
    TPackNode *Find(const QString &S) const;
    void Enumerate(void *UserData, bool Descending, const TStringEnumerateCallback &Callback);
    // Clears the pack, then adds the strings of List (unless nil) in list order, each with
    // its associated object as data.
    void AssignStrings(const TStringObjectList *List, bool AllowDuplicates);
    // The strings in ascending order, each followed by the Delimiter (the last one not);
    // a string holding a control character or blank, the QuoteChar or the Delimiter is
    // quoted, with the QuoteChar inside doubled.
    QString GetDelimitedText() const;
    // As GetDelimitedText with a comma and the double quote.
    QString GetCommaText();

protected:
    int GetKeySize() const override;
    int Compare(const void *Key1, const void *Key2) const override;
    void CopyKey(void *Dest, const void *Source) const override;
    void InitKey(void *Slot, const void *Source) const override;
    void FreeKey(void *Key) const override;
    void ForgetKey(void *Key) const override;

private:
    bool caseSensitive;
};
