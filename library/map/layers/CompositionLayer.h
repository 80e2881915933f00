#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/undo/UpdatableObject.h"
#include "library/map/layers/LayerClipRegion.h"
#include "library/map/layers/LayerTransformationSteps.h"
#include "library/map/view/ContainerTypes.h"
#include "platform/base/Color.h"
#include "platform/com/Guid.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class TCanvas;
class TCCompositionLayer;
class TCoordinateTransformator;
class TFileClient;
class TFolderLayer;
class TCompositionLayerGui;
class TObject;
class TProjection;
class TLayeredComposition;
class TPropertyStream;

// Where a layer's drawing stopped, kept from one portion to the next; a layer kind gives the
// counters their meaning.
struct TCompositionLayerUpdateContentData : TObject
{
    std::int32_t Counter1 = 2147483647;
    std::int32_t Counter2 = 2147483647;
    std::int32_t Counter3 = 2147483647;
};

// One entry of a layer's legend: the caller's value, the entry's text and four numbers
// that the legend's drawer reads.
using TLegendCallback =
    std::function<void(int A, const QString &Text, int P1, int P2, int P3, int P4)>;

// ErrorAction 3 makes a failing child fail the whole load; any other value skips the child.
constexpr int LayerErrorRaise = 3;

// One layer of a composition's tree: its caption, visibility, transparency, scale range and
// clip region. Layer kinds derive from it and register their class (LayerClasses.h).
class TCompositionLayer : public TUpdatableObject, public TAutomationObjectHolder
{
public:
    TCompositionLayer(TLayeredComposition &Composition, TFolderLayer *Parent);
    ~TCompositionLayer() override;

    virtual QString GetLayerClassName() const = 0;
    virtual TGUID GetLayerClassID() const = 0;

    TLayeredComposition &Composition() const { return composition; }
    TFolderLayer *Parent() const { return parent; }
    // Made new for every layer; never stored.
    const TGUID &ID() const { return id; }
    // The position in the folder's list; -1 for a root folder.
    int GetIndex() const;

    QString Caption = QStringLiteral("Слой");
    bool Closed = false;
    bool Visible = true;
    bool ScaleCheck = false;
    double MinDrawScale = 1e-6;
    double MaxDrawScale = 1e6;
    std::uint8_t Transparency = 0;
    TLayerClipRegion &ClipRegion() { return clipRegion; }

    // The layer and its folders draw without their clip regions.
    bool NoClip = false;
    // Free for automation clients; not stored.
    std::int32_t Tag = 0;
    bool Selected = false;

    // Whether the layer's data changed since the last save; set, it marks the composition
    // modified. Saving the composition leaves it set.
    virtual bool GetModified() const { return dataModified; }
    virtual void SetModified(bool Value);
    virtual void ClearModified() { SetModified(false); }
    // Called for every change that touches the layer's content (change bit 0).
    virtual void ContentChanged() {}

    // The bounds of the layer's data in its model coordinates; empty here.
    virtual TModelRect GetExtent();
    // GetExtent through the layer's chain to the flat plane; empty for an empty extent.
    virtual TFlatRect GetFlatExtent();

    bool Projected = true;
    // The layer uses its own projection instead of its folder's.
    bool IndividualProjection = false;
    // Whether the layer kind can be projected at all; folders can.
    virtual bool SupportsProjection() const { return false; }
    bool CanProject() const;
    bool IsProjected() const;
    // The layer's own projection (a top-level layer, or IndividualProjection), else the
    // folder's; nil when the layer is not projected.
    const TProjection *GetActualProjection() const;
    const TProjection *Projection() const { return projection.get(); }
    // Keeps a copy of Value; nil removes the projection.
    void SetProjection(const TProjection *Value);

    TCompositionLayerAffine &Affine() { return affine; }
    TLayerProjectionTransformationStep &ProjectionStep() { return projectionStep; }
    TLayerAffineTransformationStep &AffineStep() { return affineStep; }

    // The layer's own grid, used instead of the view's when IndividualGrid is set.
    bool IndividualGrid = false;
    double IndividualGridSizeY = 1.0;
    double IndividualGridSizeX = 1.0;
    TColor IndividualGridColor = 0x808080;
    std::uint8_t IndividualGridType = 2;

