/*
 * Gives the generic pack string keys: how a QString in a node's key slot is built, compared,
 * copied and released, with typed calls that pass a string's address down to the base class.
 * InitKey constructs the string in a raw slot, while CopyKey and the release methods assign to a
 * string already living there. The pack can also write its strings in sorted order as one text,
 * governed by the public Delimiter and QuoteChar.
 */
#include "library/core/containers/StringPack.h"

#include <new>

namespace {

const QString &KeyString(const void *key)
{
    return *static_cast<const QString *>(key);
}

QString &KeyString(void *key)
{
    return *static_cast<QString *>(key);
}

char16_t LatinUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// Ordinal comparison of UTF-16 code units, with a-z folded to A-Z.
int CompareLatinFolded(const QString &s1, const QString &s2)
{
    // For "ab" against "ABC" the two common characters fold equal, so the lengths decide and the
    // result is -1. As folding goes upwards, '_' sorts after the letters: "ab" comes before "a_".
    const qsizetype common = std::min(s1.size(), s2.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t c1 = LatinUpper(s1[i].unicode());
        const char16_t c2 = LatinUpper(s2[i].unicode());
        if (c1 != c2)
            return c1 < c2 ? -1 : 1;
    }
    return s1.size() < s2.size() ? -1 : (s1.size() > s2.size() ? 1 : 0);
}

bool NeedsQuotes(const QString &s, QChar quoteChar, QChar delimiter)
{
    for (QChar c : s) {
        // A NUL ends the scan without quotes, so a blank or delimiter after it does not count.
        if (c.unicode() == 0)
            return false;
        if (c.unicode() <= u' ' || c == quoteChar || c == delimiter)
            return true;
    }
    return false;
}

QString Quoted(const QString &s, QChar quoteChar)
{
    QString doubled = s;
    // Doubling comes before the outer quotes are put on, so those stay single: a"b becomes "a""b".
    doubled.replace(quoteChar, QString(2, quoteChar));
    return quoteChar + doubled + quoteChar;
}

} // namespace

TStringPack::TStringPack(bool CaseSensitive, bool OwnsObjects)
    : TValuePack(OwnsObjects), caseSensitive(CaseSensitive)
{
}

TStringPack::~TStringPack()
{
    // The strings are released here, while FreeKey is still this class's.
    Clear();
}

int TStringPack::GetKeySize() const
{
    return sizeof(QString);
}

int TStringPack::Compare(const void *Key1, const void *Key2) const
{
    if (caseSensitive) {
        const int order = QString::compare(KeyString(Key1), KeyString(Key2), Qt::CaseSensitive);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    return CompareLatinFolded(KeyString(Key1), KeyString(Key2));
}

void TStringPack::CopyKey(void *Dest, const void *Source) const
{
    KeyString(Dest) = KeyString(Source);
}

void TStringPack::InitKey(void *Slot, const void *Source) const
{
    // Slot is raw memory, so the QString is constructed in place; an assignment would take garbage
    // for the old string.
    new (Slot) QString(KeyString(Source));
}

void TStringPack::FreeKey(void *Key) const
{
    // Drops the text but leaves a valid QString in the slot, so a later CopyKey can assign to it.
    KeyString(Key) = QString();
}

void TStringPack::ForgetKey(void *Key) const
{
    KeyString(Key) = QString();
}

QString TStringPack::StringAt(int Index) const
{
    return KeyString(NodeAt(Index)->Key());
}

QString TStringPack::NodeString(const TPackNode *Node)
{
    return Node ? KeyString(Node->Key()) : QString();
}

QString TStringPack::First() const
{
    return NodeString(FirstNode());
}

void TStringPack::Add(const QString &S, void *Data, bool AllowDuplicates)
{
    AddKey(&S, Data, AllowDuplicates);
}

bool TStringPack::Contains(const QString &S) const
{
    return ContainsKey(&S);
}

TPackNode *TStringPack::Find(const QString &S) const
{
    return FindNode(&S, false);
}

void TStringPack::Enumerate(void *UserData, bool Descending,
                            const TStringEnumerateCallback &Callback)
{
    // Calling an empty std::function would throw.
    if (!Callback)
        return;
    TCustomPack::Enumerate(UserData, Descending,
                           [&Callback](const void *key, void *, void *userData) {
                               Callback(KeyString(key), userData);
                           });
}

void TStringPack::AssignStrings(const TStringObjectList *List, bool AllowDuplicates)
{
    Clear();
    if (!List)
        return;
    for (const auto &[string, object] : *List)
        Add(string, object, AllowDuplicates);
}

QString TStringPack::GetDelimitedText() const
{
    // An empty pack and a pack of one empty string both give a bare pair of quotes. Among several
    // entries an empty string adds no characters, so the empty string and a give ,a.
    if (Count() == 0 || (Count() == 1 && First().isEmpty()))
        return QString(2, QuoteChar);
    QString text;
    const TPackNode *first = FirstNode();
    for (TPackNode *node = FirstNode(); node; node = Successor(node)) {
        if (node != first)
            text += Delimiter;
        const QString &s = KeyString(node->Key());
        text += NeedsQuotes(s, QuoteChar, Delimiter) ? Quoted(s, QuoteChar) : s;
    }
    return text;
}

QString TStringPack::GetCommaText()
{
    // The destructor puts both fields back after the result has been built, and also when building
    // it throws.
    struct Restore
    {
        TStringPack &pack;
        QChar delimiter;
        QChar quoteChar;
        ~Restore()
        {
            pack.Delimiter = delimiter;
            pack.QuoteChar = quoteChar;
        }
    } restore{*this, Delimiter, QuoteChar};
    Delimiter = u',';
    QuoteChar = u'"';
    return GetDelimitedText();
}
