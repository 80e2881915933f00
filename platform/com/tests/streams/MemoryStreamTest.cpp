/*
 * Checks the stream that keeps its bytes in memory and its two wrappers: TStreamAdapter, which
 * serves it as an IStream, and TStreamDevice, which serves it as a QIODevice.
 */
#include "platform/com/streams/ComStream.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/com/streams/StreamDevice.h"
#include "platform/com/streams/StreamErrors.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>

TEST(MemoryStream, GrowsOnWritesAndFillsGapsWithZeros)
{
    TMemoryStream stream;
    stream.WriteBuffer("ab", 2);
    // Position 4 is past the 2 bytes written; the next write leaves zeros at 2 and 3 and makes 5
    // bytes.
    EXPECT_EQ(stream.Seek(4, TSeekOrigin::soBeginning), 4);
    stream.WriteBuffer("c", 1);
    EXPECT_EQ(stream.Bytes(), QByteArray("ab\0\0c", 5));
    // A seek to before the start is answered with -1 and throws nothing.
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::soBeginning), -1);
    stream.SetPosition(1);
    char bytes[8];
    EXPECT_EQ(stream.Read(bytes, 8), 4);
    EXPECT_THROW(stream.ReadBuffer(bytes, 1), EReadError);
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
    EXPECT_THROW(stream.SetSize(-1), EStreamError);
}

TEST(MemoryStream, AdaptersOwnTheirStreamOrNot)
{
    auto *owned = new TMemoryStream;
    IStream handle = TStreamAdapter(owned, TStreamOwnership::soOwned);
    IStream second = handle;
    handle.reset();
    second->WriteBuffer("x", 1); // still alive through the second handle

    TMemoryStream kept;
    // kept lives on the stack, so the adapter, gone after this statement, must not delete it.
    TStreamAdapter(&kept, TStreamOwnership::soReference)->WriteBuffer("y", 1);
    EXPECT_EQ(kept.Bytes(), "y");
}

TEST(MemoryStream, ADeviceViewStartsAtTheStreamsPosition)
{
    TMemoryStream stream(QByteArray("headerpayload"));
    stream.SetPosition(6);
    TStreamDevice device(stream, QIODevice::ReadOnly);
    // The device counts from stream position 6, so 13 bytes leave 7, and device position 3 is
    // stream byte 9, the "l" of "payload".
    EXPECT_EQ(device.size(), 7);
    EXPECT_EQ(device.readAll(), "payload");
    EXPECT_TRUE(device.seek(3));
    EXPECT_EQ(device.read(2), "lo");
}