    // Drawing in three phases (see TDrawPhase); a and b belong to the layer kinds. Starting
    // makes new UpdateData, drawing paints with its counters, finishing frees it.
    virtual void PaintPhase(TCanvas &Canvas, TCoordinateTransformator &Transformator,
                            TDrawPhase Phase, std::uint32_t Deadline, int A, int B,
                            std::unique_ptr<TCompositionLayerUpdateContentData> &UpdateData,
                            bool &Finished);
    // One portion of the drawing, resuming from Progress; the base layer has nothing to draw.
    virtual void Paint(TCanvas &Canvas, TCoordinateTransformator &Transformator,
                       std::uint32_t Deadline, int A, int B,
                       TCompositionLayerUpdateContentData &Progress, bool &Finished);

    // Stores the caption, numbered (" 1", " 2", ...) when another layer of the tree has it.
    void SetCaptionUnique(const QString &Value);
    // The layer's number in its composition, taken from the composition on first use.
    std::int32_t GetSeqID();
    std::int32_t SeqID() const { return seqID; }
    // 0 hidden, 1 shown, 2 partly shown (folders).
    virtual int GetVisibleState() const;
    bool IsVisibleIn(TCoordinateTransformator *Transformator, bool IgnoreOwnState) const;
    // 0..255 with the transparency of every folder above.
    int GetResultTransparency() const;

    // The user-interface companion of the layer's class, made on first use.
    TCompositionLayerGui &Gui();

    // The shared data file behind the layer (the file manager's client), nil for none. The
    // layer holds one use of it and releases that use when it goes.
    TFileClient *FileClient = nullptr;
    // The file's name, empty without a file.
    QString GetFileName() const;
    // Whether the file is held (locked against other processes).
    bool IsFileActive() const;
    // Locks the file, or unlocks it after offering to save modified data.
    void SetFileActive(bool Value);
    // A reloaded data object of that file; layer kinds with data take it.
    virtual void ReceiveFileData(const std::shared_ptr<TObject> &) {}
    // The layer's file client when it is Client; kinds with several files look through all.
    virtual TFileClient *FindFileClient(const TFileClient *Client) const;
    virtual int GetFileClientCount() const { return FileClient ? 1 : 0; }
    virtual TFileClient *GetFileClient(int) const { return FileClient; }
    // Where the data are kept, for the properties page: the file's name, or a note that they
    // live in the map file.
    virtual QString GetStorageText() const;
    // Hands the layer (and every other user of the file) a freshly read data object.
    virtual void ReloadData();
    virtual bool IsDataLoaded() const { return false; }

    // 0 a layer, 1 a folder.
    virtual int GetLayerKind() const { return 0; }
    // Frees the layer: out of its folder, or out of the composition for a root folder. The
    // layer is gone when this returns.
    virtual void Delete();
    virtual bool CanDelete() const { return true; }
    // Brings the layer's data up to date; nothing here.
    virtual void Refresh() {}
    // The hint shown for a point of the layer; A and B belong to the layer kind.
    virtual QString GetQuickInfo(const TModelPoint &Point, int A, int B);
    // The layer's data as bytes, for automation clients.
    virtual QByteArray GetData() const { return {}; }
    virtual void SetData(const QByteArray &) {}
    // One call of Callback per legend entry; the base layer has the single entry "Legend".
    virtual void EnumLegend(int A, const TLegendCallback &Callback);
    // The image of the layer's class from its registration's text, -1 without one. Open asks
    // for the image of an expanded folder.
    virtual int GetImageIndex(bool Open) const;

    // Hooks that layer kinds give a meaning; the base does nothing or answers neutrally.
    virtual void PrepareData() {}
    virtual double GetDataValue() const { return 0.0; }
    virtual void DataNotification(std::intptr_t, std::intptr_t) {}
    virtual void ApplyDataOption(std::intptr_t) {}
    virtual void FlushData() {}
    virtual bool IsDataValid() const { return true; }
    virtual void DataChanging(std::intptr_t) {}
    virtual void DataRefreshed() {}

