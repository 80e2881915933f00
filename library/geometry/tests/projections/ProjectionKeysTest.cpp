/*
 * Saves projections to a property stream and loads them again, checking that parameters survive
 * and which keys get written. A test creates an instance from its registered class, sets
 * parameters with MoveParameters or DefaultParameters, saves it through StoredProjection and calls
 * Reopen for the reading side. From there it either loads a second instance and compares the two
 * by their projected grids, or collects the key names with KeysOf. The last test leaves streams
 * aside and draws previews into a small image.
 */
#include "library/geometry/tests/projections/ProjectionTestSupport.h"

#include "library/core/streams/PropertyStreamFactories.h"
#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"
#include "library/geometry/projections/conic/Equidistortion2ConformalConicProjection.h"
#include "library/geometry/projections/conic/PerspectiveConicProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/matrix/RotateProjection.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"
#include "library/geometry/tests/drawing/DrawingTesting.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// A property stream written in memory and read back from its bytes.
struct StoredProjection
{
    // Declared before stream, because members are initialized in declaration order and the writer
    // is built on this memory.
    std::shared_ptr<TMemoryStream> memory = std::make_shared<TMemoryStream>();
    std::unique_ptr<TPropertyStream> stream =
        CreatePropertyStreamFromIStream(memory, QString(), false);

    // Finishes and destroys the writer before the bytes are taken, then opens a new reader on
    // them. It works once per object: afterwards stream is null, so neither writing nor a second
    // Reopen is possible.
    std::unique_ptr<TPropertyStream> Reopen()
    {
        stream->Complete();
        stream.reset();
        return CreatePropertyStreamFromIStream(std::make_shared<TMemoryStream>(memory->Bytes()),
                                               QString(), false);
    }
};

// The set drops order and repeats, so tests compare only which keys exist. An element whose
// information can't be read is skipped.
std::set<QString> KeysOf(TPropertyStream &Stream)
{
    std::set<QString> keys;
    for (int i = 0; i < Stream.GetCount(); ++i) {
        std::uint8_t kind = 0;
        QString name;
        if (Stream.GetElementInfo(i, kind, name))
            keys.insert(name);
    }
    return keys;
}

// Every parameter that the class switches on moved off its default.
void MoveParameters(TProjection &Projection)
{
    // The casts below are separate checks, not a chain, so an object that matches several of them
    // gets each change in this order.
    if (auto *matrix = dynamic_cast<TCustomAffineProjection *>(&Projection)) {
        // The plane transformations keep only their matrix: their offsets are not stored.
        matrix->P11 = 2;
        matrix->P32 = 7;
        // The elements above are assigned as plain fields, so the forward matrix is updated by
        // hand before the source's grid is taken.
        matrix->UpdateForwardMatrix();
    }
    if (auto *rotation = dynamic_cast<TRotateProjection *>(&Projection))
        rotation->SetAngle(0.5);
    if (auto *cone = dynamic_cast<TEquidistortion2ConformalConicProjection *>(&Projection))
        cone->K = 6;
    if (auto *perspective = dynamic_cast<TPerspectiveConicProjection *>(&Projection))
        perspective->Distance = 9000000;
    // Leaves before the offsets are touched, which is why the round-trip test expects 0 for these
    // classes instead of 500000 and -20000.
    if (dynamic_cast<TCustomAffineProjection *>(&Projection))
        return;
    Projection.OffsetX = 500000;
    Projection.OffsetY = -20000;
    auto *world = dynamic_cast<TWorldProjection *>(&Projection);
    if (!world)
        return;
    // Only what the class shows and stores moves: some classes use values of the instance
    // that they neither show nor store (an azimuthal's radius, a perspective cone's apex).
    if (world->UseSphere) {
        world->SphereRadius = 6371000;
    } else {
        world->EllipsoidA = Krassovsky_A;
        world->EllipsoidB = Krassovsky_B;
    }
    if (world->HasCentralMeridian)
        world->CentralMeridian = 12;
    if (world->HasScaleFactor)
        world->ScaleFactor = 0.9996;
    if (world->HasStandardParallel)
        world->StandardParallel = 40;
    if (world->HasParallels) {
        world->SouthParallel = 20;
        world->NorthParallel = 60;
    }
    if (world->HasPolarRadius)
        world->PolarRadius = 6000000;
    if (world->HasRotation)
        world->Rotation = 5;
    // With FixedK set the class's coefficients are not the user's to change, so K1 and K2 stay as
    // created.
    if (world->HasK && !world->FixedK) {
        world->K1 = 1.5;
        world->K2 = 2.5;
    }
    if (world->HasPole) {
        world->PoleLatitude = 30;
        world->PoleLongitude = 20;
    }
    if (auto *combo = dynamic_cast<TComboPerspectiveCylinderProjection *>(world)) {
        combo->K1 = 1.5;
        combo->K2 = 2.5;
        combo->C = 19000000;
    }
    // Only one side moves, from -45 to -40. Meridian2 keeps its created value, and the loaded copy
    // must still project the same grid.
    if (auto *trapezoid = dynamic_cast<TTrapezoidPseudocylinderProjection *>(world))
        trapezoid->Meridian1 = -40;
}

