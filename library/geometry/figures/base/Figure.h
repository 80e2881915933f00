#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/geometry/CoordinateInterfaces.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/core/undo/UpdatableObject.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <exception>

class TCanvas;
class TCFigure;
class TFigureGui;
class IShapeMapView;
class TProperties;
class TProperty;
class TCoordinateTransformator;
class ICoordinateTransformer;
class TFigure;
class TFigureCollection;
class TMemoryStream;
class TStream;
struct TSnapper;

// What a figure reports to its owner after an update: the bits of what changed.
namespace FigureChanges {
constexpr std::uint16_t Visible = 1;
constexpr std::uint16_t Selected = 2;
constexpr std::uint16_t PointSelection = 4;
constexpr std::uint16_t Protection = 8;
constexpr std::uint16_t Coordinates = 128;
constexpr std::uint16_t Heights = 256;
constexpr std::uint16_t Measures = 512;
} // namespace FigureChanges

// The state bits of a figure's flags word. Cache slot N is valid while bit 7 - N is set.
namespace FigureFlags {
constexpr std::uint32_t OwnsPartObjects = 1u << 24;
constexpr std::uint32_t OwnsPointObjects = 1u << 25;
constexpr std::uint32_t OwnsData = 1u << 26;
constexpr std::uint32_t Protected = 1u << 29;
constexpr std::uint32_t Hidden = 1u << 30;
constexpr std::uint32_t Selected = 1u << 31;
} // namespace FigureFlags

// How a figure talks to its owner: the owner's undo manager, the owner hearing the figure's
// changes, and the owner's figure collection (nil when none).
class IFigureEvents : public virtual IUndoableObject
{
public:
    ROAD_INTERFACE(IFigureEvents, "{8D4951EA-CF25-4DE0-8E51-4015959B69CA}");
    virtual void FigureChanged(TFigure *Sender, std::uint16_t Changes) = 0;
    virtual TFigureCollection *GetCollection() = 0;
};

// What a figure asks of the collection that holds it. The collection keeps every member's
// Index. Remove frees the figure; Detach takes it out without freeing it (a figure being
// destroyed leaves its collection that way).
class TFigureCollection
{
public:
    virtual ~TFigureCollection() = default;
    virtual bool IsDestroying() const = 0;
    virtual bool ReadOnly() const = 0;
    virtual int Count() const = 0;
    virtual TFigure *At(int Index) const = 0;
    virtual void Add(TFigure *Figure) = 0;
    virtual void Remove(TFigure *Figure) = 0;
    virtual void Detach(TFigure *Figure) = 0;
    // The owner interface that the collection's figures get.
    virtual IFigureEvents *Events() = 0;
    // The collection's automation object, made on first request from the automation class
    // the collection names.
    virtual std::shared_ptr<QObject> GetAutomationObject() = 0;
    virtual void BeginUpdate(const QString &Name) = 0;
    virtual void EndUpdate() = 0;
};

// The class record of a figure class: its name, its parent's record and the factory that
// makes an empty figure of the class with an owner (the figure's virtual constructor).
struct TFigureClass
{
    const char *Name;
    const TFigureClass *Parent;
    std::function<TFigure *(IFigureEvents *Owner)> Create;

    bool InheritsFrom(const TFigureClass &Other) const;
};

// Declares the class record of a figure class and its answer to ClassInfo.
#define ROAD_FIGURE_CLASS(Name)                                                     \
public:                                                                             \
    static const TFigureClass Class;                                                \
    const TFigureClass &ClassInfo() const override { return Class; }

// Defines the class record of a figure class made by its owner constructor.
#define ROAD_DEFINE_FIGURE_CLASS(Name, Parent)                                      \
    const TFigureClass Name::Class{#Name, &Parent::Class,                           \
                                   [](IFigureEvents *owner) -> TFigure * { return new Name(owner); }}

// The base of every geometric object. Changes run in named update blocks that the owner's
// undo manager records; the owner hears each block's changes once, when it closes.
class TFigure : public TCustomUpdatableObject, public virtual IFigureEvents, public TAutomationObjectHolder
{
public:
    static const TFigureClass Class;
    virtual const TFigureClass &ClassInfo() const { return Class; }

    explicit TFigure(IFigureEvents *Owner);
    ~TFigure() override;

    IFigureEvents *Owner() const { return owner; }
    std::uint16_t PendingChanges() const { return pendingChanges; }
    std::uint32_t Flags() const { return flags; }
    int Index = -1;
    std::int32_t Tag = 0;
    // Attached by the figure's user; freed with the figure while OwnsData is set.
    TObject *Data = nullptr;

    // IFigureEvents: the figure is the owner of the figures it holds.
    TUndoManager *GetUndoManager() override;
    void FigureChanged(TFigure *Sender, std::uint16_t Changes) override;
    TFigureCollection *GetCollection() override;

