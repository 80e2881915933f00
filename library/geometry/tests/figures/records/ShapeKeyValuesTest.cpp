/*
 * Checks that shapes survive being written to a property stream and read back. StoredShape owns
 * the memory and the writing stream; a test saves into it, calls Reopen and loads from the
 * returned reader. SampleShape supplies a filled shape of a given kind and StaleShape the same one
 * moved away, so values the loader fails to overwrite show up in a byte comparison. The remaining
 * tests write keys by hand to cover missing sections, missing points, mismatched types and huge
 * counts.
 */
#include "library/geometry/figures/records/ShapeKeyValues.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/MemoryStream.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/records/PointComparison.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>

namespace {

constexpr std::uint8_t AllCodes[] = {1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28};

// A property stream written in memory in one form (the old one unless named), then read back
// from its bytes.
struct StoredShape
{
    explicit StoredShape(const TPropertyStreamClass &form = TPropertyStreamOld::Class())
        : form(form), stream(form.CreateOnStream(memory, QString()))
    {
    }

    // Ends the writing: the stream is completed before its bytes are taken, then released, so
    // nothing can be written through it afterwards. The reader gets a memory stream of its own,
    // built from those bytes.
    std::unique_ptr<TPropertyStream> Reopen()
    {
        stream->Complete();
        stream.reset();
        return form.CreateOnStream(std::make_shared<TMemoryStream>(memory->Bytes()), QString());
    }

    const TPropertyStreamClass &form;
    // Has to stay declared before the stream, because members are initialised in declaration order
    // and the constructor creates the stream on this memory.
    std::shared_ptr<TMemoryStream> memory = std::make_shared<TMemoryStream>();
    std::unique_ptr<TPropertyStream> stream;
};

// Two parts (or points) with distinct coordinates, measures and heights.
std::unique_ptr<TShapeFigure> SampleShape(std::uint8_t Code)
{
    auto shape = CreateShapeByType(Code);
    // The casts go from the richest kind to the plainest, so a shape with heights or measures is
    // not caught by a branch that sets fewer values. The plain multipart also gets an empty third
    // part.
    if (auto *z = dynamic_cast<TShapePointZ *>(shape.get()))
        z->SetPointZM(ModelPoint(1, 2), 3, 4);
    else if (auto *m = dynamic_cast<TShapePointM *>(shape.get()))
        m->SetPointAndM(ModelPoint(1, 2), 4);
    else if (auto *p = dynamic_cast<TShapePoint *>(shape.get()))
        p->SetPoint(ModelPoint(1, 2));
    else if (auto *mz = dynamic_cast<TShapeMultipartZ *>(shape.get()))
        mz->SetPartsMZ({{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}, {0, 0}}}, {{9, 10}, {11, 12, 13}},
                       {{14, 15}, {16, 17, 18}});
    else if (auto *mm = dynamic_cast<TShapeMultipartM *>(shape.get()))
        mm->SetPartsM({{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}, {0, 0}}}, {{14, 15}, {16, 17, 18}});
    else if (auto *part = dynamic_cast<TShapeMultipart *>(shape.get()))
        part->SetParts({{{1, 2}, {3, 4}}, {{5, 6}, {7, 8}, {0, 0}}, {}});
    else if (auto *points = dynamic_cast<TShapeMultipoint *>(shape.get())) {
        const TModelPoint values[] = {{1, 2}, {3, 4}, {0, 0}};
        // Takes the number of points, 3, while the two value setters below are given the last
        // index, 2.
        points->SetPoints(values, 3);
        if (auto *pm = dynamic_cast<TShapeMultipointM *>(points))
            pm->SetMsFromArray({5, 6, 7}, 2);
        if (auto *pz = dynamic_cast<TShapeMultipointZ *>(points))
            pz->SetZsFromArray({8, 9, 10}, 2);
    }
    return shape;
}

// A shape of the kind holding other coordinates everywhere, so that stale values show.
std::unique_ptr<TShapeFigure> StaleShape(std::uint8_t Code)
{
    auto shape = SampleShape(Code);
    // Moves even the vertex at (0, 0) to (100, 100), so a loader that left a zero coordinate unset
    // would be noticed.
    shape->Offset(100, 100);
    return shape;
}

} // namespace

// Covers three stream forms, twelve kinds and both layouts, 72 round trips in all. The section
// flag has to be the same for saving and loading, since it decides where the keys are looked for.
TEST(ShapeKeyValues, EveryKindRoundTripsInEveryFormWithAndWithoutItsSection)
{
    for (const TPropertyStreamClass *form : {&TPropertyStreamOld::Class(),
                                             &TPropertyStreamBinary::Class(),
                                             &TPropertyStreamXML::Class()})
    for (std::uint8_t code : AllCodes)
        for (bool own : {false, true}) {
            SCOPED_TRACE(testing::Message() << form->ClassName.toStdString() << " " << int(code)
                                            << (own ? " in section" : ""));
            auto source = SampleShape(code);
            StoredShape stored(*form);
            SaveShapeToPropertyStream(*stored.stream, *source, true, own);
            auto reopened = stored.Reopen();
            auto target = StaleShape(code);
            LoadShapeFromPropertyStreamChecked(*reopened, *target, true, own);
            EXPECT_EQ(StreamBytes(*target), StreamBytes(*source));
        }
}

