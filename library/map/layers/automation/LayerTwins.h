#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QObject>
#include <QString>

#include <memory>

class TCompositionLayer;
class TFolderLayer;

// The automation twin of a composition layer: caption, visibility, scale range,
// transparency, clip region, projection, menu verbs and file. Fields marked plain are stored
// without notification. Once the layer is gone the getters answer neutrally (index and
// sequence number -1, draw scales 1e-33 and 1e33, everything else 0 or nil) and the rest does
// nothing. WordBool results are -1 and 0; container arguments are view twins.
class TCCompositionLayer : public TComAutoObject, public std::enable_shared_from_this<TCCompositionLayer>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60040024-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCCompositionLayer(TCompositionLayer *Layer);

    TCompositionLayer *Layer() const;
    // The twin named by an id from Get_Layer; nullptr for an unknown or stale id.
    static std::shared_ptr<TCCompositionLayer> FromLayerId(int Id);

    Q_INVOKABLE int Get_LayerKind();
    Q_INVOKABLE std::shared_ptr<QObject> Get_Parent();
    Q_INVOKABLE QString Get_Caption();
    Q_INVOKABLE void Set_Caption(const QString &Value);
    Q_INVOKABLE int Get_VisibleState();
    Q_INVOKABLE int Get_Expanded();
    Q_INVOKABLE void Set_Expanded(int Value);
    Q_INVOKABLE int Get_Visible();
    Q_INVOKABLE void Set_Visible(int Value);
    Q_INVOKABLE std::shared_ptr<QObject> Get_Extent();
    Q_INVOKABLE int Get_Tag();
    Q_INVOKABLE void Set_Tag(int Value);
    Q_INVOKABLE int Get_Index();
    Q_INVOKABLE int Get_Selected();
    Q_INVOKABLE int Get_ScaleCheck();
    Q_INVOKABLE void Set_ScaleCheck(int Value);
    Q_INVOKABLE double Get_MinDrawScale();
    Q_INVOKABLE void Set_MinDrawScale(double Value);
    Q_INVOKABLE double Get_MaxDrawScale();
    Q_INVOKABLE void Set_MaxDrawScale(double Value);
    Q_INVOKABLE int Get_Transparency();
    // Keeps the low 8 bits.
    Q_INVOKABLE void Set_Transparency(int Value);
    Q_INVOKABLE int Get_ResultTransparency();
    Q_INVOKABLE int Get_SeqID();
    Q_INVOKABLE std::shared_ptr<QObject> Get_ClipRegion();
    Q_INVOKABLE int Get_VerbCount();
    // A new verb object on every call.
    Q_INVOKABLE std::shared_ptr<QObject> Get_Verb(int Index);
    Q_INVOKABLE void ExecuteVerb(int Index);
    Q_INVOKABLE void ShowProperties();
    Q_INVOKABLE void EditLayer();
    Q_INVOKABLE int IsVisibleInContainer(QObject *Container);
    // An id of the handle table for in-process clients; 0 once the layer is gone.
    Q_INVOKABLE int Get_Layer();
    Q_INVOKABLE int Get_Projected();
    Q_INVOKABLE void Set_Projected(int Value);
    Q_INVOKABLE std::shared_ptr<QObject> Get_Projection();
    // The layer takes a copy; the client's projection stays the client's.
    Q_INVOKABLE void Set_Projection(QObject *Projection);
    Q_INVOKABLE void Set_ProjectionRef(QObject *Projection);
    Q_INVOKABLE int Get_CanProject();
    Q_INVOKABLE int Get_SupportsProjection();
    Q_INVOKABLE int Get_IsProjected();
    Q_INVOKABLE std::shared_ptr<QObject> Get_ActualProjection();
    Q_INVOKABLE int Get_IndividualProjection();
    Q_INVOKABLE void Set_IndividualProjection(int Value);
    Q_INVOKABLE int Get_Modified();
    Q_INVOKABLE void Set_Modified(int Value);
    Q_INVOKABLE void Refresh();
    Q_INVOKABLE QString GetQuickInfo(QObject *Point, int A, int B);
    Q_INVOKABLE QString Get_FileName();
    Q_INVOKABLE int Get_FileActive();
    Q_INVOKABLE void Set_FileActive(int Value);

protected:
    template <typename Result, typename Body>
    Result WithLayer(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TCompositionLayer *layer = Layer();
                return layer ? Result(body(*layer)) : Neutral;
            },
            Neutral);
    }
    template <typename Body>
    void Change(Body &&body)
    {
        WithLayer(0, [&](TCompositionLayer &layer) {
            body(layer);
            return 0;
        });
    }
};

// A folder's twin: the layer interface followed by the folder's three methods
// {60040026-170B-11D7-A13A-0050BF5A903A}.
class TCFolderLayer : public TCCompositionLayer
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60040026-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCFolderLayer(TFolderLayer *Folder);

    TFolderLayer *Folder() const;

    Q_INVOKABLE int Get_HasLayers();
    Q_INVOKABLE int Get_LayerCount();
    // The child's own twin; an index out of range raises the list's index error.
    Q_INVOKABLE std::shared_ptr<QObject> Get_Layer(int Index);
    // The layer interface's Get_Layer (the id of the folder itself) stays callable.
    using TCCompositionLayer::Get_Layer;
};
