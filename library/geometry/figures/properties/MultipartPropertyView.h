#pragma once

#include "library/geometry/figures/gui/FigureGui.h"
#include "library/trees/properties/PropertyActions.h"

#include <QString>

#include <cstdint>
#include <functional>

class IShapeMapView;
class TProperties;
class TProperty;
class TShapeMultipart;

// An object that hands out a multipart for the property view: the shape whose rows are shown
// (Owns tells the caller to free it), the map view it lies on, and the update level of the
// edited object.
class IShapeMultipartPropertiesSupport
{
public:
    virtual ~IShapeMultipartPropertiesSupport() = default;
    virtual TShapeMultipart *GetShape(int Data, bool &Owns) = 0;
    virtual IShapeMapView *GetContainer() = 0;
    virtual void PrepareChange(int Data) = 0;
    virtual void BeginUpdate(const QString &Name) = 0;
    virtual void EndUpdate() = 0;
    virtual void CancelUpdate() = 0;
    // An interactive change starts (1) or ends (0).
    virtual void NotifyChanged(int Value) = 0;
};

// The kinds of the multipart rows, drawn from the property-id counter at start-up. A row's
// ids are its kind, the part, the point and the caller's Data.
struct TMultipartPropertyIds
{
    std::int32_t Geometry, Information, Length, Area, Parts, PartCount, Part, PointCount, Point,
        SegmentLength, SegmentDirection, SegmentTurn;
};
const TMultipartPropertyIds &MultipartPropIds();

// A verb of a multipart row: the support, Data and the part and point of its row.
class TPropertyShapeVerb : public TPropertyVerbProc
{
public:
    IShapeMultipartPropertiesSupport *Support = nullptr;
    int Data = 0;
    int Part = -1;
    int Point = -1;

    void Assign(const TPropertyVerb *Source) override;
    std::unique_ptr<TPropertyVerb> Clone() const override;
};

// Adds a shape verb to a row's menu with the support, Data and the part and point it acts on.
TPropertyShapeVerb *AddShapeVerb(TPropertyMenu *Menu, const QString &Caption, int ImageIndex, bool Enabled,
                                 TPropertyVerbProcedure Proc, IShapeMultipartPropertiesSupport *Support, int Data,
                                 int Part, int Point);

// Optional hooks of FillShapeProperties. The filler adds rows of its own at three stages: 0 into
// "Геометрия" before its rows, 1 into "Геометрия" after the information, 2 into "Контуры" before
// the part count. The selection test marks the points it answers true for. The point hook adds
// children (the segment rows) to the row of every point that starts a segment, given the map
// view (nil without one).
using TShapePropertiesFiller = std::function<void(TShapeMultipart *Shape, TProperties *Properties, int Stage)>;
using TShapePointSelectionTest = std::function<bool(int Part, int Point)>;
using TShapePointHook = std::function<void(TProperty *PointProperty, IShapeMapView *View)>;

// The rows of a multipart: "Геометрия" with the information labels, the parts and per part
// its point count and points, with their menus. Nothing without a support, a list or a shape.
// A point row that stays collapsed runs the point hook only when it is first expanded.
void FillShapeProperties(IShapeMultipartPropertiesSupport *Support, TProperties *Properties, bool ReadOnly,
                         int Data, int TagBase, const TShapePropertiesFiller &Filler = {},
                         const TShapePointSelectionTest &SelectionTest = {}, const TShapePointHook &PointHook = {});
// Writes an edited row back; false when the row is not one of the shape's.
bool ApplyShapeProperty(IShapeMultipartPropertiesSupport *Support, TProperty *Property);

// The GUI object of polylines and polygons: it shows its figure on the map view remembered by
// the last fill.
class TShapeMultipartGui : public TFigureGui, public IShapeMultipartPropertiesSupport
{
public:
    static const TFigureGuiClass Class;
    using TFigureGui::TFigureGui;

    void SetContainer(IShapeMapView *Container) { container = Container; }

    TShapeMultipart *GetShape(int Data, bool &Owns) override;
    IShapeMapView *GetContainer() override { return container; }
    void PrepareChange(int Data) override {}
    void BeginUpdate(const QString &Name) override;
    void EndUpdate() override;
    void CancelUpdate() override;
    // Passed on to NotifyHook when one is set.
    void NotifyChanged(int Value) override;

    void FillProperties(TProperties *Properties, int Flag) override;
    void ApplyProperty(TProperty *Property) override;

private:
    IShapeMapView *container = nullptr;
};

// Hears every multipart GUI object's interactive changes (1 starts, 0 ends); none by default.
extern std::function<void(int Code)> NotifyHook;

// Registers TShapeMultipartGui for every multipart class.
void RegisterMultipartGui();
