/*
 * Copies whole BLOBs between the server and a byte array, one segment at a time. Both directions
 * open the BLOB in the context's transaction, move the segments and close it explicitly, so that
 * an error on closing is raised. When a check throws earlier, the guard object's destructor
 * cancels the BLOB instead.
 */
#include "platform/data/firebird/FirebirdBlob.h"

#include "platform/data/firebird/FirebirdStatus.h"

#include <algorithm>

namespace {

// Closes a BLOB left open by an error.
class BlobHandle
{
public:
    ~BlobHandle()
    {
        // A successful close sets the handle back to zero, so cancelling happens only after a
        // failure.
        if (handle) {
            FirebirdStatus status;
            isc_cancel_blob(status.Vector(), &handle);
        }
    }
    isc_blob_handle *Get() { return &handle; }

    void Close()
    {
        FirebirdStatus status;
        isc_close_blob(status.Vector(), &handle);
        status.Check(QStringLiteral("Ошибка закрытия поля BLOB"));
    }

private:
    isc_blob_handle handle = 0;
};

// Must stay within an unsigned short, the type of the API's segment lengths.
constexpr int segmentSize = 32768;

} // namespace

QByteArray ReadFirebirdBlob(const FirebirdContext &context, ISC_QUAD id)
{
    const QString failure = QStringLiteral("Ошибка чтения поля BLOB");
    BlobHandle blob;
    FirebirdStatus status;
    isc_open_blob2(status.Vector(), context.Database, context.Transaction, blob.Get(), &id, 0, nullptr);
    status.Check(failure);
    QByteArray bytes;
    char segment[segmentSize];
    for (;;) {
        unsigned short length = 0;
        const ISC_STATUS code = isc_get_segment(status.Vector(), blob.Get(), &length, sizeof segment, segment);
        if (code == isc_segstr_eof)
            break;
        // isc_segment means that the stored segment is longer than the buffer; the part received
        // is kept and the next call delivers more.
        if (code != 0 && code != isc_segment)
            status.Check(failure);
        bytes.append(segment, length);
    }
    blob.Close();
    return bytes;
}

ISC_QUAD WriteFirebirdBlob(const FirebirdContext &context, const QByteArray &bytes)
{
    const QString failure = QStringLiteral("Ошибка записи поля BLOB");
    BlobHandle blob;
    ISC_QUAD id{};
    FirebirdStatus status;
    isc_create_blob2(status.Vector(), context.Database, context.Transaction, blob.Get(), &id, 0, nullptr);
    status.Check(failure);
    // 70000 bytes go as segments of 32768, 32768 and 4464; an empty array writes none and still
    // gives an id.
    for (qsizetype offset = 0; offset < bytes.size(); offset += segmentSize) {
        const auto length = static_cast<unsigned short>(std::min<qsizetype>(segmentSize, bytes.size() - offset));
        isc_put_segment(status.Vector(), blob.Get(), length, bytes.constData() + offset);
        status.Check(failure);
    }
    blob.Close();
    return id;
}
