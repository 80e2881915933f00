/*
 * Pins down the byte format of the saved toolbar configuration across its versions. The tests
 * compose streams field by field with StreamBytes, load them into TDocToolbars and check both the
 * values and the position where reading stopped. Saving is compared byte for byte with version 10,
 * and the last tests cover a newer version, a block embedded in a larger document and a stream
 * that ends early.
 */
#include "library/toolbars/config/DocToolbars.h"
#include "library/toolbars/tests/config/StreamBytes.h"

#include "library/core/streams/StreamHelpers.h"
#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace {
TUserToolbar &User(TDocToolbars &toolbars, int index)
{
    // The cast to a reference throws std::bad_cast for a toolbar of the other kind, so these
    // helpers check the record's type as well.
    return dynamic_cast<TUserToolbar &>(toolbars.GetToolbar(index));
}

TFixedToolbar &Fixed(TDocToolbars &toolbars, int index)
{
    return dynamic_cast<TFixedToolbar &>(toolbars.GetToolbar(index));
}

// A negative expectedEnd means that the whole array must be consumed. Checking the position
// catches a field read too many or too few even where the values look right.
void Load(TDocToolbars &toolbars, const QByteArray &bytes, std::int64_t expectedEnd = -1)
{
    TMemoryStream memory(bytes);
    toolbars.LoadFromStream(memory);
    EXPECT_EQ(memory.Position(), expectedEnd < 0 ? bytes.size() : expectedEnd);
}
}

TEST(ConfigurationStream, Version1HasNoHostHeightAndPlacesOnlyFixedToolbars)
{
    // After the version and the count come two records. Tag 0 is a fixed toolbar with name,
    // visibility and position; tag 1 is a user toolbar with id 4 and one item of kind, name, hint,
    // a text that is read and dropped, and image.
    const QByteArray bytes = StreamBytes()
                                 .Int(1).Int(2)
                                 .Int(0).Text("Main").Bool(false).Int(5).Int(6)
                                 .Int(1).Int(4).Int(1)
                                 .Byte(0).Text("acOpen").Text("Открыть").Text("dropped").Int(7)
                                 .Bytes();
    TDocToolbars toolbars;
    // Version 1 carries no host height, so this value must survive the load.
    toolbars.HostHeight = 33;
    Load(toolbars, bytes);
    ASSERT_EQ(toolbars.GetCount(), 2);
    EXPECT_EQ(Fixed(toolbars, 0).Name, QStringLiteral("Main"));
    EXPECT_FALSE(Fixed(toolbars, 0).Visible);
    EXPECT_EQ(Fixed(toolbars, 0).Position, QPoint(5, 6));
    const TUserToolbar &user = User(toolbars, 1);
    EXPECT_EQ(user.Id, 4);
    EXPECT_TRUE(user.Visible);
    ASSERT_EQ(user.GetItemCount(), 1);
    EXPECT_EQ(user.GetItem(0).Name, QStringLiteral("acOpen"));
    EXPECT_EQ(user.GetItem(0).Hint, QStringLiteral("Открыть"));
    EXPECT_TRUE(user.GetItem(0).Caption.isEmpty());
    EXPECT_EQ(user.GetItem(0).ImageIndex, 7);
    EXPECT_EQ(toolbars.HostHeight, 33);
}

TEST(ConfigurationStream, Version4KeepsPlacesInsideFixedRecordsOnly)
{
    // The fixed records carry visibility, x, y, width and floating: the first is visible at 1, 2
    // with width 90 and floats. The user record between them has just its tag, id 9 and an item
    // count of 0, so reading a place there would eat into "Second". The closing 41 is the host
    // height.
    const QByteArray bytes = StreamBytes()
                                 .Int(4).Int(3)
                                 .Int(0).Text("ContainerDrawItemsToolbar").Bool(true).Int(1).Int(2).Int(90).Bool(true)
                                 .Int(2).Int(9).Int(0)
                                 .Int(0).Text("Second").Bool(false).Int(3).Int(4).Int(0).Bool(false)
                                 .Int(41)
                                 .Bytes();
    TDocToolbars toolbars;
    Load(toolbars, bytes);
    ASSERT_EQ(toolbars.GetCount(), 3);
    EXPECT_EQ(Fixed(toolbars, 0).Width, 90);
    EXPECT_TRUE(Fixed(toolbars, 0).Floating);
    // A tag other than 0 is a user toolbar; its record ends after its items.
    EXPECT_EQ(User(toolbars, 1).Id, 9);
    EXPECT_EQ(User(toolbars, 1).Position, QPoint());
    EXPECT_EQ(Fixed(toolbars, 2).Name, QStringLiteral("Second"));
    EXPECT_EQ(toolbars.HostHeight, 41);
}

