#pragma once

#include "library/core/undo/UpdatableObject.h"
#include "library/map/layers/LayerClipRegion.h"
#include "library/map/layers/LayerTransformationSteps.h"
#include "library/map/view/ContainerTypes.h"
#include "platform/base/Color.h"
#include "platform/com/Guid.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class TCoordinateTransformator;
class TFileClient;
class TFolderLayer;
class TCompositionLayerGui;
class TObject;
class TProjection;
class TLayeredComposition;
class TPropertyStream;

// ErrorAction 3 makes a failing child fail the whole load; any other value skips the child.
constexpr int LayerErrorRaise = 3;

// One layer of a composition's tree: its caption, visibility, transparency, scale range and
// clip region. Layer kinds derive from it and register their class (LayerClasses.h).
class TCompositionLayer : public TUpdatableObject
{
public:
    TCompositionLayer(TLayeredComposition &Composition, TFolderLayer *Parent);
    ~TCompositionLayer() override;

    virtual QString GetLayerClassName() const = 0;
    virtual TGUID GetLayerClassID() const = 0;

    TLayeredComposition &Composition() const { return composition; }
    TFolderLayer *Parent() const { return parent; }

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

    // Drawing in three phases (see TDrawPhase); a and b belong to the layer kinds.
    virtual void PaintPhase(TCanvas &Canvas, TCoordinateTransformator &Transformator,
                            TDrawPhase Phase, std::uint32_t Deadline, int A, int B,
                            bool &Finished);
    // One step of the drawing; the base layer has nothing to draw.
    virtual void Paint(TCanvas &Canvas, TCoordinateTransformator &Transformator,
                       std::uint32_t Deadline, int A, int B, bool &Finished);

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

    virtual void SaveToStream(TPropertyStream &Stream);
    virtual void LoadFromStream(TPropertyStream &Stream, int &ErrorAction);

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
    void SaveToStream(TPropertyStream &Stream) override;
    void LoadFromStream(TPropertyStream &Stream, int &ErrorAction) override;

private:
    std::vector<std::unique_ptr<TCompositionLayer>> children;
};

// Every layer below folder (not the folder), each folder's children right after it.
void ForEachLayer(const TFolderLayer &Folder, const std::function<void(TCompositionLayer &)> &Callback);
