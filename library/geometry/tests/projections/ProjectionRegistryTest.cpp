/*
 * Checks the list of registered projection classes and the descriptive data each class object
 * supplies. RegistryOrder holds the expected contents, and RegisteredNames and ExpectedNames turn
 * the real and the expected list into comparable string lists. The tests share one global registry
 * and expect it to be filled, so the start-up test, which empties it, fills it again before it
 * ends. The others look classes up by name, create instances from them and compare captions, image
 * indexes and output units.
 */
#include "library/geometry/projections/ProjectionRegistry.h"

#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/ProjectionUnit.h"
#include "library/geometry/projections/cylindrical/CassiniCylinderProjection.h"
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"
#include "platform/base/UnitStartup.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The sequence matters as much as the names, because the tests compare whole lists. A class that
// is added, removed or moved in the registration has to be changed here in the same way.
const char *const RegistryOrder[] = {
    "TAffineProjection",
    "TRotateProjection",
    "TCassiniCylinderProjection",
    "TTransverseCylinderProjection",
    "TGaussKrugerProjection",
    "TWideGaussKrugerProjection",
    "TUTMProjection",
    "TConformalCylinderProjection",
    "TAuthalicCylinderProjection",
    "TIsoCylinderProjection",
    "TEquidistantCylinderProjection",
    "TSquareEquidistantCylinderProjection",
    "TUrmaevCylinderProjection",
    "TWetchCylinderProjection",
    "TBrownCylinderProjection",
    "THollCylinderProjection",
    "TComboPerspectiveCylinderProjection",
    "TPointSinusoidalIsometricPseudocylinderProjection",
    "TLineSinusoidalIsometricPseudocylinderProjection",
    "TKavraiSinusoidalIsometricPseudocylinderProjection",
    "TPointEllipticIsometricPseudocylinderProjection",
    "TLineEllipticIsometricPseudocylinderProjection",
    "TEkkertEllipticIsometricPseudocylinderProjection",
    "THoyovekIsometricPseudocylinderProjection",
    "TComboIsometricPseudocylinderProjection",
    "TCombo1IsometricPseudocylinderProjection",
    "TCombo2IsometricPseudocylinderProjection",
    "TKavraiEllipticPseudocylinderProjection",
    "TGinzburgPseudocylinderProjection",
    "TUrmaevSinusoidalPseudocylinderProjection",
    "TUrmaevPseudocylinderProjection",
    "TMichailovPseudocylinderProjection",
    "TTrapezoidPseudocylinderProjection",
    "TConformalConicProjection",
    "TLambertConformalConicProjection",
    "TConeConformalConicProjection",
    "TEquidistortionConformalConicProjection",
    "TEquidistortion1ConformalConicProjection",
    "TEquidistortion2ConformalConicProjection",
    "TEquidistortion2RectConformalConicProjection",
    "TEquidistortion2OvalConformalConicProjection",
    "TEquidistortion2RhombConformalConicProjection",
    "TEquidistortion2MinConformalConicProjection",
    "TAuthalicConicProjection",
    "TAuthalic1ConicProjection",
    "TAuthalic2ConicProjection",
    "TAuthalic3ConicProjection",
    "TEquidistantConicProjection",
    "TEquidistant1ConicProjection",
    "TEquidistant2ConicProjection",
    "TEquidistant3ConicProjection",
    "TEquidistant4ConicProjection",
    "TEquidistant5ConicProjection",
    "TPerspectiveConicProjection",
    "TBonnPseudoconicProjection",
    "THeartPseudoconicProjection",
    "TLagrangePolyconicProjection",
    "TSimplePolyconicProjection",
    "TModifiedPolyconicProjection",
    "TAuthalicPolyconicProjection",
    "TOrthogonalPolyconicProjection",
    "TAzimuthalProjection",
    "TAzimuthal1Projection",
    "TPoleConformalAzimuthalProjection",
    "TOvalConformalAzimuthalProjection",
    "TEllipsoidConformalAzimuthalProjection",
    "TSphereConformalAzimuthalProjection",
    "TAuthalicAzimuthalProjection",
    "TAuthalic1AzimuthalProjection",
    "TGnomonicAzimuthalProjection",
    "TStereographicAzimuthalProjection",
    "TOrthographicAzimuthalProjection",
    "TLairAzimuthalProjection",
    "TVihelPseudoazimuthalProjection",
    "TGinzburgPseudoazimuthalProjection",
    "TGinzburg1PseudoazimuthalProjection",
    "TAnamorphousProjection",
};

