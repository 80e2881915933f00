#pragma once

#include "library/data/automation/CLinkedDatabaseItem.h"

class TLinkedDataset;

// The automation twin of a dataset definition: the item methods, then its own in the
// interface's order. Its setters mark the document modified.
class TCLinkedDataset : public TCLinkedDatabaseItem
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{6008000E-170B-11D7-A13A-0050BF5A903A}");

    explicit TCLinkedDataset(TLinkedDataset *dataset);
    TLinkedDataset *Dataset() const;

    // A new live dataset through a twin that frees it; nil (with success) when none could be made.
    std::shared_ptr<TCDataset> CreateDataset();
    int GetState();
    QString GetStateText();
    bool GetDetailOnly();
    void SetDetailOnly(bool value);
    QString GetSQL();
    void SetSQL(const QString &value);
    QString GetFilter();
    void SetFilter(const QString &value);
    bool GetFiltered();
    void SetFiltered(bool value);
    bool GetFilterCaseInsensitive();
    void SetFilterCaseInsensitive(bool value);
    bool GetFilterNoPartialCompare();
    void SetFilterNoPartialCompare(bool value);
    // The browser items' automation comes with the record browsers: until then these fail.
    std::shared_ptr<TComAutoObject> GetBrowserItems();
    void SetBrowserItems(const std::shared_ptr<TComAutoObject> &items);
    void SetBrowserItemsRef(const std::shared_ptr<TComAutoObject> &items);
    QString GetIndexName();
    void SetIndexName(const QString &value);
    int GetDatasetCount();
    // A live dataset through a twin that does not free it.
    std::shared_ptr<TCDataset> GetDataset(int index);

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