TEST(ConfigurationStream, Versions6To9AddCaptionsModesAndCheckFlags)
{
    struct Case
    {
        std::int32_t Version;
        QByteArray Bytes;
        const char *ItemCaption;
        std::uint8_t CaptionsMode;
        bool Check;
    };
    // Builds the same toolbar as a given version stores it. From 7 on there is a captions mode
    // byte and an item caption, up to 7 an extra text that the reader drops, and from 9 on the
    // check and grouped flags. Version 7 thus has both the caption and the dropped text.
    const auto user = [](std::int32_t version) {
        StreamBytes bytes;
        bytes.Int(version).Int(1).Int(1).Int(2).Text("Мои");
        if (version >= 7)
            bytes.Byte(2);
        bytes.Int(1).Byte(2).Text("Module1.Sub1");
        if (version >= 7)
            bytes.Text("&Пуск");
        bytes.Text("Подсказка");
        if (version <= 7)
            bytes.Text("dropped");
        bytes.Int(12);
        if (version >= 9)
            bytes.Bool(true).Bool(true);
        bytes.Place(false, 10, 20, 0, false).Int(50);
        return bytes.Bytes();
    };
    // Fields that a version lacks must come out as defaults: version 6 gives an empty caption and
    // mode 0, and versions 6 and 7 give false flags.
    const Case cases[] = {{6, user(6), "", 0, false}, {7, user(7), "&Пуск", 2, false}, {9, user(9), "&Пуск", 2, true}};
    for (const Case &c : cases) {
        TDocToolbars toolbars;
        Load(toolbars, c.Bytes);
        ASSERT_EQ(toolbars.GetCount(), 1) << c.Version;
        const TUserToolbar &toolbar = User(toolbars, 0);
        EXPECT_EQ(toolbar.Caption, QStringLiteral("Мои")) << c.Version;
        EXPECT_EQ(toolbar.CaptionsMode, c.CaptionsMode) << c.Version;
        EXPECT_EQ(toolbar.Position, QPoint(10, 20)) << c.Version;
        EXPECT_FALSE(toolbar.Visible) << c.Version;
        const TUserItem &item = toolbar.GetItem(0);
        EXPECT_EQ(item.Caption, QString::fromUtf8(c.ItemCaption)) << c.Version;
        EXPECT_EQ(item.Hint, QStringLiteral("Подсказка")) << c.Version;
        EXPECT_EQ(item.ImageIndex, 12) << c.Version;
        EXPECT_EQ(item.Check, c.Check) << c.Version;
        EXPECT_EQ(item.Grouped, c.Check) << c.Version;
        EXPECT_EQ(toolbars.HostHeight, 50) << c.Version;
    }
}

TEST(ConfigurationStream, Version10RoundTripsByteForByte)
{
    // A user toolbar with two items comes before a fixed one, so the order of kinds must survive
    // too. The second item has empty texts and image -1, which have to be written back unchanged.
    const QByteArray bytes = StreamBytes()
                                 .Int(10).Int(2)
                                 .Int(1).Int(3).Text("Roads").Text("Дороги").Byte(1).Int(2)
                                 .Byte(0).Text("acSave").Text("Сохранить").Text("Сохранить документ").Int(5).Bool(true).Bool(false)
                                 .Byte(4).Text("").Text("").Text("").Int(-1).Bool(false).Bool(false)
                                 .Place(true, 100, 0, 0, true)
                                 .Int(0).Text("Main").Place(false, 0, 26, 0, false)
                                 .Int(52)
                                 .Bytes();
    TDocToolbars toolbars;
    Load(toolbars, bytes);
    TMemoryStream written;
    toolbars.SaveToStream(written, false, false);
    // Comparing hex text makes a mismatch readable in the test's output.
    EXPECT_EQ(written.Bytes().toHex(), bytes.toHex());
}

TEST(ConfigurationStream, FixedOnlyWritesNoUserBytes)
{
    TDocToolbars toolbars;
    toolbars.AddUserToolbar().AddItem(-1, ikSeparator, -1, {}, {}, {});
    toolbars.AddFixedToolbar().Name = QStringLiteral("Main");
    toolbars.HostHeight = 7;
    TMemoryStream written;
    // The last argument asks for fixed toolbars alone. The user toolbar added first leaves no
    // trace, and the stored count is 1, not 2, so it counts the records written.
    toolbars.SaveToStream(written, false, true);
    EXPECT_EQ(written.Bytes().toHex(),
              StreamBytes().Int(10).Int(1).Int(0).Text("Main").Place(true, 0, 0, 0, false).Int(7).Bytes().toHex());
}

TEST(ConfigurationStream, ANewerVersionIsRefused)
{
    TDocToolbars toolbars;
    // This toolbar is there to be lost: the final check expects a count of 0, so a refused load
    // still empties the earlier configuration.
    toolbars.AddUserToolbar();
    TMemoryStream memory(StreamBytes().Int(11).Int(0).Int(0).Bytes());
    try {
        toolbars.LoadFromStream(memory);
        // Reached when nothing was thrown; without it an accepted version 11 would go unnoticed in
        // the try block.
        FAIL() << "version 11 was read";
    } catch (const EVersionMismatch &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Необходимо обновить версию программы, т.к. произошла ошибка "
                                                  "версии при считывании [панель инструментов]"));
    }
    EXPECT_EQ(toolbars.GetCount(), 0);
}

TEST(ConfigurationStream, ABlockInsideADocumentIsSkippedExactly)
{
    QByteArray document = StreamBytes().Int(10).Int(1).Int(0).Text("Main").Place(true, 1, 2, 0, false).Int(30).Bytes();
    // The size is taken before the tail is appended, so it marks the end of the block. Loading
    // must stop exactly there and leave the tail to the document's own reader.
    const std::int64_t blockEnd = document.size();
    document.append("rest of the document");
    TDocToolbars toolbars;
    Load(toolbars, document, blockEnd);
}

TEST(ConfigurationStream, AStreamEndingEarlyKeepsWhatWasRead)
{
    // The count promises two toolbars but the bytes end after the first record, so reading the
    // second one raises EReadError. The toolbar already read stays, which makes the count 1 and
    // not 0.
    const QByteArray bytes = StreamBytes().Int(10).Int(2).Int(0).Text("Main").Place(true, 1, 2, 0, false).Bytes();
    TDocToolbars toolbars;
    TMemoryStream memory(bytes);
    EXPECT_THROW(toolbars.LoadFromStream(memory), EReadError);
    EXPECT_EQ(toolbars.GetCount(), 1);
}
