/*
 * Drives the property pages of projections the way an editor would. A projection fills a
 * TProperties page, the test finds a row by id or position, sets a value in it and passes the row
 * to ApplyProperty, then checks the projection. Many edits also go into the shared
 * ProjectionParamDefaults, from which projections created later take their starting values, so
 * tests often build a second instance to see the effect. The anamorphic page adds rows that are
 * filled on demand and a button that calls a global hook.
 */
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/ReferenceEllipsoids.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"
#include "library/geometry/projections/azimuthal/EllipsoidConformalAzimuthalProjection.h"
#include "library/geometry/projections/azimuthal/GnomonicAzimuthalProjection.h"
#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"
#include "library/geometry/projections/matrix/AffineProjection.h"
#include "library/geometry/projections/matrix/RotateProjection.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"
#include "library/geometry/projections/pages/ProjectionPages.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/kinds/AngleKind.h"
#include "library/trees/kinds/BooleanKind.h"
#include "library/trees/kinds/ChoiceKind.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <QStringList>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Resets the shared parameter defaults on both sides of each test. The reset before gives known
// starting values such as a standard parallel of 45; the one after keeps edited values from
// reaching projections that other tests create.
class ProjectionPage : public testing::Test
{
protected:
    void SetUp() override { ResetProjectionParamDefaults(); }
    void TearDown() override { ResetProjectionParamDefaults(); }

    // Lists the top-level rows in page order, so comparing with a list checks the order of the
    // groups as well as their presence.
    static QStringList Groups(TProperties &Page)
    {
        QStringList names;
        for (int i = 0; i < Page.GetCount(); ++i)
            names << Page.GetItem(i)->Name();
        return names;
    }

    // Matches only the first id and also finds rows nested in groups, such as the standard
    // parallel. Where a group and its child share an id the group is returned, and vector
    // elements, which differ in their second id, can't be told apart here.
    static TProperty *Row(TProperties &Page, std::int32_t Id)
    {
        return Page.FindProperty([Id](TProperty *Property, void *) { return Property->Ids[0] == Id; },
                                 nullptr, true);
    }
};

TEST_F(ProjectionPage, IdsAreFiftyEightInARow)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // First and last differ by the count less one, because both ends belong to the range. The
    // three checks below pin ids in between, so inserting or moving an id ahead of them is
    // noticed.
    EXPECT_EQ(ids.VectorY - ids.SphereGroup, ProjectionPropertyIdCount - 1);
    EXPECT_EQ(ids.EllipsoidType, ids.SphereGroup + 15);
    EXPECT_EQ(ids.OriginGroup, ids.SphereGroup + 33);
    EXPECT_EQ(ids.RotateAngle, ids.SphereGroup + 44);
}

TEST_F(ProjectionPage, TheSphereAndEllipsoidListsSelectTheMatchingRow)
{
    TGnomonicAzimuthalProjection sphere;
    // A radius that fits no reference sphere, so the list must fall back to row 0, the
    // user-defined sphere.
    sphere.SphereRadius = 1234;
    TProperties spherePage;
    sphere.FillProperties(&spherePage);
    EXPECT_EQ(Groups(spherePage).mid(0, 2), (QStringList{"Начало координат", "Референц-сфера"}));
    auto *sphereType = dynamic_cast<TPropertyIntCombo *>(Row(spherePage, ProjectionPropIds().SphereType));
    // dynamic_cast passes null through, so this one check covers both a missing row and a row of
    // another kind.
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
    // Unlike the sphere list, the ellipsoid list has no row for arbitrary axes: 7e6 and 6e6 match
    // nothing and the selection is empty.
    EXPECT_EQ(unknown->ItemIndex(), -1);

    // Choosing row 3 sets its axes, in the projection and for the next one.
    unknown->SetItemIndex(3);
    ellipsoid.ApplyProperty(unknown);
    // The row number indexes the table directly, so the list must show the ellipsoids in the order
    // of ReferenceEllipsoids.
    const TReferenceEllipsoid &chosen = ReferenceEllipsoids()[3];
    EXPECT_EQ(ellipsoid.EllipsoidA, chosen.A);
    EXPECT_EQ(ellipsoid.EllipsoidB, chosen.B);
    EXPECT_EQ(ProjectionParamDefaults().EllipsoidA, chosen.A);
    // A new page has to find the row from the stored axes alone, which shows that the choice can
    // be recovered without saving its index.
    TProperties chosenPage;
    ellipsoid.FillProperties(&chosenPage);
    EXPECT_EQ(dynamic_cast<TPropertyIntCombo *>(Row(chosenPage, ProjectionPropIds().EllipsoidType))->ItemIndex(), 3);
}