    // Editing hooks of layer kinds that hold figures; the base answers as a layer without
    // figures that still accepts editing while its folders are shown.
    virtual void BeginEditing() {}
    virtual void GetEditRange(int &First, int &Last) const;
    virtual bool AcceptsEditing() const { return true; }
    virtual void EndEditing() {}
    virtual void TakeEditSelection(std::intptr_t, bool &Changed) { Changed = false; }
    virtual void EditSelectionChanged() {}
    virtual void AdjustEditRecord(std::span<std::int32_t> Record) { NormalizeEditRecord(Record); }
    // The third element takes the first.
    virtual void NormalizeEditRecord(std::span<std::int32_t> Record);
    virtual bool AcceptsDrawing() const { return true; }
    // Editing is open while every folder above the layer is shown, whatever the layer's own
    // visibility, transparency and scale range.
    virtual bool CanEdit(TCoordinateTransformator *Transformator, bool Drawing) const;
    virtual void EditCommand(std::intptr_t) {}
    virtual int GetEditHandleCount() const { return 0; }
    virtual void EditHandleMoved(std::intptr_t) {}
    virtual void EditingFinished() {}

    virtual void SaveToStream(TPropertyStream &Stream);
    virtual void LoadFromStream(TPropertyStream &Stream, int &ErrorAction);

    // The layer's automation twin, made on first request; layer kinds name their own class.
    std::shared_ptr<TCCompositionLayer> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
    void FilterChanges(std::uint32_t &Flags) override;

private:
    void LoadProjection(TPropertyStream &Stream);

    TLayeredComposition &composition;
    TFolderLayer *parent;
    TLayerClipRegion clipRegion{*this};
    std::unique_ptr<TProjection> projection;
    std::unique_ptr<TCompositionLayerGui> gui;
    TCompositionLayerAffine affine{*this};
    TLayerProjectionTransformationStep projectionStep{*this};
    TLayerAffineTransformationStep affineStep{*this};
    std::int32_t seqID = 0;
    TGUID id;
    bool dataModified = false;
};

// A layer that holds an ordered list of child layers; the first child is listed first.
class TFolderLayer : public TCompositionLayer
{
public:
    TFolderLayer(TLayeredComposition &Composition, TFolderLayer *Parent);
    ~TFolderLayer() override;

    static QString ClassName() { return QStringLiteral("TFolderLayer"); }
    static TGUID ClassID();
    QString GetLayerClassName() const override { return ClassName(); }
    TGUID GetLayerClassID() const override { return ClassID(); }

    int GetLayerCount() const { return static_cast<int>(children.size()); }
    TCompositionLayer *GetLayer(int Index) const { return children.at(Index).get(); }
    // -1 when Layer is no child of this folder.
    int IndexOf(const TCompositionLayer *Layer) const;
    // Whether a layer other than a folder lies anywhere below.
    bool HasLayers() const;
    // A new folder at the end of the list, named Caption when given (else a unique "Папка"),
    // its properties shown when ShowGui is set.
    TFolderLayer &AddFolder(const std::optional<QString> &Caption, bool ShowGui);
    // Appends the layer and gives it back.
    TCompositionLayer *Add(std::unique_ptr<TCompositionLayer> Layer);
    // Makes a child of class T and appends it.
    template <class T>
    T *AddNew()
    {
        return static_cast<T *>(Add(std::make_unique<T>(Composition(), this)));
    }
    std::unique_ptr<TCompositionLayer> Take(TCompositionLayer *Layer);

    int GetVisibleState() const override;
    // Unions over the children whose Visible is set.
    TModelRect GetExtent() override;
    TFlatRect GetFlatExtent() override;
    bool SupportsProjection() const override { return true; }
    int GetLayerKind() const override { return 1; }
    int GetImageIndex(bool Open) const override { return Open ? 477 : 476; }
    void SaveToStream(TPropertyStream &Stream) override;
    void LoadFromStream(TPropertyStream &Stream, int &ErrorAction) override;

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    std::vector<std::unique_ptr<TCompositionLayer>> children;
};

// Every layer below folder (not the folder), each folder's children right after it.
void ForEachLayer(const TFolderLayer &Folder, const std::function<void(TCompositionLayer &)> &Callback);
