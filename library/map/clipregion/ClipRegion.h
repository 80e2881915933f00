#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/core/undo/UpdatableObject.h"
#include "library/geometry/figures/base/Figure.h"

#include <QPainterPath>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class TCanvas;
class TCClipRegion;
class TCShapePolygon;
class TCoordinateTransformator;
class TPropertyStream;
class TShapePolygon;

// A polygon in model coordinates that limits drawing. Its border is drawn as the plain
// polygon (SmoothMode 0, odd-even filling) or as a closed Bezier path through the polygon's
// points (1) or through the polygon smoothed by Hermite curves (2) or by the B-spline (3).
class TClipRegion : public TUpdatableObject, public virtual IFigureEvents, public TAutomationObjectHolder
{
public:
    explicit TClipRegion(IObjectEvents *Owner);
    ~TClipRegion() override;

    TShapePolygon &Border() const { return *border; }
    void Clear();
    bool IsEmpty() const;
    // Copies the figure's parts into the border; nil clears it.
    void SetBorder(TFigure *Figure);
    // The source's border (nil clears); the border type and the name stay this region's own.
    void Assign(const TClipRegion *Source);

    virtual QString GetName() const { return name; }
    void SetName(const QString &Value) { name = Value; }

    // Values above 3, read or set, count as 0. One undo step per change.
    std::uint8_t SmoothMode() const { return smoothMode; }
    void SetSmoothMode(std::uint8_t Mode);

    // The border as key/value points (in a section of its own with InOwnSection) and
    // "SmoothMode"; an empty border writes only the mode. Loading takes the stored parts
    // whatever shape type they were saved with.
    void SaveToPropertyStream(TPropertyStream &Stream, bool InOwnSection);
    void LoadFromPropertyStream(TPropertyStream &Stream, bool InOwnSection);

    // The clip of the canvas before SelectClip changed it; nullopt for none.
    using TPreviousClip = std::optional<QPainterPath>;
    // Intersects the canvas clip with the border in device pixels. An empty border leaves
    // the clip as it is.
    TPreviousClip SelectClip(TCanvas &Canvas, TCoordinateTransformator &Transformator);
    // Gives the canvas back the clip that SelectClip returned, or no clip for nullopt.
    static void RestoreClip(TCanvas &Canvas, const TPreviousClip &Previous);

    // The border of the current mode, smoothed and cached for modes 2 and 3.
    const TModelPointDynMatrix &UsedParts();

    // As the border's owner.
    TUndoManager *GetUndoManager() override { return TUpdatableObject::GetUndoManager(); }
    void FigureChanged(TFigure *Sender, std::uint16_t Changes) override;
    TFigureCollection *GetCollection() override { return nullptr; }

    // The region's automation twin, and the twin of its border as a polygon shape; each made
    // on first request.
    std::shared_ptr<TCClipRegion> GetAutomationObject();
    std::shared_ptr<TCShapePolygon> GetShapeAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;

private:
    QPainterPath BuildPath(TCoordinateTransformator &Transformator);

    std::unique_ptr<TShapePolygon> border;
    QString name;
    std::uint8_t smoothMode = 0;
    std::optional<TModelPointDynMatrix> smoothed;
};
