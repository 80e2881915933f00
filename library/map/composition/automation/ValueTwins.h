#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/map/composition/automation/TwinAnchor.h"

#include <QObject>
#include <QString>

#include <memory>

class TComposition;
struct TContainerBookmark;
class TStandardScale;

// The twins of a composition's bookmarks and standard scales. Each follows its value through
// the composition's list by the value's anchor; once the value is deleted (or the composition
// is gone) the getters answer neutrally and the setters do nothing.

class TCContainerBookmark : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60040020-170B-11D7-A13A-0050BF5A903A}")

public:
    TCContainerBookmark(TComposition *Composition, std::weak_ptr<TTwinAnchor::TState> Anchor);

    // The bookmark, or nullptr once it is gone.
    TContainerBookmark *Bookmark() const;

    Q_INVOKABLE QString Get_Description();
    Q_INVOKABLE void Set_Description(const QString &Value);
    // A new model point object holding the centre, not linked back to the bookmark.
    Q_INVOKABLE std::shared_ptr<QObject> Get_FlatCenter();
    Q_INVOKABLE void Set_FlatCenter(QObject *Point);
    Q_INVOKABLE void Set_FlatCenterRef(QObject *Point);
    Q_INVOKABLE double Get_FlatDeviceScale();
    Q_INVOKABLE void Set_FlatDeviceScale(double Value);
    Q_INVOKABLE int Get_Id();

private:
    TComposition *composition;
    std::weak_ptr<TTwinAnchor::TState> anchor;
};

class TCStandardScale : public TComAutoObject
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60040022-170B-11D7-A13A-0050BF5A903A}")

public:
    TCStandardScale(TComposition *Composition, std::weak_ptr<TTwinAnchor::TState> Anchor);

    // The scale, or nullptr once it is gone.
    TStandardScale *Scale() const;

    Q_INVOKABLE double Get_Scale();
    Q_INVOKABLE void Set_Scale(double Value);
    Q_INVOKABLE int Get_KeyIndex();
    // Any value is stored; one outside 0..10 gives no shortcut.
    Q_INVOKABLE void Set_KeyIndex(int Value);
    Q_INVOKABLE int Get_ShortCut();
    Q_INVOKABLE QString Get_Text();

private:
    TComposition *composition;
    std::weak_ptr<TTwinAnchor::TState> anchor;
};

// The twin of the Index-th bookmark or standard scale, made on first request and remembered
// by the value; an index out of range raises the list's index error.
std::shared_ptr<TCContainerBookmark> BookmarkTwin(TComposition &Composition, int Index);
std::shared_ptr<TCStandardScale> StandardScaleTwin(TComposition &Composition, int Index);