    virtual void ObjectChanged(TFigure *Sender, std::uint16_t Changes);
    virtual void InvalidateCaches(std::uint16_t &Changes);
    virtual QString GetTypeName() const;
    virtual TModelRect GetBounds() = 0;
    // Copies all parameters of a figure of the same class; nil does nothing.
    virtual void Assign(TFigure *Source);
    // A copy of the figure. With AddToCollection and a collection it joins the collection,
    // which owns it; otherwise the caller does.
    TFigure *Clone(bool AddToCollection);
    virtual void SaveToStream(TStream &Stream);
    // Reads everything first and changes the figure only when the whole stream was read.
    void LoadFromStream(TStream &Stream);
    virtual void Transform(ICoordinateConvertor &Convertor) {}
    virtual double GetDistance(const TModelPoint &Point, double InsideValue);
    virtual void AddSnaps(TSnapper &Snapper, int Tag) {}
    virtual int GetAdjustPointCount() { return 0; }
    virtual TAdjustPoint GetAdjustPoint(int Index, TCoordinateTransformator *Transformator);
    TAdjustPointDynArray GetAdjustPoints(TCoordinateTransformator *Transformator);
    virtual int GetAdjustPointCursor(int Index, int Flags);
    virtual QString GetAdjustPointHint(int Index, int Flags) { return QString(); }
    virtual void TrackAdjustPoint(int Index, const TAdjustPoint &AdjustPoint,
                                  const TModelPoint &ToPoint, int Stage, TCanvas *Canvas,
                                  TCoordinateTransformator *Transformator)
    {
    }
    virtual bool DeleteAdjustPoints(const int *Indices, int High) { return false; }
    virtual int GetPointCount() { return 0; }
    virtual TModelPoint GetPoint(int Index) { return TModelPoint{}; }

    virtual void PartObjectsOwnershipChanged() {}
    virtual void PointObjectsOwnershipChanged() {}
    // The figure's rows in a property list (nothing when Flag is true), the write-back of an
    // edited row and what the view does after it; the base has no rows.
    virtual void FillProperties(IShapeMapView *Container, TProperties *Properties, bool Flag) {}
    virtual void ApplyProperty(IShapeMapView *Container, TProperty *Property) {}
    virtual void PropertyApplied(IShapeMapView *Container, TProperty *Property) {}
    // Leaves the collection (which frees the figure) or frees the figure.
    virtual void Delete();

    // The figure's automation twin, made on first request and the same one afterwards.
    std::shared_ptr<TCFigure> GetAutomationObject();
    // The figure's GUI object, made on first request from the GUI class registered for the
    // figure's class and freed with the figure.
    TFigureGui *GetGui();

    // Adds to the pending changes; outside an update the owner hears them at once.
    void Changed(std::uint16_t Changes);
    // Raises "Фигура защищена от изменений" while the figure is protected.
    void CheckEditable() const;

    bool GetVisible() const { return !(flags & FigureFlags::Hidden); }
    void SetVisible(bool Value);
    bool GetSelected() const { return flags & FigureFlags::Selected; }
    void SetSelected(bool Value);
    bool GetProtected() const { return flags & FigureFlags::Protected; }
    void SetProtected(bool Value);
    // Sets or clears an ownership bit (24, 25 or 26) and runs the matching hook.
    void SetOwnership(std::uint32_t Bit, bool Value);

    bool TestCacheFlag(int Slot) const { return flags & CacheBit(Slot); }
    void SetCacheFlag(int Slot) { flags |= CacheBit(Slot); }
    void ClearCacheFlag(int Slot) { flags &= ~CacheBit(Slot); }

    std::unique_ptr<TMemoryStream> SaveState();
    // Takes the stream, which must be a TMemoryStream itself (not a descendant), else raises
    // "Вызов RestoreState невозможно выполнить" and leaves it with the caller.
    void RestoreState(std::unique_ptr<TStream> &Stream);
    // An empty figure of the same class that joins the collection, which owns it from then on
    // (free without one).
    TFigure *CreateSibling(TFigureCollection *Collection) const;

    void TransformBy(const std::shared_ptr<ICoordinateTransformer> &Transformer);
    void TransformAffine(double A11, double A12, double B1, double A21, double A22, double B2);
    void Offset(double DX, double DY);
    void TransformFlatToModel(TCoordinateTransformator *Transformator);
    void MoveAdjustPoint(int Index, const TModelPoint &Point,
                         TCoordinateTransformator *Transformator);

protected:
    // The stream protocol: ReadStreamPart reads a class's part into Image (its version
    // first, then its parent's part, then its fields) and ApplyStreamPart applies it, the
    // parent's part first. Nothing is applied unless the whole stream was read.
    struct StreamImage
    {
        std::uint32_t Flags = 0;
        TModelPointDynMatrix Parts;
        TDoubleDynMatrix Ms;
        TDoubleDynMatrix Zs;
    };
    virtual void ReadStreamPart(TStream &Stream, StreamImage &Image);
    virtual void ApplyStreamPart(const StreamImage &Image);
    // The name of the update block in which the stream is applied.
    virtual QString LoadBlockName() const;

    void DoBeginUpdate(const QString &Name) override;
    void DoChanged() override;
    // The twin of the figure's class; shape classes answer their own.
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    static std::uint32_t CacheBit(int Slot) { return 1u << (7 - Slot); }
    void NotifyChanges();

    IFigureEvents *owner;
    std::unique_ptr<TFigureGui> gui;
    std::uint16_t pendingChanges = 0;
    std::uint32_t flags = 0;
};

// Opens an update block on construction and closes it when leaving the scope.
class TFigureUpdate
{
public:
    TFigureUpdate(TCustomUpdatableObject &Object, const QString &Name);
    // While another exception is on its way out, a failure of EndUpdate is dropped.
    ~TFigureUpdate() noexcept(false);
    TFigureUpdate(const TFigureUpdate &) = delete;
    TFigureUpdate &operator=(const TFigureUpdate &) = delete;

private:
    TCustomUpdatableObject &object;
    int exceptions;
};
