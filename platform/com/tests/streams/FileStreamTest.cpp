/*
 * Checks file streams with Delphi-style open modes: who may share a file, what a create does to
 * old content, and how reads, seeks and dates behave. Sharing is tried both between two streams of
 * one process and against a second process, since locks can behave differently in the two cases.
 * TryOpen turns the outcome of an open into a value to compare, and HelperProcess holds a file
 * open from a forked child. Each test works in its own temporary folder.
 */
#include "platform/com/streams/FileStream.h"

#include "platform/com/streams/StreamErrors.h"
#include "platform/testing/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace {

// The file is closed on return, so the bytes are written out before a stream opens the path.
// ASSERT_TRUE leaves only this helper; the calling test goes on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that can't be opened gives "(missing)", which keeps it apart from an empty one.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Whether opening the file with the mode succeeds, or fails with a sharing violation.
enum class OpenResult { Opened, SharingViolation, OtherFailure };

// The stream is gone on return, so a successful try does not stand in the way of the next open.
OpenResult TryOpen(const QString &path, std::uint16_t mode)
{
    try {
        TFileStream stream(path, mode);
        return OpenResult::Opened;
    } catch (const EFileStreamError &error) {
        return error.SharingViolation() ? OpenResult::SharingViolation : OpenResult::OtherFailure;
    }
}

// Another process that holds the file open with a mode until it is released.
class HelperProcess
{
public:
    // The child opens the file, sends 'o' or 'f' through the ready pipe, and then waits on the
    // release pipe with its stream still open. The parent blocks until that letter arrives, so the
    // file is already held, or refused, when the constructor ends.
    HelperProcess(const QString &path, std::uint16_t mode)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        child = fork();
        if (child == 0) {
            // The child has to drop its copy of the write end release[1]. Otherwise its own read
            // would never see the end of the pipe, and the parent would wait for it forever.
            close(ready[0]);
            close(release[1]);
            char answer = 'f';
            try {
                TFileStream stream(path, mode);
                answer = 'o';
                (void)!write(ready[1], &answer, 1);
                char ignored;
                (void)!read(release[0], &ignored, 1);
            } catch (...) {
                (void)!write(ready[1], &answer, 1);
            }
            // _exit leaves without running the exit handlers and flushing the output buffers that
            // the child got from the test program through fork.
            _exit(0);
        }
        // With its own write end closed, the parent reads 0 bytes if the child dies without an
        // answer, and does not hang.
        close(ready[1]);
        close(release[0]);
        char answer = 0;
        EXPECT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        opened = answer == 'o';
    }
    ~HelperProcess()
    {
        // Closing the last write end ends the child's read, so the child closes its stream and
        // exits. waitpid then makes sure that the file is free before the destructor returns.
        close(release[1]);
        int status = 0;
        waitpid(child, &status, 0);
    }

    bool opened = false;

private:
    pid_t child = -1;
    int release[2] = {-1, -1};
};

using namespace FileMode;

} // namespace

TEST(FileStream, AnotherProcessDenyingWritesLeavesOnlyReadersIn)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.dat");
    WriteFile(path, "data");
    HelperProcess helper(path, fmOpenRead | fmShareDenyWrite);
    ASSERT_TRUE(helper.opened);
    // The opens up to the create are refused because they want to write, although the first two
    // deny nothing themselves.
    EXPECT_EQ(TryOpen(path, fmOpenReadWrite | fmShareDenyNone), OpenResult::SharingViolation);
    EXPECT_EQ(TryOpen(path, fmOpenWrite | fmShareDenyNone), OpenResult::SharingViolation);
    EXPECT_EQ(TryOpen(path, fmCreate), OpenResult::SharingViolation);
    EXPECT_EQ(TryOpen(path, fmOpenRead | fmShareDenyNone), OpenResult::Opened);
    EXPECT_EQ(TryOpen(path, fmOpenRead | fmShareDenyWrite), OpenResult::Opened);
}

