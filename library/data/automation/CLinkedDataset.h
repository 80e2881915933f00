#pragma once

#include "library/data/automation/CLinkedDatabaseItem.h"

class TLinkedDataset;

// The automation twin of a dataset definition: the item methods, then its own in the
// interface's order. Its setters mark the document modified.
class TCLinkedDataset : public TCLinkedDatabaseItem
{
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008000E-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDataset(TLinkedDataset *dataset);
    TLinkedDataset *Dataset() const;

    // A new live dataset through a twin that frees it; nil (with success) when none could be made.
    Q_INVOKABLE std::shared_ptr<TCDataset> CreateDataset();
    Q_INVOKABLE int GetState();
    Q_INVOKABLE QString GetStateText();
    Q_INVOKABLE bool GetDetailOnly();
    Q_INVOKABLE void SetDetailOnly(bool value);
    Q_INVOKABLE QString GetSQL();
    Q_INVOKABLE void SetSQL(const QString &value);
    Q_INVOKABLE QString GetFilter();
    Q_INVOKABLE void SetFilter(const QString &value);
    Q_INVOKABLE bool GetFiltered();
    Q_INVOKABLE void SetFiltered(bool value);
    Q_INVOKABLE bool GetFilterCaseInsensitive();
    Q_INVOKABLE void SetFilterCaseInsensitive(bool value);
    Q_INVOKABLE bool GetFilterNoPartialCompare();
    Q_INVOKABLE void SetFilterNoPartialCompare(bool value);
    // The browser items' automation comes with the record browsers: until then these fail.
    Q_INVOKABLE std::shared_ptr<TComAutoObject> GetBrowserItems();
    Q_INVOKABLE void SetBrowserItems(const std::shared_ptr<TComAutoObject> &items);
    Q_INVOKABLE void SetBrowserItemsRef(const std::shared_ptr<TComAutoObject> &items);
    Q_INVOKABLE QString GetIndexName();
    Q_INVOKABLE void SetIndexName(const QString &value);
    Q_INVOKABLE int GetDatasetCount();
    // A live dataset through a twin that does not free it.
    Q_INVOKABLE std::shared_ptr<TCDataset> GetDataset(int index);

protected:
    // Runs change on the definition and marks its document modified.
    template <typename Target, typename Change> void Modify(Target *target, Change change)
    {
        Tell(target, [&](Target &t) {
            change(t);
            t.Database().Interface().SetModified(true);
        });
    }
};
