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
    Q_OBJECT

public:
    static constexpr TGUID InterfaceId = GUIDLiteral("{60070008-170B-11D7-A13A-0050BF5A903A}");

    using TCComponent::TCComponent;
    TDataSet *DataSet() const;

    Q_INVOKABLE int GetFieldCount();
    // An index outside the fields fails the call.
    Q_INVOKABLE std::shared_ptr<TCField> GetField(int index);
    Q_INVOKABLE void Append();
    Q_INVOKABLE void Cancel();
    Q_INVOKABLE void CheckBrowseMode();
    Q_INVOKABLE void ClearFields();
    Q_INVOKABLE void Close();
    Q_INVOKABLE void Delete();
    Q_INVOKABLE void DisableControls();
    Q_INVOKABLE void Edit();
    Q_INVOKABLE void EnableControls();
    Q_INVOKABLE std::shared_ptr<TCField> FindField(const QString &name);
    Q_INVOKABLE void First();
    Q_INVOKABLE void Insert();
    Q_INVOKABLE bool GetIsEmpty();
    Q_INVOKABLE bool GetIsSequenced();
    Q_INVOKABLE void Last();
    // Locates and checks the hit with the same options: key fields split at ";" against the
    // elements of an array, or one field against one value.
    Q_INVOKABLE bool Locate(const QString &keyFields, const QVariant &keyValues, bool caseInsensitive, bool partialKey);
    Q_INVOKABLE int MoveBy(int distance);
    Q_INVOKABLE void Next();
    Q_INVOKABLE void Open();
    Q_INVOKABLE void Post();
    Q_INVOKABLE void Prior();
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE bool GetBof();
    // The current bookmark as hexadecimal text, so that any bookmark makes the round trip.
    Q_INVOKABLE QString GetBookmark();
    Q_INVOKABLE void GotoBookmark(const QString &text);
    Q_INVOKABLE bool GetCanModify();
    Q_INVOKABLE bool GetEof();
    Q_INVOKABLE int GetRecordCount();
    Q_INVOKABLE int GetRecNo();
    Q_INVOKABLE void SetRecNo(int value);
    Q_INVOKABLE QString GetFilter();
    Q_INVOKABLE void SetFilter(const QString &value);
    Q_INVOKABLE bool GetFiltered();
    Q_INVOKABLE void SetFiltered(bool value);
    Q_INVOKABLE bool GetActive();
    Q_INVOKABLE void SetActive(bool value);
    Q_INVOKABLE std::shared_ptr<TCField> FieldByDisplayName(const QString &text);
    // Index names belong to tables of the BDE kind (read from the database's catalog); any
    // other dataset fails GetIndexNames and answers empty to GetIndexName.
    Q_INVOKABLE QString GetIndexNames();
    Q_INVOKABLE QString GetIndexName();
    Q_INVOKABLE void SetIndexName(const QString &text);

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
