/*
 * Exercises the choice of a storage form for a property stream, over files and over streams in
 * memory. A writer uses the form passed in or else the default one, while a reader lets the known
 * forms look at the data until one recognises it. The registry of forms is global, so tests that
 * register classes empty it again at their end, and the others rely on TPropertyStreamOld being
 * the default. Data that is refused has to stay byte for byte as it was.
 */
#include "library/core/streams/PropertyStreamFactories.h"

#include "library/core/streams/PropertyStreamBinary.h"
#include "library/core/streams/PropertyStreamOld.h"
#include "library/core/streams/PropertyStreamXml.h"
#include "platform/com/streams/FileStream.h"
#include "platform/com/streams/StreamErrors.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace {

// Turns a raised Exception into its message so that it can be compared as text; "(none)" means the
// action raised nothing. Exceptions of unrelated types pass through to the test.
QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return QStringLiteral("(none)");
}

// A failing ASSERT_TRUE returns from this helper only, so the calling test goes on. The file is
// closed on return, before the caller opens the path again.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(PropertyStreamFactories, AFileIsWrittenInCreateModeAndReadInAReadMode)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("doc.bin");
    WriteFile(path, "old content that is replaced");
    {
        // The scope destroys the writer before the same path is opened for reading.
        auto written = CreatePropertyStreamFromFile(path, FileMode::fmCreate, QString());
        written->WriteInteger("N", 5, 0);
        written->Complete();
    }
    const TPropertyStreamClass *formClass = nullptr;
    ASSERT_TRUE(FindPropertyStreamFileClass(path, QString(), formClass));
    EXPECT_EQ(formClass, &TPropertyStreamOld::Class());
    auto read = CreatePropertyStreamFromFile(
        path, FileMode::fmOpenRead | FileMode::fmShareDenyWrite, QString());
    EXPECT_EQ(read->ReadInteger("N", 0), 5);
    EXPECT_TRUE(CanReadFile(TPropertyStreamOld::Class(), path, QString()));
}

TEST(PropertyStreamFactories, ReadModesMustNotAskForWritingAndMustFindAForm)
{
    QTemporaryDir folder;
    const QString text = folder.filePath("text.txt");
    WriteFile(text, "just a text file, long enough to hold a header");
    const QString missing = folder.filePath("missing.bin");
    // The path does not exist, yet the error is about the mode, so the mode is checked before the
    // file is opened. With mode 0x0000 the same path raises EFOpenError below.
    EXPECT_EQ(ErrorOf([&] { CreatePropertyStreamFromFile(missing, 0x0002, QString()); }),
              QStringLiteral("Недопустимый режим работы с файлом"));
    EXPECT_EQ(ErrorOf([&] { CreatePropertyStreamFromFile(text, 0x0000, QString()); }),
              QStringLiteral("Файл имеет неверный формат"));
    EXPECT_THROW(CreatePropertyStreamFromFile(missing, 0x0000, QString()), EFOpenError);
    EXPECT_EQ(FileBytes(text), "just a text file, long enough to hold a header");
}

TEST(PropertyStreamFactories, AStreamNoFormRecognisesIsRefusedAndLeftAsItIs)
{
    const QByteArray foreign("not a property stream at all");
    TMemoryStream stream(foreign);
    for (bool copy : {false, true})
        EXPECT_EQ(ErrorOf([&] { CreatePropertyStreamFromStream(stream, QString(), copy); }),
                  QStringLiteral("Неизвестный формат данных в потоке"));
    EXPECT_EQ(stream.Bytes(), foreign);
}

TEST(PropertyStreamFactories, StreamsAreTakenFromTheirPositionOnEveryForm)
{
    RegisterPropertyStreamClass(TPropertyStreamOld::Class());
    RegisterPropertyStreamClass(TPropertyStreamBinary::Class());
    RegisterPropertyStreamClass(TPropertyStreamXML::Class());
    const QByteArray before("other data");
    for (const TPropertyStreamClass *form :
         {&TPropertyStreamOld::Class(), &TPropertyStreamBinary::Class(),
          &TPropertyStreamXML::Class()}) {
        SCOPED_TRACE(form->ClassName.toStdString());
        TMemoryStream stream(before);
        stream.SetPosition(before.size());
        {
            // The form is passed explicitly because the stream holds nothing after this position
            // from which it could be recognised.
            auto written = CreatePropertyStreamFromStream(stream, QString(), false, form);
            written->BeginSection("Part");
            written->WriteString("S", "text", QString());
            written->CloseSection();
            written->Complete();
        }
        EXPECT_TRUE(stream.Bytes().startsWith(before));
        const TPropertyStreamClass *found = nullptr;
        // From position 0 the stream begins with "other data", which no form accepts: the search
        // looks only at the current position and does not scan ahead.
        stream.SetPosition(0);
        EXPECT_FALSE(FindPropertyStreamClass(stream, QString(), found));
        stream.SetPosition(before.size());
        ASSERT_TRUE(FindPropertyStreamClass(stream, QString(), found));
        EXPECT_EQ(found, form);
        EXPECT_EQ(stream.Position(), before.size());
        for (bool copy : {false, true}) {
            // Reading moves the position, so each pass goes back to where the property data
            // begins.
            stream.SetPosition(before.size());
            auto read = CreatePropertyStreamFromStream(stream, QString(), copy);
            ASSERT_TRUE(read->OpenSection("Part"));
            EXPECT_EQ(read->ReadString("S", QString()), "text");
        }
    }
    UnregisterPropertyStreamClasses();
}

TEST(PropertyStreamFactories, EmptyAndNullStreamsAreWrittenOrRefused)
{
    TMemoryStream stream;
    {
        auto written = CreatePropertyStreamFromStream(stream, QString(), false);
        written->WriteString("S", "text", QString());
    }
    // 38 bytes are the header and the empty root. The element adds 3 for its kind, name length and
    // "S", 1 for the string length and 4 for "text", 46 in all, written without an explicit
    // Complete.
    EXPECT_EQ(stream.Size(), 38 + 3 + 1 + 4);
    EXPECT_EQ(CreatePropertyStreamFromIStream(nullptr, QString(), false), nullptr);

    // Starts as a non-null pointer so that the reset to nullptr by the failed detection can be
    // seen.
    const TPropertyStreamClass *formClass = &TPropertyStreamOld::Class();
    auto empty = std::make_shared<TMemoryStream>();
    EXPECT_FALSE(DetectPropertyStreamClass(empty, QString(), formClass));
    EXPECT_EQ(formClass, nullptr);
}

TEST(PropertyStreamFactories, RegistrationKeepsOrderWithoutRepetition)
{
    // Recognises nothing and has no creator, so it can only be passed over. It is static because
    // detection hands out addresses of registered classes.
    static const TPropertyStreamClass never{
        QStringLiteral("Never"), [](const IStream &, const QString &) { return false; }, nullptr};
    RegisterPropertyStreamClass(never);
    RegisterPropertyStreamClass(TPropertyStreamOld::Class());
    RegisterPropertyStreamClass(never);
    auto memory = std::make_shared<TMemoryStream>();
    CreatePropertyStreamFromIStream(memory, QString(), false).reset();
    const TPropertyStreamClass *formClass = nullptr;
    EXPECT_TRUE(DetectPropertyStreamClass(memory, QString(), formClass));
    EXPECT_EQ(formClass, &TPropertyStreamOld::Class());
    UnregisterPropertyStreamClasses();
    EXPECT_EQ(&GetDefaultPropertyStreamClass(), &TPropertyStreamOld::Class());
}