TEST_F(ProjectionPage, GroupsAppearOnlyForSwitchedParameters)
{
    TEllipsoidConformalAzimuthalProjection projection;
    // Clears the switches through pointers, so the result doesn't depend on which ones this class
    // turns on by itself.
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

    // The standard parallel was the only parameter in its group, so the whole group has to go, not
    // stay behind empty.
    projection.HasStandardParallel = false;
    projection.HasPole = true;
    projection.HasK = true;
    TProperties other;
    projection.FillProperties(&other);
    EXPECT_EQ(Groups(other), (QStringList{"Начало координат", "Референц-эллипсоид", "Координаты нового полюса",
                                          "Управляющие коэффициенты"}));
    // HasK is still true here; FixedK alone must hide the coefficients.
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
    // The projection holds 45 degrees while the row holds radians, about 0.785. The conversion
    // back happens in ApplyProperty, so 30 * DegreesToRadians set below must arrive as 30.
    EXPECT_DOUBLE_EQ(parallel->Value(), 45 * DegreesToRadians);
    parallel->SetValue(30 * DegreesToRadians);
    projection.ApplyProperty(parallel);
    EXPECT_DOUBLE_EQ(projection.StandardParallel, 30);
    // Created after the edit on purpose, since the defaults are taken over when a projection is
    // constructed.
    TEllipsoidConformalAzimuthalProjection next;
    EXPECT_DOUBLE_EQ(next.StandardParallel, 30);
}

TEST_F(ProjectionPage, StoredDefaultsTakeEachRowKindsValue)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    TProperties rows;
    // The rows are built by hand, without a projection, so only the mapping from a row's id to its
    // default is tested. The captions play no part.
    auto *offset = rows.AddDouble(QStringLiteral("x"), 12.5, {ids.OffsetX});
    auto *rotation = rows.AddAngle(QStringLiteral("a"), 0.5, {ids.RotateAngle});
    auto *cells = rows.AddInteger(QStringLiteral("c"), 7, {ids.CellCountX});
    auto *linear = rows.AddBoolean(QStringLiteral("l"), true, {ids.Linear});
    auto *front = rows.AddDouble(QStringLiteral("f"), 5, {ids.FrontPoint});
    // The casts give the braced list one element type; with four different row types the loop
    // could not deduce it.
    for (TProperty *row : {static_cast<TProperty *>(offset), static_cast<TProperty *>(rotation),
                           static_cast<TProperty *>(cells), static_cast<TProperty *>(linear),
                           static_cast<TProperty *>(front)})
        StoreProjectionParamDefault(row);
    // A null row is accepted and must leave the values stored just before intact.
    StoreProjectionParamDefault(nullptr);
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    EXPECT_EQ(defaults.OffsetX, 12.5);
    EXPECT_EQ(defaults.RotateAngle, 0.5); // the plane rotation keeps radians
    EXPECT_EQ(defaults.AnamorphicCellsX, 7);
    EXPECT_TRUE(defaults.AnamorphicLinear);
    EXPECT_EQ(defaults.FrontPoint, 19112991); // no default is changed for the projection points
}

TEST_F(ProjectionPage, TheCombinedCylinderKeepsItsOwnValuesInTheInstance)
{
    TComboPerspectiveCylinderProjection projection;
    TProperties page;
    projection.FillProperties(&page);
    EXPECT_TRUE(Groups(page).contains(QStringLiteral("Точки проецирования")));
    // C is edited through the front point row and K1 through the general coefficient row.
    auto *front = dynamic_cast<TPropertyDouble *>(Row(page, ProjectionPropIds().FrontPoint));
    auto *weight = dynamic_cast<TPropertyDouble *>(Row(page, ProjectionPropIds().K1));
    ASSERT_TRUE(front && weight);
    front->SetValue(2e7);
    weight->SetValue(0.25);
    projection.ApplyProperty(front);
    projection.ApplyProperty(weight);
    EXPECT_EQ(projection.C, 2e7);
    EXPECT_EQ(projection.K1, 0.25);
    EXPECT_EQ(ProjectionParamDefaults().FrontPoint, 19112991);
    // The same K1 id would normally lead to a shared default, but this class keeps 0.25 to itself
    // and the default remains 1.
    EXPECT_EQ(ProjectionParamDefaults().K1, 1);
    TComboPerspectiveCylinderProjection next;
    EXPECT_NE(next.C, 2e7);
}

