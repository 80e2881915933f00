#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/ReferenceEllipsoids.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/azimuthal/EllipsoidConformalAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/GnomonicAzimuthalProjection.h"
#include "library/geometry/projections/pages/ProjectionPages.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class ProjectionPage : public testing::Test
{
protected:
    void SetUp() override { ResetProjectionParamDefaults(); }
    void TearDown() override { ResetProjectionParamDefaults(); }

    static QStringList Groups(TProperties &Page)
    {
        QStringList names;
        for (int i = 0; i < Page.GetCount(); ++i)
            names << Page.GetItem(i)->Name();
        return names;
    }

    static TProperty *Row(TProperties &Page, std::int32_t Id)
    {
        return Page.FindProperty([Id](TProperty *Property, void *) { return Property->Ids[0] == Id; },
                                 nullptr, true);
    }
};

TEST_F(ProjectionPage, IdsAreFiftyEightInARow)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    EXPECT_EQ(ids.VectorY - ids.SphereGroup, ProjectionPropertyIdCount - 1);
    EXPECT_EQ(ids.EllipsoidType, ids.SphereGroup + 15);
    EXPECT_EQ(ids.OriginGroup, ids.SphereGroup + 33);
    EXPECT_EQ(ids.RotateAngle, ids.SphereGroup + 44);
}

TEST_F(ProjectionPage, TheSphereAndEllipsoidListsSelectTheMatchingRow)
{
    TGnomonicAzimuthalProjection sphere;
    sphere.SphereRadius = 1234;
    TProperties spherePage;
    sphere.FillProperties(&spherePage);
    EXPECT_EQ(Groups(spherePage).mid(0, 2), (QStringList{"Начало координат", "Референц-сфера"}));
    auto *sphereType = dynamic_cast<TPropertyIntCombo *>(Row(spherePage, ProjectionPropIds().SphereType));
    ASSERT_NE(sphereType, nullptr);
    EXPECT_EQ(sphereType->ItemIndex(), 0);
    EXPECT_EQ(sphereType->Items.value(0), QStringLiteral("Задаваемая сфера"));

    TEllipsoidConformalAzimuthalProjection ellipsoid;
    ellipsoid.EllipsoidA = 7e6;
    ellipsoid.EllipsoidB = 6e6;
    TProperties unknownPage;
    ellipsoid.FillProperties(&unknownPage);
    auto *unknown = dynamic_cast<TPropertyIntCombo *>(Row(unknownPage, ProjectionPropIds().EllipsoidType));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->ItemIndex(), -1);

    // Choosing row 3 sets its axes, in the projection and for the next one.
    unknown->SetItemIndex(3);
    ellipsoid.ApplyProperty(unknown);
    const TReferenceEllipsoid &chosen = ReferenceEllipsoids()[3];
    EXPECT_EQ(ellipsoid.EllipsoidA, chosen.A);
    EXPECT_EQ(ellipsoid.EllipsoidB, chosen.B);
    EXPECT_EQ(ProjectionParamDefaults().EllipsoidA, chosen.A);
    TProperties chosenPage;
    ellipsoid.FillProperties(&chosenPage);
    EXPECT_EQ(dynamic_cast<TPropertyIntCombo *>(Row(chosenPage, ProjectionPropIds().EllipsoidType))->ItemIndex(), 3);
}

TEST_F(ProjectionPage, GroupsAppearOnlyForSwitchedParameters)
{
    TEllipsoidConformalAzimuthalProjection projection;
    for (bool *flag : {&projection.HasPole, &projection.HasPolarRadius, &projection.HasParallels,
                       &projection.HasCentralMeridian, &projection.HasScaleFactor, &projection.HasRotation,
                       &projection.HasK})
        *flag = false;
    projection.HasStandardParallel = true;
    TProperties page;
    projection.FillProperties(&page);
    EXPECT_EQ(Groups(page), (QStringList{"Начало координат", "Референц-эллипсоид", "Параметры проекции"}));
    TProperty *parameters = page.GetItem(2);
    ASSERT_EQ(parameters->GetChildren()->GetCount(), 1);
    EXPECT_EQ(parameters->GetChildren()->GetItem(0)->Name(), QStringLiteral("Стандартная параллель"));

    projection.HasStandardParallel = false;
    projection.HasPole = true;
    projection.HasK = true;
    TProperties other;
    projection.FillProperties(&other);
    EXPECT_EQ(Groups(other), (QStringList{"Начало координат", "Референц-эллипсоид", "Координаты нового полюса",
                                          "Управляющие коэффициенты"}));
    projection.FixedK = true;
    TProperties fixed;
    projection.FillProperties(&fixed);
    EXPECT_FALSE(Groups(fixed).contains(QStringLiteral("Управляющие коэффициенты")));
}

TEST_F(ProjectionPage, AnEditedAngleIsStoredInDegreesAndBecomesTheDefault)
{
    TEllipsoidConformalAzimuthalProjection projection;
    TProperties page;
    projection.FillProperties(&page);
    auto *parallel = dynamic_cast<TPropertyAngle *>(Row(page, ProjectionPropIds().StandardParallel));
    ASSERT_NE(parallel, nullptr);
    EXPECT_DOUBLE_EQ(parallel->Value(), 45 * DegreesToRadians);
    parallel->SetValue(30 * DegreesToRadians);
    projection.ApplyProperty(parallel);
    EXPECT_DOUBLE_EQ(projection.StandardParallel, 30);
    TEllipsoidConformalAzimuthalProjection next;
    EXPECT_DOUBLE_EQ(next.StandardParallel, 30);
}

TEST_F(ProjectionPage, StoredDefaultsTakeEachRowKindsValue)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties rows;
    auto *offset = rows.AddDouble(QStringLiteral("x"), 12.5, {ids.OffsetX});
    auto *rotation = rows.AddAngle(QStringLiteral("a"), 0.5, {ids.RotateAngle});
    auto *cells = rows.AddInteger(QStringLiteral("c"), 7, {ids.CellCountX});
    auto *linear = rows.AddBoolean(QStringLiteral("l"), true, {ids.Linear});
    auto *front = rows.AddDouble(QStringLiteral("f"), 5, {ids.FrontPoint});
    for (TProperty *row : {static_cast<TProperty *>(offset), static_cast<TProperty *>(rotation),
                           static_cast<TProperty *>(cells), static_cast<TProperty *>(linear),
                           static_cast<TProperty *>(front)})
        StoreProjectionParamDefault(row);
    StoreProjectionParamDefault(nullptr);
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    EXPECT_EQ(defaults.OffsetX, 12.5);
    EXPECT_EQ(defaults.RotateAngle, 0.5); // the plane rotation keeps radians
    EXPECT_EQ(defaults.AnamorphicCellsX, 7);
    EXPECT_TRUE(defaults.AnamorphicLinear);
    EXPECT_EQ(defaults.FrontPoint, 19112991); // no default is changed for the projection points
}

} // namespace
