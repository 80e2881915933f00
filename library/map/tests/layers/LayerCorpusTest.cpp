/*
 * Loads stored layer streams from the fixtures folder into a TLayeredComposition and checks that
 * the result can be used. SetUp fills the registries of stream, folder and projection classes, and
 * TearDown empties them again because they outlive the fixture. Load is the single way in for both
 * tests: it wraps the bytes in a memory stream, lets the factory open a property stream over it
 * and hands that to LoadLayers.
 */
#include "library/core/streams/PropertyStreamFactories.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/projections/ProjectionRegistry.h"
#include "library/geometry/projections/matrix/RotateProjection.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayerClasses.h"
#include "library/map/layers/LayeredComposition.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Keep the closing slash, as file names are appended directly.
const QString corpusDir = QStringLiteral(FIXTURES_DIR "/corpus/layers/");

class LayerCorpusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPropertyStreamClass(TPropertyStreamXML::Class());
        RegisterFolderLayerClass();
        RegisterProjectionClass(TRotateProjection::Class());
    }
    void TearDown() override
    {
        UnregisterProjectionClasses();
        ClearLayerClasses();
        UnregisterPropertyStreamClasses();
    }
    static void Load(TLayeredComposition &composition, const QByteArray &bytes, int errorAction)
    {
        TMemoryStream memory(bytes);
        auto stream = CreatePropertyStreamFromStream(memory, "Layers", false);
        composition.LoadLayers(*stream, errorAction);
    }
};

// Every stored tree, sound or damaged, is read or refused with one of the system's errors, in
// both error modes; what is read is a usable tree.
TEST_F(LayerCorpusTest, EveryInputIsReadOrRefused)
{
    const QStringList files = QDir(corpusDir).entryList(QDir::Files);
    // Without this, a missing or empty folder would let the loop pass with nothing checked.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        QFile input(corpusDir + file);
        ASSERT_TRUE(input.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = input.readAll();
        for (int errorAction : {0, LayerErrorRaise}) {
            // A fresh composition for each mode, so nothing left by a refused load reaches the
            // next one.
            TLayeredComposition composition;
            try {
                Load(composition, bytes, errorAction);
            } catch (const Exception &) {
                // Only an Exception counts as a refusal; a throw of another type escapes and fails
                // the test.
                continue;
            }
            for (int n = 0; n < composition.OwnerCount(); ++n)
                ForEachLayer(composition.Root(n), [&](TCompositionLayer &layer) {
                    EXPECT_LE(layer.ClipRegion().SmoothMode(), 3) << file.toStdString();
                    // The results are dropped: these calls only have to finish on whatever was
                    // read, and being outside the try, a throw here fails the test.
                    layer.GetFlatExtent();
                    layer.GetActualProjection();
                });
        }
    }
}

TEST_F(LayerCorpusTest, TheSoundTreeComesBackWhole)
{
    QFile input(corpusDir + "valid-xml");
    ASSERT_TRUE(input.open(QIODevice::ReadOnly));
    TLayeredComposition composition;
    Load(composition, input.readAll(), LayerErrorRaise);
    // The cast is unchecked, so the fixture's first layer has to stay a folder.
    auto &outer = static_cast<TFolderLayer &>(*composition.Root(0).GetLayer(0));
    EXPECT_EQ(outer.ClipRegion().SmoothMode(), 3);
    EXPECT_EQ(outer.ClipRegion().Border().GetPartCount(), 1);
    TCompositionLayer &inner = *outer.GetLayer(0);
    EXPECT_EQ(inner.Caption, "Папка 1");
    ASSERT_NE(inner.GetActualProjection(), nullptr);
    EXPECT_DOUBLE_EQ(inner.Affine().Scale(), 2);
    EXPECT_TRUE(inner.IndividualGrid);
}

} // namespace