TEST_F(ProjectionPage, TheMatrixIsEditedElementByElement)
{
    TAffineProjection affine;
    affine.OffsetX = 5;
    TProperties page;
    affine.FillProperties(&page);
    ASSERT_EQ(Groups(page), QStringList{"Матрица преобразования"});
    TProperties *rows = page.GetItem(0)->GetChildren();
    // The nine elements come row by row, at index 3 * (row - 1) + (column - 1): P[1,3] is item 2
    // and P[3,2] is item 7. The X offset takes the place of P[1,3], hence the value 5.
    ASSERT_EQ(rows->GetCount(), 9);
    EXPECT_EQ(rows->GetItem(2)->Name(), QStringLiteral("P[1,3]"));
    EXPECT_EQ(dynamic_cast<TPropertyDouble *>(rows->GetItem(2))->Value(), 5);
    EXPECT_EQ(rows->GetItem(7)->Name(), QStringLiteral("P[3,2]"));
    auto *p12 = dynamic_cast<TPropertyDouble *>(rows->GetItem(1));
    p12->SetValue(2);
    affine.ApplyProperty(p12);
    EXPECT_EQ(affine.P12, 2);
    EXPECT_EQ(ProjectionParamDefaults().P12, 2);
    // The forward matrix follows: unprojecting (1, 1) applies the matrix.
    TModelPoint point{1, 1}, image{};
    affine.Unproject(1, &point, &image);
    // X is P11 * 1 + P12 * 1 + OffsetX, that is 1 + 2 + 5 = 8.
    EXPECT_DOUBLE_EQ(image.X, 1 + 2 + 5);
    // Input and output are the same variable, so Project must also work in place. It has to undo
    // the step above and return to 1 within rounding.
    affine.Project(1, &image, &image);
    EXPECT_NEAR(image.X, 1, 1e-12);
}

TEST_F(ProjectionPage, TheRotationIsEditedInDegreesAndKeptInRadians)
{
    TRotateProjection rotation;
    TProperties page;
    rotation.FillProperties(&page);
    EXPECT_EQ(Groups(page), (QStringList{"Начало координат", "Вращение"}));
    // Group and angle share the id, and Row returns the group, so the editable angle is taken as
    // its first child.
    auto *angle = dynamic_cast<TPropertyAngle *>(Row(page, ProjectionPropIds().RotateAngle)->GetChildren()->GetItem(0));
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->Name(), QStringLiteral("Угол поворота"));
    angle->SetValue(90 * DegreesToRadians); // shown as 90°
    rotation.ApplyProperty(angle);
    // No conversion to degrees takes place here, unlike with the standard parallel: the value and
    // its default stay at pi / 2.
    EXPECT_DOUBLE_EQ(rotation.GetAngleValue(), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(ProjectionParamDefaults().RotateAngle, std::numbers::pi / 2);
}

TEST_F(ProjectionPage, TrapezoidMeridiansAreAnglesThatBecomeDefaults)
{
    TTrapezoidPseudocylinderProjection projection;
    TProperties page;
    projection.FillProperties(&page);
    auto *left = dynamic_cast<TPropertyAngle *>(Row(page, ProjectionPropIds().LeftMeridian));
    ASSERT_NE(left, nullptr);
    EXPECT_DOUBLE_EQ(left->Value(), -45 * DegreesToRadians);
    left->SetValue(-30 * DegreesToRadians);
    projection.ApplyProperty(left);
    EXPECT_DOUBLE_EQ(projection.Meridian1, -30);
    // A temporary created after the edit already starts at -30, so the meridian went into the
    // shared defaults in degrees.
    EXPECT_DOUBLE_EQ(TTrapezoidPseudocylinderProjection().Meridian1, -30);
}