TEST(FileStream, TheConflictTableHoldsBetweenOpens)
{
    struct Case
    {
        std::uint16_t first;
        std::uint16_t second;
        bool allowed;
    };
    // The first open is still held when the second is tried. Both sides count: the second must not
    // ask for what the first denies, nor deny what the first already does. So a reader that denies
    // writes is refused after a read-write open, even one that denies nothing. fmCreate is refused
    // even beside a reader that denies nothing.
    const Case cases[] = {
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyWrite, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenRead | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyWrite, fmOpenReadWrite | fmShareDenyNone, false},
        {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyWrite, true},
        {fmOpenReadWrite | fmShareDenyNone, fmOpenRead | fmShareDenyWrite, false},
        {fmOpenRead | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyRead, fmOpenRead | fmShareDenyNone, false},
        {fmOpenWrite | fmShareDenyRead, fmOpenWrite | fmShareDenyNone, true},
        {fmOpenRead | fmShareDenyNone, fmCreate, false},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath("table.dat");
    WriteFile(path, "data");
    for (const Case &c : cases) {
        // The stream closes at the end of each turn, so one case does not affect the next.
        TFileStream first(path, c.first);
        EXPECT_EQ(TryOpen(path, c.second),
                  c.allowed ? OpenResult::Opened : OpenResult::SharingViolation)
            << std::hex << c.first << " then " << c.second;
    }
    EXPECT_EQ(FileBytes(path), "data") << "a refused create empties nothing";
}

TEST(FileStream, AMissingFileIsAnOpenErrorThatIsNoSharingViolation)
{
    QTemporaryDir folder;
    EXPECT_EQ(TryOpen(folder.filePath("missing"), fmOpenRead), OpenResult::OtherFailure);
    try {
        // The parent folder is missing too, so even a create has no place for the file.
        TFileStream(folder.filePath("no/such/folder"), fmCreate);
        ADD_FAILURE();
    } catch (const EFCreateError &error) {
        EXPECT_EQ(error.SystemError(), ENOENT);
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Невозможно создать файл")));
    }
}

TEST(FileStream, CreateOrTruncateEmptiesAFileThatThePlainCreateRefuses)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("kept.dat");
    WriteFile(path, "old data");
    {
        // The reader denies nothing, so fmCreate is refused but a read-write open is let in, and
        // the file is emptied through that. Without the emptying, "new" would overwrite just the
        // first 3 of the 8 old bytes.
        TFileStream reader(path, fmOpenRead | fmShareDenyNone);
        auto stream = TFileStream::CreateOrTruncate(path, fmCreate);
        EXPECT_EQ(stream->Size(), 0);
        stream->WriteBuffer("new", 3);
    }
    EXPECT_EQ(FileBytes(path), "new");

    // Neither the create nor the read-write open is allowed: the open's error comes through.
    TFileStream denier(path, fmOpenRead | fmShareDenyWrite);
    try {
        TFileStream::CreateOrTruncate(path, fmCreate);
        ADD_FAILURE();
    } catch (const EFOpenError &error) {
        EXPECT_TRUE(error.SharingViolation());
    }
    EXPECT_EQ(FileBytes(path), "new");

    // A new file, and modes other than create, are opened as they are.
    const QString fresh = folder.filePath("fresh.dat");
    EXPECT_EQ(TFileStream::CreateOrTruncate(fresh, fmCreate)->Size(), 0);
    EXPECT_THROW(TFileStream::CreateOrTruncate(folder.filePath("none"), fmOpenRead), EFOpenError);
}

TEST(FileStream, ReadsWritesSeeksAndTellsItsDate)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("rw.dat");
    TFileStream stream(path, fmCreate);
    stream.WriteBuffer("abcdef", 6);
    // Two before the end of 6 bytes is 4. Read may give less than it was asked for, here 2 of 4,
    // while ReadBuffer throws when it can't fill the whole count.
    EXPECT_EQ(stream.Seek(-2, TSeekOrigin::soEnd), 4);
    char bytes[4] = {};
    EXPECT_EQ(stream.Read(bytes, 4), 2);
    EXPECT_THROW(stream.ReadBuffer(bytes, 1), EReadError);
    // The position stood at 6, which the cut puts past the end, so it has to come back to 3.
    stream.SetSize(3);
    EXPECT_EQ(stream.Position(), 3);

    // 2021-03-04 05:06:07 UTC: the DOS form keeps even seconds.
    utimbuf times{1614834367, 1614834367};
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &times), 0);
    // DOS time counts in steps of two seconds, so 7 seconds become 3 steps, which read back as 6.
    EXPECT_DOUBLE_EQ(stream.GetFileDate(), EncodeDate(2021, 3, 4) + EncodeTime(5, 6, 6, 0));
    utimbuf old{315532799, 315532799}; // 1979-12-31: before the DOS form
    ASSERT_EQ(utime(QFile::encodeName(path).constData(), &old), 0);
    // DOS dates start with 1980, one second after this stamp, so the answer is 0 and not a wrong
    // date.
    EXPECT_EQ(stream.GetFileDate(), 0);
}