// Every parameter at the default of its key.
void DefaultParameters(TProjection &Projection)
{
    // These values have to equal the ones the writer leaves out, or an extra key shows up in
    // ValuesAtTheirDefaultsAreNotWritten. A fresh instance can't stand in for them, since some
    // classes start from other values.
    if (auto *cone = dynamic_cast<TEquidistortion2ConformalConicProjection *>(&Projection))
        cone->K = 7;
    auto *world = dynamic_cast<TWorldProjection *>(&Projection);
    if (!world)
        return;
    // Both semi-axes get the same radius, so the key defaults describe an ellipsoid with no
    // flattening.
    world->SphereRadius = world->EllipsoidA = world->EllipsoidB = NominalRadius;
    world->PolarRadius = NominalRadius;
    world->CentralMeridian = world->Rotation = 0;
    world->ScaleFactor = 1;
    world->StandardParallel = 45;
    world->SouthParallel = 10;
    world->NorthParallel = 80;
    world->K1 = 1;
    world->K2 = 2;
    world->PoleLatitude = world->PoleLongitude = 0;
    // Must follow the general K1 = 1 and K2 = 2 above: for this class the key defaults of K1, K2,
    // C and D are 0.
    if (auto *combo = dynamic_cast<TComboPerspectiveCylinderProjection *>(world))
        combo->K1 = combo->K2 = combo->C = combo->D = 0;
    if (auto *trapezoid = dynamic_cast<TTrapezoidPseudocylinderProjection *>(world)) {
        trapezoid->Meridian1 = -45;
        trapezoid->Meridian2 = 45;
    }
}

// The projected grid as text, a failure as its message, so that two projections compare.
std::string ProjectedGrid(const TProjection &Projection)
{
    // The try block is inside the loop, so a point that fails adds its message and the remaining
    // points are still projected. Two projections match only if they also fail at the same points
    // with the same message.
    std::string text;
    for (const TModelPoint &point : PointGrid(DoubleRect(-60, -60, 60, 60), 7, 7)) {
        try {
            text += PointText(Projected(Projection, point)) + ";";
        } catch (const Exception &error) {
            text += error.Message().toStdString() + ";";
        }
    }
    return text;
}

} // namespace

TEST(ProjectionKeys, EveryClassReadsBackWhatItWrote)
{
    // With an empty registry the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(RegisteredProjectionClasses().empty());
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        SCOPED_TRACE(projectionClass->ClassName().toStdString());
        auto source = projectionClass->Create();
        MoveParameters(*source);
        StoredProjection stored;
        source->SaveToPropertyStream(*stored.stream);
        auto reopened = stored.Reopen();
        auto target = projectionClass->Create();
        target->LoadFromPropertyStream(*reopened);
        const bool matrix = dynamic_cast<TCustomAffineProjection *>(source.get()) != nullptr;
        EXPECT_EQ(target->OffsetX, matrix ? 0 : 500000);
        // Comparing images instead of fields catches a lost parameter wherever it changes the
        // result, without listing the fields of each class.
        EXPECT_EQ(ProjectedGrid(*target), ProjectedGrid(*source));

        auto clone = CloneProjection(source.get());
        // Class objects are compared by address, so the clone must be of the very same class, not
        // merely one that projects alike.
        EXPECT_EQ(&clone->ClassType(), &source->ClassType());
        EXPECT_EQ(clone->OffsetY, matrix ? 0 : -20000);
        EXPECT_EQ(ProjectedGrid(*clone), ProjectedGrid(*source));
    }
    EXPECT_EQ(CloneProjection(nullptr), nullptr);
}