// Tells the two plane transformations from the world projections by class name, without creating
// an instance.
bool IsMatrixClass(const TProjectionClass &projectionClass)
{
    return projectionClass.ClassName() == QStringLiteral("TAffineProjection") ||
           projectionClass.ClassName() == QStringLiteral("TRotateProjection");
}

QStringList RegisteredNames()
{
    QStringList names;
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses())
        names << projectionClass->ClassName();
    return names;
}

QStringList ExpectedNames()
{
    QStringList names;
    for (const char *name : RegistryOrder)
        names << QString::fromLatin1(name);
    return names;
}

} // namespace

TEST(ProjectionRegistry, StartUpRegistersTheClassesInTheirOrderAndFinalizationEmptiesIt)
{
    // Empties the registry first, so the names seen inside the block can only come from the
    // start-up below and not from an earlier registration.
    FinalizeProjectionUnit();
    {
        UnitStartup units;
        AddProjectionUnit(units);
        // Units run for as long as this object lives. The closing brace ends its scope and
        // finalizes them, which is what the check for an empty registry after the block relies on.
        UnitsRunning running(units);
        EXPECT_EQ(RegisteredNames(), ExpectedNames());
    }
    EXPECT_TRUE(RegisteredProjectionClasses().empty());
    // Puts the classes back for the tests that follow, and shows at the same time that a finalized
    // unit can be initialized again with the same order.
    InitializeProjectionUnit();
    EXPECT_EQ(RegisteredNames(), ExpectedNames());
}

TEST(ProjectionRegistry, EveryClassCreatesItselfAndNamesItsOwnClass)
{
    for (const TProjectionClass *projectionClass : RegisteredProjectionClasses()) {
        const std::unique_ptr<TProjection> projection = projectionClass->Create();
        // Compares addresses: the instance must report the very class object that created it. This
        // catches a class whose Create builds another type, or a derived type that still reports
        // its parent's class.
        EXPECT_EQ(&projection->ClassType(), projectionClass)
            << projectionClass->ClassName().toStdString();
    }
}

TEST(ProjectionRegistry, FindsAClassByItsExactNameOnly)
{
    // The exact name must lead to the same object that Class() returns. The lookups below differ
    // only in letter case or by a trailing space, and must give null instead of a near match.
    EXPECT_EQ(FindProjectionClass(QStringLiteral("TCassiniCylinderProjection")),
              &TCassiniCylinderProjection::Class());
    EXPECT_EQ(FindProjectionClass(QStringLiteral("TCASSINICYLINDERPROJECTION")), nullptr);
    EXPECT_EQ(FindProjectionClass(QStringLiteral("tcassinicylinderprojection")), nullptr);
    EXPECT_EQ(FindProjectionClass(QStringLiteral("TCassiniCylinderProjection ")), nullptr);
    EXPECT_EQ(FindProjectionClass(QString()), nullptr);
}

TEST(ProjectionRegistry, ASecondRegistrationKeepsTheFirstPlace)
{
    // Registers known classes again, first singly and then as a list in reverse order. Neither
    // call may add a duplicate or move a class, so the names stay as they were.
    RegisterProjectionClass(TCassiniCylinderProjection::Class());
    RegisterProjectionClasses(
        {&TTrapezoidPseudocylinderProjection::Class(), &TCassiniCylinderProjection::Class()});
    EXPECT_EQ(RegisteredNames(), ExpectedNames());
}

