#pragma once

#include <QByteArray>

#include <cstdint>

class TStream;

// Readers of the old binary form that check what they read against the bytes that remain:
// a count that is negative or cannot fit, or a length beyond the end, raises EReadError.
// A count of records that take at least minRecordSize bytes each.
std::int32_t ReadOldCount(TStream &stream, std::int32_t minRecordSize = 8);
// An int32 byte length, then that many bytes.
QByteArray ReadOldBlob(TStream &stream);
// Exactly size bytes.
QByteArray ReadOldBytes(TStream &stream, std::int32_t size);
