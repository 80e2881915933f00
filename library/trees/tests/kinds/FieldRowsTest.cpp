/*
 * Checks how picture, memo and byte rows take their content from a data field. Each test puts a
 * value into a TField, passes the field to a method of TRootProperties that adds a row, and reads
 * the content back from that row. Both the field's type and the form of its value matter. Content
 * that is null or unusable leaves the row empty instead of preventing it.
 */
#include "library/trees/kinds/FieldContents.h"
#include "library/trees/kinds/MultirowKinds.h"
#include "library/trees/kinds/TextKinds.h"
#include "library/trees/properties/Properties.h"
#include "platform/data/fields/Field.h"

#include <QDir>
#include <QFile>

#include <memory>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives empty bytes, not a failure at this point.
QByteArray CorpusFile(const QString &name)
{
    QFile file(QStringLiteral(FIXTURES_DIR "/corpus/picture-fields/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A field with a value; fields are objects owned by their dataset, so the test holds it.
std::unique_ptr<TField> BlobField(TFieldType type, const QVariant &value)
{
    auto field = std::make_unique<TField>("F", type, 0);
    field->SetValue(value);
    return field;
}

// Every stored picture of the corpus but the valid one adds the row without a picture; none
// may crash or leave a row out.
TEST(FieldRows, PictureBlobsOfTheCorpusGiveAPictureOnlyWhenWhole)
{
    const QDir corpus(QStringLiteral(FIXTURES_DIR "/corpus/picture-fields"));
    const QStringList files = corpus.entryList(QDir::Files);
    // An empty or missing folder would otherwise let the loop pass without checking anything.
    ASSERT_GE(files.size(), 10);
    for (const QString &name : files) {
        TRootProperties root;
        const auto field = BlobField(ftGraphic, CorpusFile(name));
        TPropertyPicture *row = root.AddPictureField("p", *field, 4, {1});
        ASSERT_NE(row, nullptr) << name.toStdString();
        if (name == "valid-2x2.bin")
            EXPECT_EQ(row->Picture().size(), QSize(2, 2));
        else
            EXPECT_TRUE(row->Picture().isNull()) << name.toStdString();
    }
}

TEST(FieldRows, APictureIsReadOnlyFromABlobField)
{
    TRootProperties root;
    TField text("F", ftString, 20);
    // Latin-1 maps each byte to one character, so the string carries the whole picture and only
    // the field's type speaks against it.
    text.SetValue(QString::fromLatin1(CorpusFile("valid-2x2.bin")));
    EXPECT_TRUE(root.AddPictureField("p", text, 4, {1})->Picture().isNull());
}

TEST(FieldRows, MemoFieldsGiveTheirTextAnEightBitMemoAsWindows1251)
{
    TRootProperties root;
    const QByteArray cyrillic("\xCF\xF0\xE8\xE2\xE5\xF2", 6);
    // The temporary field lives until the end of the full statement, so the value is read within
    // it. Each of the six bytes decodes to one letter.
    EXPECT_EQ(root.AddMemoField("m", *BlobField(ftMemo, cyrillic), 3, {1})->Value(), QStringLiteral("Привет"));
    // A value that is already a QString is taken without decoding.
    EXPECT_EQ(root.AddMemoField("w", *BlobField(ftMemo, QStringLiteral("Текст")), 3, {2})->Value(),
              QStringLiteral("Текст"));
    TField name("N", ftString, 20);
    name.SetValue(QStringLiteral("дорога"));
    EXPECT_EQ(root.AddMemoField("s", name, 3, {3})->Value(), QStringLiteral("дорога"));
    EXPECT_EQ(root.AddMemoField("n", *BlobField(ftMemo, QVariant()), 3, {4})->Value(), QString());
}

TEST(FieldRows, ByteRowsTakeBlobBytesOrTheUtf16UnitsOfTheText)
{
    TRootProperties root;
    // The length is given because the first byte is zero and would end a C string at once.
    const QByteArray blob("\x00\x01\xFF", 3);
    EXPECT_EQ(root.AddBinaryField("b", *BlobField(ftBlob, blob), 3, {1})->Data(),
              (std::vector<std::uint8_t>{0x00, 0x01, 0xFF}));
    TField text("T", ftString, 20);
    text.SetValue(QStringLiteral("AЖ"));
    // Each unit is stored low byte first: "A" is U+0041, giving 41 00, and "Ж" is U+0416, giving
    // 16 04.
    EXPECT_EQ(root.AddBinaryField("t", text, 3, {2})->Data(), (std::vector<std::uint8_t>{0x41, 0x00, 0x16, 0x04}));
    EXPECT_TRUE(root.AddBinaryField("n", *BlobField(ftBlob, QVariant()), 3, {3})->Data().empty());
}

} // namespace
