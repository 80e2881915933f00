#include "bench/Ntv2GridFile.h"

#include "library/geometry/projections/anamorphic/AnamorphousProjection.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr double ArcSecondsPerDegree = 3600;

// NTv2 headers are 16-byte records, an 8-character key padded with blanks and an 8-byte value.
// Numbers are written in the machine's byte order: a reader tells the order from the first
// record's value, 11.
class Ntv2Records
{
public:
    void Text(const char *key, const char *value)
    {
        Padded(key);
        Padded(value);
    }
    void Integer(const char *key, std::int32_t value)
    {
        Padded(key);
        Raw(value);
        Raw(std::int32_t(0));
    }
    void Real(const char *key, double value)
    {
        Padded(key);
        Raw(value);
    }
    // One node: latitude shift, longitude shift and their accuracies (unknown here).
    void Node(double latitudeShift, double longitudeShift)
    {
        for (const float value : {float(latitudeShift), float(longitudeShift), 0.0f, 0.0f})
            Raw(value);
    }
    const QByteArray &Bytes() const { return bytes; }

private:
    QByteArray bytes;

    void Padded(const char *text)
    {
        char field[8];
        std::memset(field, ' ', sizeof field);
        std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
        bytes.append(field, sizeof field);
    }
    template <class T>
    void Raw(T value)
    {
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    }
};

void WriteOverview(Ntv2Records &records)
{
    records.Integer("NUM_OREC", 11);
    records.Integer("NUM_SREC", 11);
    records.Integer("NUM_FILE", 1);
    records.Text("GS_TYPE", "SECONDS");
    records.Text("VERSION", "NTv2.0");
    records.Text("SYSTEM_F", "BENCH");
    records.Text("SYSTEM_T", "BENCH");
    // The ellipsoids play no part in a horizontal shift.
    records.Real("MAJOR_F", 6378137);
    records.Real("MINOR_F", 6356752.314);
    records.Real("MAJOR_T", 6378137);
    records.Real("MINOR_T", 6356752.314);
}

void WriteSubgridHeader(Ntv2Records &records, const TAnamorphousProjection &grid)
{
    const TModelRect &area = grid.Area;
    records.Text("SUB_NAME", "BENCH");
    records.Text("PARENT", "NONE");
    records.Text("CREATED", "");
    records.Text("UPDATED", "");
    records.Real("S_LAT", area.Bottom * ArcSecondsPerDegree);
    records.Real("N_LAT", area.Top * ArcSecondsPerDegree);
    records.Real("E_LONG", -area.Right * ArcSecondsPerDegree);
    records.Real("W_LONG", -area.Left * ArcSecondsPerDegree);
    records.Real("LAT_INC", (area.Top - area.Bottom) / grid.CountY() * ArcSecondsPerDegree);
    records.Real("LONG_INC", (area.Right - area.Left) / grid.CountX() * ArcSecondsPerDegree);
    records.Integer("GS_COUNT", (grid.CountX() + 1) * (grid.CountY() + 1));
}

// Rows run from south to north, and each row from east to west.
void WriteNodes(Ntv2Records &records, const TAnamorphousProjection &grid)
{
    for (int row = 0; row <= grid.CountY(); ++row)
        for (int column = grid.CountX(); column >= 0; --column) {
            const TModelPoint vector = grid.GetVector(column, row);
            records.Node(vector.Y * ArcSecondsPerDegree, -vector.X * ArcSecondsPerDegree);
        }
}

} // namespace

bool WriteNtv2Grid(const TAnamorphousProjection &grid, const QString &path)
{
    Ntv2Records records;
    WriteOverview(records);
    WriteSubgridHeader(records, grid);
    WriteNodes(records, grid);
    records.Real("END", 0);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(records.Bytes()) == records.Bytes().size();
}
