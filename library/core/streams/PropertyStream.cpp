/*
 * Supplies the parts of TPropertyStream that do not depend on the storage form: closing sections,
 * and storing geometry records as raw buffers through the virtual WriteBuffer and ReadBuffer.
 */
#include "library/core/streams/PropertyStream.h"

// The records are stored as their memory image, so a changed size would make stored data
// unreadable; the build stops instead.
static_assert(sizeof(TRect) == 16 && sizeof(TModelRect) == 32 && sizeof(TThreePoints) == 24 &&
              sizeof(TThreeModelPoints) == 48);

TPropertyStream::~TPropertyStream() = default;

QString TPropertyStream::GetName() const
{
    return name.isEmpty() ? QStringLiteral("PropertyStream") : name;
}

void TPropertyStream::CloseAllSections()
{
    // CloseSection answers false when no parent section is left, so the root is closed too before
    // the loop ends.
    while (CloseSection()) {
    }
}

void TPropertyStream::Complete()
{
    CloseAllSections();
}

namespace {

template <typename Record>
void ReadRecord(TPropertyStream &stream, const QString &name, Record &record)
{
    // A failed read overwrites preset fields with zeros, unlike ReadPropertyPoint, which keeps
    // them.
    if (!stream.ReadBuffer(name, &record, sizeof record))
        record = Record{};
}

} // namespace

void TPropertyStream::WriteRect(const QString &name, const TRect &rect)
{
    WriteBuffer(name, &rect, sizeof rect);
}

void TPropertyStream::ReadRect(const QString &name, TRect &rect)
{
    ReadRecord(*this, name, rect);
}

void TPropertyStream::WriteModelRect(const QString &name, const TModelRect &rect)
{
    WriteBuffer(name, &rect, sizeof rect);
}

void TPropertyStream::ReadModelRect(const QString &name, TModelRect &rect)
{
    ReadRecord(*this, name, rect);
}

void TPropertyStream::WriteThreePoints(const QString &name, const TThreePoints &points)
{
    WriteBuffer(name, &points, sizeof points);
}

void TPropertyStream::ReadThreePoints(const QString &name, TThreePoints &points)
{
    ReadRecord(*this, name, points);
}

void TPropertyStream::WriteThreeModelPoints(const QString &name, const TThreeModelPoints &points)
{
    WriteBuffer(name, &points, sizeof points);
}

void TPropertyStream::ReadThreeModelPoints(const QString &name, TThreeModelPoints &points)
{
    ReadRecord(*this, name, points);
}