TEST_F(ProjectionPage, AnamorphicVectorRowsAreFilledWhenExpanded)
{
    TAnamorphousProjection projection;
    // Two cells in each direction give three nodes in each direction, hence the three vector rows
    // expected below and six numbers in each, X and Y for three nodes.
    projection.SetCountX(2);
    projection.SetCountY(2);
    projection.SetVector(1, 2, TModelPoint{0.5, -0.25});
    TProperties page;
    projection.FillProperties(&page);
    TProperty *vectors = Row(page, ProjectionPropIds().VectorsGroup);
    ASSERT_NE(vectors, nullptr);
    TProperties *rows = vectors->GetChildren();
    ASSERT_EQ(rows->GetCount(), 3);
    TProperty *top = rows->GetItem(2);
    EXPECT_EQ(top->Name(), QStringLiteral("Строка векторов 2 (Y = 90)"));
    EXPECT_EQ(top->GetChildren()->GetCount(), 0); // collapsed: nothing filled yet
    ASSERT_TRUE(top->OnFillChildren);
    // Called directly, in place of the tree that would do so on expanding the row.
    top->OnFillChildren(top, nullptr);
    ASSERT_EQ(top->GetChildren()->GetCount(), 6);
    // X and Y alternate from node to node, so item 2 is the X of node 1.
    auto *dx = dynamic_cast<TPropertyDouble *>(top->GetChildren()->GetItem(2));
    ASSERT_NE(dx, nullptr);
    EXPECT_EQ(dx->Name(), QStringLiteral("X[1,2]"));
    EXPECT_EQ(dx->Value(), 0.5);
    // The second id packs the node: row 2 in the upper 16 bits and column 1 in the lower ones,
    // 131072 + 1 = 131073. ApplyProperty can thus tell which vector was edited.
    EXPECT_EQ(dx->Ids[1], (2 << 16) | 1);

    dx->SetValue(3);
    projection.ApplyProperty(dx);
    EXPECT_EQ(projection.GetVector(1, 2).X, 3);
    // Editing X must write back the whole vector without losing its Y.
    EXPECT_EQ(projection.GetVector(1, 2).Y, -0.25);

    auto *cellsX = dynamic_cast<TPropertyInteger *>(Row(page, ProjectionPropIds().CellCountX));
    ASSERT_NE(cellsX, nullptr);
    cellsX->SetValue(4);
    projection.ApplyProperty(cellsX);
    EXPECT_EQ(projection.CountX(), 4);
    EXPECT_EQ(ProjectionParamDefaults().AnamorphicCellsX, 64); // not a default

    // "Рассчитать..." without a hook changes nothing.
    ASSERT_EQ(vectors->GetActionCount(), 1);
    auto *calculate = dynamic_cast<TPropertyButton *>(vectors->GetAction(0));
    ASSERT_NE(calculate, nullptr);
    EXPECT_EQ(calculate->Caption(), QStringLiteral("Рассчитать..."));
    calculate->OnClick(vectors, QRect());
    // The edited vector must also have survived the change from 2 to 4 cells made above.
    EXPECT_EQ(projection.GetVector(1, 2).X, 3);
    EXPECT_EQ(projection.CountX(), 4);
}

TEST_F(ProjectionPage, AnAnamorphicPageThatOutlivesItsProjectionDoesNothing)
{
    int calculations = 0;
    // The hook is global and captures a local counter by reference, so it is cleared at the end,
    // before the counter goes out of scope.
    AnamorphousCalculateHook = [&calculations](TAnamorphousProjection &, int, int) { ++calculations; };
    TProperties page;
    auto projection = std::make_unique<TAnamorphousProjection>();
    projection->SetCountX(1);
    projection->SetCountY(1);
    projection->FillProperties(&page);
    TProperty *vectors = Row(page, ProjectionPropIds().VectorsGroup);
    ASSERT_NE(vectors, nullptr);
    auto *calculate = dynamic_cast<TPropertyButton *>(vectors->GetAction(0));
    ASSERT_NE(calculate, nullptr);
    TProperty *firstRow = vectors->GetChildren()->GetItem(0);
    ASSERT_TRUE(firstRow->OnFillChildren);
    // A click while the projection is alive must reach the hook. Without this the unchanged count
    // after the reset would prove nothing.
    calculate->OnClick(vectors, QRect());
    EXPECT_EQ(calculations, 1);

    // The page still holds its callbacks at this point. They must notice that the projection is
    // gone and return without calling the hook or adding rows.
    projection.reset();
    calculate->OnClick(vectors, QRect());
    firstRow->OnFillChildren(firstRow, nullptr);
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(firstRow->GetChildren()->GetCount(), 0);
    AnamorphousCalculateHook = nullptr;
}

} // namespace
