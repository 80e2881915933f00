#pragma once

#include "library/data/automation/CComponent.h"
#include "platform/com/Guid.h"

#include <QVariant>

class TCField;
class TDataSet;

// The automation twin of a live dataset, its methods in the interface's order. Once the
// dataset is freed every call succeeds with the neutral answer (Eof, Bof and IsEmpty True).
class TCDataset : public TCComponent
{
public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60070008-170B-11D7-A13A-0050BF5A903A}");

    using TCComponent::TCComponent;
    TDataSet *DataSet() const;

    int GetFieldCount();
    std::shared_ptr<TCField> GetField(int index);
    void Append();
    void Cancel();
    void CheckBrowseMode();
    void ClearFields();
    void Close();
    void Delete();
    void DisableControls();
    void Edit();
    void EnableControls();
    std::shared_ptr<TCField> FindField(const QString &name);
    void First();
    void Insert();
    bool GetIsEmpty();
    bool GetIsSequenced();
    void Last();
    // Locates and checks the hit with the same options: key fields split at ";" against the
    // elements of an array, or one field against one value.
    bool Locate(const QString &keyFields, const QVariant &keyValues, bool caseInsensitive, bool partialKey);
    int MoveBy(int distance);
    void Next();
    void Open();
    void Post();
    void Prior();
    void Refresh();
    bool GetBof();
    // The current bookmark as hexadecimal text, so that any bookmark makes the round trip.
    QString GetBookmark();
    void GotoBookmark(const QString &text);
    bool GetCanModify();
    bool GetEof();
    int GetRecordCount();
    int GetRecNo();
    void SetRecNo(int value);
    QString GetFilter();
    void SetFilter(const QString &value);
    bool GetFiltered();
    void SetFiltered(bool value);
    bool GetActive();
    void SetActive(bool value);
    std::shared_ptr<TCField> FieldByDisplayName(const QString &text);
    // Index names belong to tables of the BDE kind (read from the database's catalog); any
    // other dataset fails GetIndexNames and answers empty to GetIndexName.
    QString GetIndexNames();
    QString GetIndexName();
    void SetIndexName(const QString &text);

private:
    template <typename Result, typename Read> Result Ask(Result detached, Read read)
    {
        return SafeCall([&]() -> Result { return DataSet() ? Result(read(*DataSet())) : detached; }, detached);
    }
    template <typename Write> void Tell(Write write)
    {
        SafeCall([&] {
            if (DataSet())
                write(*DataSet());
        });
    }
};
