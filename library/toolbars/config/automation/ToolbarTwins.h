#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QObject>
#include <QString>

#include <memory>

class TDocToolbar;
class TDocToolbars;
class TUserToolbar;
struct TUserItem;

// The twins that scripts reach a document window's toolbar configuration through. Each
// refers to its object without owning it; once the object is gone (a deleted toolbar, a
// configuration loaded again, a closed form) getters answer False, 0, empty or nil (-1 for an
// image index) and everything else does nothing. Booleans cross as -1 and 0; any non-zero
// value written is True. Changes reach the form's toolbars only with Apply.

class TCDocToolbars : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600D001B-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCDocToolbars(TDocToolbars *Toolbars);
    TDocToolbars *Toolbars() const;

    // A failure while applying is swallowed: the call always succeeds.
    Q_INVOKABLE void Apply();
    Q_INVOKABLE void Update();
    Q_INVOKABLE void SaveToRegistry();
    Q_INVOKABLE int LoadFromRegistry();
    Q_INVOKABLE void LoadDefault();
    Q_INVOKABLE void SwitchAll(int On);
    Q_INVOKABLE int Count();
    Q_INVOKABLE std::shared_ptr<QObject> Toolbar(int Index);
    Q_INVOKABLE std::shared_ptr<QObject> AddUserToolbar();

private:
    template <typename Result, typename Body>
    Result With(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TDocToolbars *toolbars = Toolbars();
                return toolbars ? Result(body(*toolbars)) : Neutral;
            },
            Neutral);
    }
};

class TCDocToolbar : public TComAutoObject, public std::enable_shared_from_this<TCDocToolbar>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600D0015-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCDocToolbar(TDocToolbar *Toolbar);
    TDocToolbar *Toolbar() const;

    Q_INVOKABLE int Get_Visible();
    Q_INVOKABLE void Set_Visible(int Value);
    // A point object holding a copy of the position; each change of its X or Y writes the
    // whole point back into the toolbar's position.
    Q_INVOKABLE std::shared_ptr<QObject> Get_Position();
    Q_INVOKABLE void Set_Position(QObject *Point);
    Q_INVOKABLE void _Set_Position(QObject *Point);
    Q_INVOKABLE int Get_Floating();
    Q_INVOKABLE void Set_Floating(int Value);
    Q_INVOKABLE QString Get_Caption();
    Q_INVOKABLE void Set_Caption(const QString &Value);
    Q_INVOKABLE std::shared_ptr<QObject> Get_Toolbars();
    Q_INVOKABLE int Get_IsUserToolbar();

protected:
    // Body on the toolbar when it is still there and of the kind asked for, else Neutral.
    template <typename Result, typename Kind = TDocToolbar, typename Body>
    Result With(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                auto *toolbar = dynamic_cast<Kind *>(Toolbar());
                return toolbar ? Result(body(*toolbar)) : Neutral;
            },
            Neutral);
    }
};

class TCUserToolbar : public TCDocToolbar
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600D0017-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCUserToolbar(TUserToolbar *Toolbar);

    Q_INVOKABLE std::shared_ptr<QObject> AddItem(int Index, int Kind, const QString &Name, const QString &Caption,
                                                 const QString &Hint, int ImageIndex);
    Q_INVOKABLE void MoveItem(int CurIndex, int NewIndex);
    Q_INVOKABLE void DeleteItem(int Index);
    Q_INVOKABLE int EditItem(int Index);
    Q_INVOKABLE int Get_ItemCount();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Item(int Index);
    Q_INVOKABLE int Get_Id();
    Q_INVOKABLE int Get_CaptionsMode();
    Q_INVOKABLE void Set_CaptionsMode(int Value);
    Q_INVOKABLE QString Get_PluginName();
    Q_INVOKABLE void Set_PluginName(const QString &Value);
    // Removes the toolbar from its configuration and frees it; the twin stays without it.
    Q_INVOKABLE void Delete();

private:
    template <typename Result, typename Body>
    Result WithUser(Result Neutral, Body &&body)
    {
        return With<Result, TUserToolbar>(Neutral, std::forward<Body>(body));
    }
};

class TCUserItem : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{600D0019-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCUserItem(TUserItem *Item);
    TUserItem *Item() const;

    Q_INVOKABLE int Get_Kind();
    Q_INVOKABLE void Set_Kind(int Value);
    Q_INVOKABLE QString Get_Name();
    Q_INVOKABLE void Set_Name(const QString &Value);
    Q_INVOKABLE QString Get_Hint();
    Q_INVOKABLE void Set_Hint(const QString &Value);
    Q_INVOKABLE QString Get_Caption();
    Q_INVOKABLE void Set_Caption(const QString &Value);
    Q_INVOKABLE int Get_ImageIndex();
    Q_INVOKABLE void Set_ImageIndex(int Value);
    Q_INVOKABLE int Get_Check();
    Q_INVOKABLE void Set_Check(int Value);
    Q_INVOKABLE int Get_Grouped();
    Q_INVOKABLE void Set_Grouped(int Value);

private:
    template <typename Result, typename Body>
    Result With(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TUserItem *item = Item();
                return item ? Result(body(*item)) : Neutral;
            },
            Neutral);
    }
};
