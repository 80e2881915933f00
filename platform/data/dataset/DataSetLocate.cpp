/*
 * Finds records of the view by field values or by bookmark. Locate and Lookup share one search,
 * which walks the view in order and fetches further batches until a match turns up; Locate then
 * moves the position there, while Lookup only reads values. Bookmarks hold a record's Id and not
 * its place, so going to one means searching the records already in the view.
 */
#include "platform/data/dataset/DataSetInternals.h"

#include "platform/data/dataset/ValueCompare.h"

#include <QtEndian>

bool TDataSet::RecordMatches(TDataRecord &record, const QList<TField *> &keys, const QVariantList &values, int options)
{
    // Value() takes no record, so the scope points the dataset at this one while its fields are
    // compared.
    StateScope scope(*this, state == dsInactive ? dsInactive : dsBrowse, &record);
    // With fewer values than keys, value(i) gives a null QVariant, and the surplus fields match
    // only where they are null themselves.
    for (int i = 0; i < keys.size(); ++i)
        if (!KeyValueMatches(*keys[i], keys[i]->Value(), values.value(i), options & loCaseInsensitive,
                             options & loPartialKey))
            return false;
    return true;
}

int TDataSet::FindRecord(const QString &keyFields, const QVariant &keyValues, int options)
{
    CheckActive();
    QList<TField *> keys;
    for (const QString &name : SplitNames(keyFields))
        keys << &FieldByName(name);
    // A single value becomes a list of one, so 5 and [5] search alike.
    const QVariantList values = keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    for (int i = 0; EnsureViewIndex(i); ++i)
        if (RecordMatches(*view[i], keys, values, options))
            return i;
    return -1;
}

bool TDataSet::Locate(const QString &keyFields, const QVariant &keyValues, int options)
{
    CheckBrowseMode();
    const int found = FindRecord(keyFields, keyValues, options);
    if (found < 0)
        return false;
    // Raised only after a match, so a failed search leaves the position as it was.
    Notify(BeforeScroll);
    current = found;
    eof = bof = false;
    Resync();
    Notify(AfterScroll);
    return true;
}

QVariant TDataSet::Lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    const int found = FindRecord(keyFields, keyValues, 0);
    if (found < 0)
        return QVariant();
    const QStringList names = SplitNames(resultFields);
    // One result field gives its bare value, several give a list in the order of the names.
    if (names.size() == 1)
        return RecordValue(found, FieldByName(names[0]));
    QVariantList values;
    for (const QString &name : names)
        values << RecordValue(found, FieldByName(name));
    return values;
}

TBookmark TDataSet::GetBookmark() const
{
    return RecordBookmark(current);
}

TBookmark TDataSet::RecordBookmark(int viewIndex) const
{
    if (viewIndex < 0 || viewIndex >= int(view.size()))
        return TBookmark();
    TBookmark bookmark(sizeof(quint64), Qt::Uninitialized);
    qToLittleEndian(view[viewIndex]->Id, bookmark.data());
    return bookmark;
}

int TDataSet::ViewIndexOfId(quint64 id) const
{
    for (size_t i = 0; i < view.size(); ++i)
        if (view[i]->Id == id)
            return int(i);
    return -1;
}

bool TDataSet::BookmarkValid(const TBookmark &bookmark) const
{
    // The size is checked first, because eight bytes are read from the bookmark's data.
    return bookmark.size() == sizeof(quint64) && ViewIndexOfId(qFromLittleEndian<quint64>(bookmark.constData())) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    CheckBrowseMode();
    const int index = bookmark.size() == sizeof(quint64) ? ViewIndexOfId(qFromLittleEndian<quint64>(bookmark.constData())) : -1;
    // Thrown before BeforeScroll, so the position stays. A record that the filter keeps out of the
    // view, or that is not fetched yet, also ends here.
    if (index < 0)
        throw EDatabaseError(QStringLiteral("Запись не найдена"));
    Notify(BeforeScroll);
    current = index;
    eof = bof = false;
    Resync();
    Notify(AfterScroll);
}
