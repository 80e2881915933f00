/*
 * Checks that an affine transformation keeps its parameters and its mapping when saved to an
 * in-memory property stream and loaded into another object. An identity leaves the stream empty,
 * so loading has to treat absent entries as identity values.
 */
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/geometry/transform/AffineTransformation.h"

#include <gtest/gtest.h>

namespace {

TModelPoint Mapped(TAffineTransformation &Affine, TModelPoint Point)
{
    Affine.Transform(1, &Point, &Point);
    return Point;
}

} // namespace

TEST(AffineTransformationKeys, AnIdentityWritesNothingAndAnEmptySectionReadsAsIdentity)
{
    auto stream = CreateMemoryPropertyStream(QString());
    TAffineTransformation identity;
    identity.SetCenter({5, 5});
    identity.SetCenter({0, 0});
    identity.SaveToPropertyStream(*stream);
    EXPECT_EQ(stream->GetCount(), 0);
    TAffineTransformation loaded;
    // The scale of 3 makes the target differ from identity, so the load must reset it rather than
    // leave it alone.
    loaded.SetScale(3);
    loaded.LoadFromPropertyStream(*stream);
    EXPECT_TRUE(loaded.IsIdentity());
}

TEST(AffineTransformationKeys, ParametersRoundTripWithTheMapping)
{
    TAffineTransformation source;
    source.SetScale(2);
    source.SetRatioXY(0.5);
    source.SetRotation(0.3);
    source.SetAxesAngle(0.1);
    source.SetOffsetX(10);
    source.SetOffsetY(-4);
    source.SetCenter({7, 8});
    auto stream = CreateMemoryPropertyStream(QString());
    source.SaveToPropertyStream(*stream);
    // Seven setters give eight entries, because SetCenter supplies both an X and a Y.
    EXPECT_EQ(stream->GetCount(), 8);
    EXPECT_DOUBLE_EQ(stream->ReadFloat("CenterY", 0), 8);
    TAffineTransformation target;
    target.LoadFromPropertyStream(*stream);
    EXPECT_NEAR(target.Scale(), source.Scale(), 1e-12);
    // The expected offset is read from the source, not taken as the 10 set before SetCenter.
    EXPECT_NEAR(target.OffsetX(), source.OffsetX(), 1e-9);
    EXPECT_NEAR(target.CenterX(), 7, 1e-12);
    const TModelPoint a = Mapped(source, {3, -2}), b = Mapped(target, {3, -2});
    EXPECT_NEAR(a.X, b.X, 1e-9);
    EXPECT_NEAR(a.Y, b.Y, 1e-9);
}