TEST(ShapeKeyValues, StoredLayoutNamesPartsAndPoints)
{
    auto shape = SampleShape(25);
    StoredShape stored;
    SaveShapeToPropertyStream(*stored.stream, *shape, false, true);
    auto s = stored.Reopen();
    // The type was not asked for when saving, so the key is absent; the kind shows only in the
    // section name.
    EXPECT_FALSE(s->ValueExists("ShapeType"));
    ASSERT_TRUE(s->OpenSection("PolygonM"));
    EXPECT_EQ(s->ReadInteger("PartNumber", 0), 2);
    // Parts and points are numbered from zero, so this is the second part, with three points, and
    // Points_2 is its last.
    ASSERT_TRUE(s->OpenSection("Part_1"));
    EXPECT_EQ(s->ReadInteger("PointNumber", 0), 3);
    // Starting at 1 shows that the read overwrites all four. The height comes back as 0 because
    // this kind stores none, and 18 is the last measure of the sample.
    double x = 1, y = 1, z = 1, m = 1;
    EXPECT_TRUE(s->ReadPointXYZM("Points_2", x, y, z, m));
    EXPECT_EQ(std::make_tuple(x, y, z, m), std::make_tuple(0.0, 0.0, 0.0, 18.0));
}

TEST(ShapeKeyValues, MissingSectionsEmptyTheShape)
{
    auto source = SampleShape(15);
    StoredShape stored;
    // Saved without a section but loaded below with one, so the section is not found. That empties
    // the filled target instead of raising an error.
    SaveShapeToPropertyStream(*stored.stream, *source, false, false);
    auto reopened = stored.Reopen();
    auto target = SampleShape(15);
    LoadShapeFromPropertyStream(*reopened, *target, true);
    EXPECT_EQ(dynamic_cast<TShapeMultipart &>(*target).GetPartCount(), 0);

    auto points = SampleShape(8);
    reopened->Reset();
    LoadShapeFromPropertyStream(*reopened, *points, true);
    EXPECT_EQ(points->GetPointCount(), 0);
}

TEST(ShapeKeyValues, PointsTheStreamDoesNotHoldAreResetToZero)
{
    StoredShape stored;
    TPropertyStream &s = *stored.stream;
    // Declares two points but stores only the one with index 1. Point 0 must become (0, 0) rather
    // than keep its old (1, 1), and the third old point must go.
    s.WriteInteger("PartNumber", 1, 0);
    s.BeginSection("Part_0");
    s.WriteInteger("PointNumber", 2, 0);
    s.WritePointXY("Points_1", 7, 8);
    s.CloseSection();
    auto reopened = stored.Reopen();
    TShapePolyline shape(nullptr);
    shape.SetParts({{{1, 1}, {2, 2}, {3, 3}}});
    LoadShapeFromPropertyStream(*reopened, shape, false);
    EXPECT_THAT(shape.GetPartPoints(0), testing::ElementsAre(ModelPoint(0, 0), ModelPoint(7, 8)));

    // The same stream holds no point value at all, so the point returns to the state a newly
    // created one has.
    auto point = StaleShape(11);
    LoadShapeFromPropertyStream(*reopened, *point, false);
    EXPECT_EQ(StreamBytes(*point), StreamBytes(*CreateShapeByType(11)));
}

TEST(ShapeKeyValues, CheckedLoaderComparesTheStoredTypeOnlyWhenAsked)
{
    auto source = SampleShape(1);
    StoredShape stored;
    SaveShapeToPropertyStream(*stored.stream, *source, true, false);
    auto reopened = stored.Reopen();
    auto other = StaleShape(21);
    // Kept to prove that the refused load did not touch the target.
    const QByteArray before = StreamBytes(*other);
    EXPECT_EQ(MessageOf([&] { LoadShapeFromPropertyStreamChecked(*reopened, *other, true, false); }),
              "Несовместимые типы шейп-фигур");
    EXPECT_EQ(StreamBytes(*other), before);
    auto point = StaleShape(1);
    // With the type check switched off the stored point still loads normally.
    LoadShapeFromPropertyStreamChecked(*reopened, *point, false, false);
    EXPECT_EQ(dynamic_cast<TShapePoint &>(*point).Point(), ModelPoint(1, 2));
}

TEST(ShapeKeyValues, HostileCountsAreRefused)
{
    for (const char *count : {"PartNumber", "PointNumber"}) {
        StoredShape stored;
        stored.stream->WriteInteger(count, 0x7fffffff, 0);
        auto reopened = stored.Reopen();
        // Each count is read by another kind: the part count by a polyline, the point count by a
        // multipoint. Wrapping in QByteArray compares the text rather than the pointers.
        auto shape = SampleShape(QByteArray(count) == "PartNumber" ? 3 : 8);
        EXPECT_EQ(MessageOf([&] { LoadShapeFromPropertyStream(*reopened, *shape, false); }),
                  "Неизвестный формат данных в потоке");
    }
    // Points a form left out stand at (0, 0), up to a million of them in a shape.
    for (int parts : {2, 3}) {
        StoredShape stored;
        stored.stream->WriteInteger("PartNumber", parts, 0);
        for (int part = 0; part < parts; ++part) {
            stored.stream->BeginSection(QStringLiteral("Part_%1").arg(part));
            // Two parts give 800000 points, under the limit, and three give 1200000, over it. The
            // parts are equally large, so the limit applies to the sum and not to a single part.
            stored.stream->WriteInteger("PointNumber", 400000, 0);
            stored.stream->CloseSection();
        }
        auto reopened = stored.Reopen();
        TShapePolyline shape(nullptr);
        const QString outcome =
            MessageOf([&] { LoadShapeFromPropertyStream(*reopened, shape, false); });
        if (parts == 2) {
            EXPECT_EQ(outcome, QString());
            EXPECT_EQ(shape.GetPartPointCount(1), 400000);
            EXPECT_EQ(shape.GetPoint(1, 399999), ModelPoint(0, 0));
        } else {
            EXPECT_EQ(outcome, "Неизвестный формат данных в потоке");
        }
    }
}