TEST(ProjectionRegistry, ClassMethodsOfTheBaseAndOfWorldProjections)
{
    // The base class is not in the registry, so it is reached through Class(). It shows what a
    // class gets when it overrides nothing: no description, image index -1 and no preview.
    const TProjectionClass &base = TProjection::Class();
    EXPECT_EQ(GetProjectionName(base), QStringLiteral("Проекция"));
    EXPECT_EQ(GetProjectionDescription(base), QString());
    EXPECT_EQ(GetProjectionImageIndex(base), -1);
    EXPECT_FALSE(base.HasPreview());
    EXPECT_FALSE(base.IsGeographic());
    EXPECT_EQ(base.GetKindCaption(), QString());
    // The base hands the given unit back unchanged; 7 is merely a number that shows this.
    EXPECT_EQ(base.GetOutputUnit(7), 7);

    for (const TProjectionClass *world : RegisteredProjectionClasses()) {
        SCOPED_TRACE(world->ClassName().toStdString());
        // The plane transformations answer differently and have a test of their own below.
        if (IsMatrixClass(*world))
            continue;
        EXPECT_TRUE(world->HasPreview());
        EXPECT_TRUE(world->IsGeographic());
        EXPECT_EQ(world->GetKindCaption(), QStringLiteral("проекция карты мира"));
        // Class and type captions are the same for each world projection in the registry, so a
        // class that gets a caption of its own will fail here and needs an exception.
        EXPECT_EQ(world->GetClassCaption(), QStringLiteral("нестандартная"));
        EXPECT_EQ(world->GetTypeCaption(), QStringLiteral("произвольная"));
        // World projections turn unit 1 into 4, unlike the base class, which would return 1.
        EXPECT_EQ(world->GetOutputUnit(1), 4);
        EXPECT_FALSE(GetProjectionName(*world).isEmpty());
        EXPECT_FALSE(GetProjectionDescription(*world).isEmpty());
        // Image indexes must fall within ten consecutive values, 1491 to 1500, both ends included.
        EXPECT_GE(GetProjectionImageIndex(*world), 1491);
        EXPECT_LE(GetProjectionImageIndex(*world), 1500);
    }
}

TEST(ProjectionRegistry, NamesComeFromTheClassInfo)
{
    const TProjectionClass *utm = FindProjectionClass(QStringLiteral("TUTMProjection"));
    // Stops the test on a failed lookup, because the lines below dereference the pointer.
    ASSERT_NE(utm, nullptr);
    EXPECT_EQ(GetProjectionName(*utm), QStringLiteral("UTM (Гаусса-Боага)"));
    EXPECT_EQ(GetProjectionImageIndex(*utm), 1497);
    const TProjectionClass *trapezoid =
        FindProjectionClass(QStringLiteral("TTrapezoidPseudocylinderProjection"));
    ASSERT_NE(trapezoid, nullptr);
    EXPECT_EQ(GetProjectionName(*trapezoid), QStringLiteral("Трапецивидная"));
    // Only the beginning is compared, so the rest of the description can change without touching
    // the test.
    EXPECT_TRUE(
        GetProjectionDescription(*trapezoid)
            .startsWith(QStringLiteral("Трапецивидная псевдоцилиндрическая проекция Мюфлинга.")));
}

TEST(ProjectionRegistry, ClassMethodsOfTheMatrixTransformations)
{
    for (const char *name : {"TAffineProjection", "TRotateProjection"}) {
        SCOPED_TRACE(name);
        const TProjectionClass *matrix = FindProjectionClass(QString::fromLatin1(name));
        // Found by name instead of through Class(), so the test also fails if one of the two is
        // not registered.
        ASSERT_NE(matrix, nullptr);
        EXPECT_TRUE(matrix->HasPreview());
        // A preview exists although the class is not geographic: the two answers are independent
        // of each other.
        EXPECT_FALSE(matrix->IsGeographic());
        EXPECT_EQ(matrix->GetKindCaption(), QStringLiteral("афинное преобразование"));
        EXPECT_EQ(matrix->GetClassCaption(), QStringLiteral("общая"));
        EXPECT_EQ(matrix->GetTypeCaption(), QStringLiteral("произвольная"));
        // Unit 4, the one world projections produce, becomes 0 here, so the given unit is not
        // passed through as in the base class.
        EXPECT_EQ(matrix->GetOutputUnit(4), 0);
        // The two transformations share one image, whose index is also the lowest one allowed for
        // world projections.
        EXPECT_EQ(GetProjectionImageIndex(*matrix), 1491);
    }
    const TProjectionClass *affine = FindProjectionClass(QStringLiteral("TAffineProjection"));
    EXPECT_EQ(GetProjectionName(*affine), QStringLiteral("Общее преобразование"));
    EXPECT_TRUE(GetProjectionDescription(*affine).startsWith(
        QStringLiteral("Общее афинное преобразование по матрице 3x3.")));
    const TProjectionClass *rotate = FindProjectionClass(QStringLiteral("TRotateProjection"));
    EXPECT_EQ(GetProjectionName(*rotate), QStringLiteral("Поворот и сдвиг"));
    // The rotation's description is compared in full, while for the affine transformation only the
    // first sentence is fixed.
    EXPECT_EQ(GetProjectionDescription(*rotate),
              QStringLiteral("Поворот и сдвиг системы координат."));
}
