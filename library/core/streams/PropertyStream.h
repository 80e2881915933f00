#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "platform/base/Exception.h"
#include "platform/base/Types.h"
#include "platform/com/Guid.h"

#include <QString>
#include <cstdint>

class TGraphic;

// Errors of property streams: unreadable data, a name written twice (in a developer session),
// a file mode that asks for writing where only reading is allowed.
ROAD_DECLARE_EXCEPTION(EPropertyStream, Exception);

// The kind of an element of a section, as the stored forms keep it and GetElementInfo reports.
enum TPropertyKind : std::uint8_t {
    pkSection = 3,
    pkBuffer = 4,
    pkInteger = 5,
    pkFloat = 6,
    pkString = 7,
    pkGraphic = 8,
    pkBoolean = 9,
    pkFloatDef = 10,
    pkInt64 = 11,
    pkLongString = 13,
    pkGUID = 14,
    pkPointXY = 15,
    pkPointXYZ = 16,
    pkPointXYZM = 17,
    pkIdPointXY = 18,
    pkIdPointXYZ = 19,
    pkIdPointXYZM = 20,
    pkPoint = 21,
    pkWideString = 22,
    pkAny = 255,
};

// The general persistence model: a tree of named sections holding named values. A writer
// leaves out a value equal to its default; a reader gives the default for a missing name or
// a value of another kind. Each storage form is a class derived from this one; the factories
// (PropertyStreamFactories.h) choose the form.
//
// Completing a written stream can fail (the last sizes are written then): code that writes a
// file calls Complete, which raises; the destructor completes too but cannot report.
class TPropertyStream
{
public:
    explicit TPropertyStream(const QString &name) : name(name) {}
    virtual ~TPropertyStream();
    TPropertyStream(const TPropertyStream &) = delete;
    TPropertyStream &operator=(const TPropertyStream &) = delete;

    // The name given at creation, or "PropertyStream" when it is empty.
    QString GetName() const;

    virtual int GetCount() = 0;
    virtual void Reset() = 0;
    virtual void BeginSection(const QString &name) = 0;
    virtual bool OpenSection(const QString &name) = 0;
    virtual bool CloseSection() = 0;
    virtual void Clear() = 0;

    virtual void WriteInteger(const QString &name, std::int32_t value, std::int32_t def) = 0;
    virtual std::int32_t ReadInteger(const QString &name, std::int32_t def) = 0;
    virtual void WriteInt64(const QString &name, std::int64_t value, std::int64_t def) = 0;
    virtual std::int64_t ReadInt64(const QString &name, std::int64_t def) = 0;
    virtual void WriteBoolean(const QString &name, bool value, bool def) = 0;
    virtual bool ReadBoolean(const QString &name, bool def) = 0;
    virtual void WriteString(const QString &name, const QString &value, const QString &def) = 0;
    virtual QString ReadString(const QString &name, const QString &def) = 0;
    virtual void WriteWideString(const QString &name, const QString &value, const QString &def) = 0;
    virtual QString ReadWideString(const QString &name, const QString &def) = 0;
    virtual void WriteFloat(const QString &name, double value) = 0;
    virtual double ReadFloat(const QString &name, double def) = 0;
    virtual void WriteGraphic(const QString &name, const TGraphic *graphic) = 0;
    virtual bool ReadGraphic(const QString &name, TGraphic *graphic) = 0;
    virtual void WriteBuffer(const QString &name, const void *buffer, std::int32_t size) = 0;
    virtual bool ReadBuffer(const QString &name, void *buffer, std::int32_t size) = 0;
    virtual void WriteGUID(const QString &name, const TGUID &guid) = 0;
    virtual bool ReadGUID(const QString &name, TGUID &guid) = 0;
    virtual void WritePointXY(const QString &name, double x, double y) = 0;
    virtual bool ReadPointXY(const QString &name, double &x, double &y) = 0;
    virtual void WritePointXYZ(const QString &name, double x, double y, double z) = 0;
    virtual bool ReadPointXYZ(const QString &name, double &x, double &y, double &z) = 0;
    virtual void WritePointXYZM(const QString &name, double x, double y, double z, double m) = 0;
    virtual bool ReadPointXYZM(const QString &name, double &x, double &y, double &z,
                               double &m) = 0;
    virtual void WriteIdPointXY(const QString &name, std::int32_t id, double x, double y) = 0;
    virtual bool ReadIdPointXY(const QString &name, std::int32_t &id, double &x, double &y) = 0;
    virtual void WriteIdPointXYZ(const QString &name, std::int32_t id, double x, double y,
                                 double z) = 0;
    virtual bool ReadIdPointXYZ(const QString &name, std::int32_t &id, double &x, double &y,
                                double &z) = 0;
    virtual void WriteIdPointXYZM(const QString &name, std::int32_t id, double x, double y,
                                  double z, double m) = 0;
    virtual bool ReadIdPointXYZM(const QString &name, std::int32_t &id, double &x, double &y,
                                 double &z, double &m) = 0;
    virtual void WriteFloatDef(const QString &name, double value, double def) = 0;
    virtual double ReadFloatDef(const QString &name, double def) = 0;
    virtual void WritePoint(const QString &name, std::int32_t x, std::int32_t y) = 0;
    virtual bool ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y) = 0;

    // Records kept as buffers of their fields, little-endian (16, 32, 24 and 48 bytes); a
    // reader that finds none sets every field to 0.
    virtual void WriteRect(const QString &name, const TRect &rect);
    virtual void ReadRect(const QString &name, TRect &rect);
    virtual void WriteModelRect(const QString &name, const TModelRect &rect);
    virtual void ReadModelRect(const QString &name, TModelRect &rect);
    virtual void WriteThreePoints(const QString &name, const TThreePoints &points);
    virtual void ReadThreePoints(const QString &name, TThreePoints &points);
    virtual void WriteThreeModelPoints(const QString &name, const TThreeModelPoints &points);
    virtual void ReadThreeModelPoints(const QString &name, TThreeModelPoints &points);

    // The kind and name of the index-th element of the current section; false, with an empty
    // name, when index is out of range.
    virtual bool GetElementInfo(int index, std::uint8_t &kind, QString &name) = 0;
    virtual std::int32_t GetValueSize(const QString &name) = 0;
    virtual bool ValueExists(const QString &name) = 0;

    void CloseAllSections();
    // Completes what was written (closes every section); raises on failure.
    virtual void Complete();

private:
    QString name;
};
