/*
 * Builds the property rows of the anamorphic grid and writes edited rows back into the projection.
 * Each row carries an id naming the parameter, and vector rows add a second id that packs the grid
 * node, so ApplyProperty can find its target from the ids alone. The vector rows are normally made
 * when a collapsed grid row asks for its children. Callbacks reach the projection through a weak
 * link, since they may be called after it has gone.
 */
#include "library/core/texts/NumberTexts.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <limits>

namespace {

constexpr double Largest = 1.7e308;

// A vector row carries its column in the low and its row in the high 16 bits.
std::int32_t NodeKey(int Column, int Row)
{
    // Column 3 of row 2 gives 2 * 65536 + 3 = 131075. Masking the column keeps it out of the row's
    // bits, and the unsigned shift avoids working on a signed value. The cell ranges below end at
    // 1000, so node numbers from those rows fit in 16 bits.
    return std::int32_t((std::uint32_t(Row) << 16) | std::uint32_t(Column & 0xFFFF));
}

void FillVectorRow(const TAnamorphousProjection &Projection, TProperties *Rows, int Row)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // The loop includes CountX() because a line of n cells has n + 1 nodes.
    for (int column = 0; column <= Projection.CountX(); ++column) {
        const TModelPoint vector = Projection.GetVector(column, Row);
        Rows->AddDouble(QStringLiteral("X[%1,%2]").arg(column).arg(Row), vector.X, {ids.VectorX, NodeKey(column, Row)});
        Rows->AddDouble(QStringLiteral("Y[%1,%2]").arg(column).arg(Row), vector.Y, {ids.VectorY, NodeKey(column, Row)});
    }
}

} // namespace

void TAnamorphousProjection::FillProperties(TProperties *Properties)
{
    if (!Properties)
        return;
    TWorldProjection::FillProperties(Properties);
    const TProjectionPropertyIds &ids = ProjectionPropIds();

    TProperties *area =
        Properties->AddLabel(QStringLiteral("Область анаморфирования"), {ids.AnamorphicAreaGroup}, -1)->GetChildren();
    // Each bound is limited by the opposite bound as it stands now, so a row's range does not let
    // the minimum pass the maximum or the reverse.
    area->AddDoubleEx(QStringLiteral("Xmin"), Area.Left, MakePropertyDoubleRange(-Largest, Area.Right, 1), {ids.Xmin});
    area->AddDoubleEx(QStringLiteral("Xmax"), Area.Right, MakePropertyDoubleRange(Area.Left, Largest, 1), {ids.Xmax});
    area->AddDoubleEx(QStringLiteral("Ymin"), Area.Bottom, MakePropertyDoubleRange(-Largest, Area.Top, 1), {ids.Ymin});
    area->AddDoubleEx(QStringLiteral("Ymax"), Area.Top, MakePropertyDoubleRange(Area.Bottom, Largest, 1), {ids.Ymax});

    Properties->AddLabel(QStringLiteral("Отображение"), {ids.DisplayGroup}, -1)
        ->GetChildren()
        ->AddBoolean(QStringLiteral("Линейная интерполяция"), LinearInterpolation, {ids.Linear});

    TProperties *cells =
        Properties->AddLabel(QStringLiteral("Число ячеек анаморфизма"), {ids.CellCountGroup}, -1)->GetChildren();
    cells->AddIntegerEx(QStringLiteral("По координате X"), CountX(), MakePropertyIntegerRange(1, 1000, 1),
                        {ids.CellCountX});
    cells->AddIntegerEx(QStringLiteral("По координате Y"), CountY(), MakePropertyIntegerRange(1, 1000, 1),
                        {ids.CellCountY});

    // Rows keep this link rather than a plain pointer to the projection. Once it has expired,
    // lock() returns null and the callbacks below do nothing.
    const std::weak_ptr<TAnamorphousProjection *> link = pageLink;
    // The label may already own its button, so the action count is tested to keep a second one
    // from being added.
    TProperty *vectorsLabel = Properties->AddLabel(QStringLiteral("Векторы анаморфизма"), {ids.VectorsGroup}, -1);
    if (vectorsLabel->GetActionCount() == 0)
        vectorsLabel->AddButton(
            QStringLiteral("Рассчитать..."),
            [link](TProperty *Property, const QRect &) {
                if (const auto projection = link.lock())
                    (*projection)->Notify(Property->Ids[0], Property->Ids[1]);
            },
            true);
    TProperties *rows = vectorsLabel->GetChildren();
    for (int row = 0; row <= CountY(); ++row) {
        // The product is a double before it is divided, so the integer count truncates nothing: an
        // area from 0 to 100 with 4 cells gives 0, 25, 50, 75 and 100.
        const double y = Area.Bottom + (Area.Top - Area.Bottom) * row / CountY();
        TProperty *label = rows->AddLabel(
            QStringLiteral("Строка векторов %1 (Y = %2)").arg(row).arg(FloatToTextEx(15, y)), {ids.VectorRow, row}, -1);
        label->SetFontStyle(fsItalicBit);
        // Collapsing puts off the costly part: a grid of 1000 by 1000 cells would need 1001 * 1001
        // * 2 = 2,004,002 value rows at once.
        label->SetCollapsed(true);
        // The state is read back because the label may not have stayed collapsed; its children are
        // then filled at once. The deferred callback takes the row number by value and reads the
        // vectors when it runs, so it shows their values at that time.
        if (label->IsCollapsed())
            label->OnFillChildren = [link, row](TProperty *Row, IContainer *) {
                if (const auto projection = link.lock())
                    FillVectorRow(**projection, Row->GetChildren(), row);
            };
        else
            FillVectorRow(*this, label->GetChildren(), row);
    }
}

void TAnamorphousProjection::ApplyProperty(TProperty *Property)
{
    if (!Property)
        return;
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    const std::int32_t id = Property->Ids[0];
    if (id == ids.Linear) {
        LinearInterpolation = Property->GetAsBoolean();
    } else if (id == ids.Xmin) {
        Area.Left = Property->GetAsFloat();
    } else if (id == ids.Xmax) {
        Area.Right = Property->GetAsFloat();
    } else if (id == ids.Ymin) {
        Area.Bottom = Property->GetAsFloat();
    } else if (id == ids.Ymax) {
        Area.Top = Property->GetAsFloat();
    } else if (id == ids.CellCountX) {
        SetCountX(Property->GetAsInteger());
    } else if (id == ids.CellCountY) {
        SetCountY(Property->GetAsInteger());
    } else if (id == ids.VectorX || id == ids.VectorY) {
        // This undoes NodeKey. The unsigned type makes the right shift bring in zeros: 131075
        // gives column 3 and row 2.
        const auto key = std::uint32_t(Property->Ids[1]);
        const int column = int(key & 0xFFFF);
        const int row = int(key >> 16);
        // The row edits one component while SetVector takes both, so the other one is read first
        // and written back unchanged.
        TModelPoint vector = GetVector(column, row);
        (id == ids.VectorX ? vector.X : vector.Y) = Property->GetAsFloat();
        SetVector(column, row, vector);
    } else {
        TWorldProjection::ApplyProperty(Property);
    }
}