TEST(ProjectionKeys, ValuesAtTheirDefaultsAreNotWritten)
{
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        SCOPED_TRACE(projectionClass->ClassName().toStdString());
        auto projection = projectionClass->Create();
        DefaultParameters(*projection);
        StoredProjection stored;
        projection->SaveToPropertyStream(*stored.stream);
        // The reopened stream is a temporary that lives until the end of this statement, long
        // enough for KeysOf to read it.
        const std::set<QString> keys = KeysOf(*stored.Reopen());
        if (dynamic_cast<TCustomAffineProjection *>(projection.get())) {
            EXPECT_TRUE(keys.empty());
        } else if (dynamic_cast<TAnamorphousProjection *>(projection.get())) {
            // The grid always writes its area and every node vector.
            EXPECT_TRUE(keys.count("Area"));
            EXPECT_TRUE(keys.count("Offset_0_0"));
            // The number of cells was not changed after creation, so its key is left out.
            EXPECT_FALSE(keys.count("CountX"));
        } else {
            // The sets must be equal, so an unexpected key fails as well as a missing one. The
            // offsets are written whatever their value.
            EXPECT_EQ(keys, (std::set<QString>{"OffsetX", "OffsetY"}));
        }
    }
}

TEST(ProjectionKeys, ClassKeysAndMissingOffsets)
{
    // Nothing is changed after creation, yet the four keys must appear: the instance starts with
    // values other than the key default 0.
    auto combo = CreateWorldProjection("TComboPerspectiveCylinderProjection");
    StoredProjection stored;
    combo->SaveToPropertyStream(*stored.stream);
    auto keys = KeysOf(*stored.Reopen());
    for (const char *key : {"K1", "K2", "C", "D"})
        EXPECT_TRUE(keys.count(key)) << key;

    auto trapezoid = CreateWorldProjection("TTrapezoidPseudocylinderProjection");
    // Meridian2 moves from 45 to 50 and is written, while Meridian1 stays at -45 and is omitted.
    // This needs the shared parameter defaults to be in their initial state when the instance is
    // created.
    dynamic_cast<TTrapezoidPseudocylinderProjection &>(*trapezoid).Meridian2 = 50;
    StoredProjection second;
    trapezoid->SaveToPropertyStream(*second.stream);
    keys = KeysOf(*second.Reopen());
    EXPECT_TRUE(keys.count("Meridian2"));
    EXPECT_FALSE(keys.count("Meridian1"));

    // A stream without offsets leaves the projection's own.
    StoredProjection old;
    old.stream->WriteFloat("CentralMeridian", 30);
    auto reopened = old.Reopen();
    auto utm = CreateWorldProjection("TUTMProjection");
    // Taken before loading, so the test compares with whatever easting the class starts with and
    // needs no fixed number.
    const double easting = utm->OffsetX;
    utm->LoadFromPropertyStream(*reopened);
    EXPECT_EQ(utm->OffsetX, easting);
}

TEST(ProjectionKeys, WorldProjectionsPreviewTheWorldMap)
{
    QImage image = WhiteImage(90, 45);
    QPainter painter(&image);
    TCanvas canvas(painter);
    // The base class has no preview and must leave the image white, so the red pixels counted
    // later can only come from the second drawing.
    TProjection plain;
    plain.DrawPreview(canvas, TRect{0, 0, 90, 45});
    EXPECT_EQ(PaintedPixels(image), 0);
    CreateWorldProjection("TEquidistantCylinderProjection")->DrawPreview(canvas,
                                                                        TRect{0, 0, 90, 45});
    painter.end();
    // The image has 90 * 45 = 4050 pixels. Asking for more than 100 red ones shows that a map was
    // drawn without fixing its exact outline.
    EXPECT_GT(PixelsOf(image, ColorToQColor(Colors::clRed).rgb()), 100);
}
