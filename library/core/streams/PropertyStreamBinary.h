#pragma once

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamTable.h"
#include "platform/com/streams/ComStream.h"

#include <memory>
#include <optional>
#include <vector>

struct TPropertyStreamClass;

// The compact storage form: the signature "PrpStrmCorvanith", a packed version 0, then the
// root section. A section is its Integer length L, L bytes of data area (the contents of its
// child sections, buffers and images, in writing order) and its element table
// (PropertyStreamTable.h), which lists the names once, sorted, with one record per element.
//
// A reader loads the open section's table and answers every lookup from memory; corrupt or
// truncated data raise EPropertyStream "Неизвестный формат данных в потоке". A writer keeps the
// tables of the open sections in memory and appends contents at the end of the data; a section's
// table goes out when the section closes. What was written reads back from the same object;
// writing goes on at the end of the data after a closed section was read back.
class TPropertyStreamBinary : public TPropertyStream
{
public:
    // With the signature at the stream's position: reads (Reset). Otherwise writes the
    // signature there and starts writing. A null stream raises "Поток не должен быть пустым".
    TPropertyStreamBinary(const IStream &stream, const QString &name);
    ~TPropertyStreamBinary() override;

    static const TPropertyStreamClass &Class();
    // Whether the 16 bytes at the stream's position are the signature; the position is kept.
    static bool CanRead(const IStream &stream, const QString &name);

    int GetCount() override;
    void Reset() override;
    // Only in a section being written; a name the section holds raises "Элемент с указанным
    // именем уже существует".
    void BeginSection(const QString &name) override;
    bool OpenSection(const QString &name) override;
    bool CloseSection() override;
    void Clear() override;

    // Writers raise "Недопустимый режим работы с PropertyStream" in a section that is read.
    void WriteInteger(const QString &name, std::int32_t value, std::int32_t def) override;
    // Also from 64-bit integers (the low 32 bits) and from floats rounded half to even.
    std::int32_t ReadInteger(const QString &name, std::int32_t def) override;
    void WriteInt64(const QString &name, std::int64_t value, std::int64_t def) override;
    // Also from 32-bit integers (taken as unsigned) and from rounded floats.
    std::int64_t ReadInt64(const QString &name, std::int64_t def) override;
    void WriteBoolean(const QString &name, bool value, bool def) override;
    bool ReadBoolean(const QString &name, bool def) override;
    // ANSI strings and UTF-16 strings are separate kinds: neither reads the other.
    void WriteString(const QString &name, const QString &value, const QString &def) override;
    QString ReadString(const QString &name, const QString &def) override;
    void WriteWideString(const QString &name, const QString &value, const QString &def) override;
    QString ReadWideString(const QString &name, const QString &def) override;
    void WriteFloat(const QString &name, double value) override;
    // Also from either integer kind.
    double ReadFloat(const QString &name, double def) override;
    void WriteGraphic(const QString &name, const TGraphic *graphic) override;
    bool ReadGraphic(const QString &name, TGraphic *graphic) override;
    // A size below 1 writes nothing.
    void WriteBuffer(const QString &name, const void *buffer, std::int32_t size) override;
    // Only a buffer of exactly size bytes reads.
    bool ReadBuffer(const QString &name, void *buffer, std::int32_t size) override;
    void WriteGUID(const QString &name, const TGUID &guid) override;
    bool ReadGUID(const QString &name, TGUID &guid) override;
    void WritePointXY(const QString &name, double x, double y) override;
    bool ReadPointXY(const QString &name, double &x, double &y) override;
    void WritePointXYZ(const QString &name, double x, double y, double z) override;
    bool ReadPointXYZ(const QString &name, double &x, double &y, double &z) override;
    void WritePointXYZM(const QString &name, double x, double y, double z, double m) override;
    bool ReadPointXYZM(const QString &name, double &x, double &y, double &z, double &m) override;
    void WriteIdPointXY(const QString &name, std::int32_t id, double x, double y) override;
    bool ReadIdPointXY(const QString &name, std::int32_t &id, double &x, double &y) override;
    void WriteIdPointXYZ(const QString &name, std::int32_t id, double x, double y,
                         double z) override;
    bool ReadIdPointXYZ(const QString &name, std::int32_t &id, double &x, double &y,
                        double &z) override;
    void WriteIdPointXYZM(const QString &name, std::int32_t id, double x, double y, double z,
                          double m) override;
    bool ReadIdPointXYZM(const QString &name, std::int32_t &id, double &x, double &y, double &z,
                         double &m) override;
    void WriteFloatDef(const QString &name, double value, double def) override;
    double ReadFloatDef(const QString &name, double def) override;
    void WritePoint(const QString &name, std::int32_t x, std::int32_t y) override;
    bool ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y) override;

    // In ascending name order (ordinal, letter case significant).
    bool GetElementInfo(int index, std::uint8_t &kind, QString &name) override;
    // 0 while the current section is written.
    std::int32_t GetValueSize(const QString &name) override;
    bool ValueExists(const QString &name) override;

private:
    // An open section: its table and where its length field lies.
    struct Level
    {
        std::unique_ptr<TPropertyStreamTable> table;
        std::int64_t sectionStart = 0;
        std::int64_t areaEnd = 0; // the end of the data area of a section being read
    };

    void StartWriting();
    // Reads the section whose length field is at start, no further than limit, and enters it.
    void EnterSection(std::int64_t start, std::int64_t limit);
    // The end of the current section's data area: the end of the data while it is written.
    std::int64_t AreaEnd();
    TPropertyStreamTable &WritingTable();
    void AddValue(const QString &name, std::uint8_t kind, QByteArrayView payload);
    // Appends bytes at the end of the data after recording them as a buffer or an image.
    void AddContent(const QString &name, std::uint8_t kind, const QByteArray &extra,
                    const QByteArray &content);
    // The named record of the current section when it is of kind (any kind for pkAny).
    std::optional<TPropertyStreamTable::Record> Find(const QString &name, std::uint8_t kind);
    template <typename T> std::optional<T> Fixed(const QString &name, std::uint8_t kind);

    IStream stream;
    std::int64_t rootStart = 0;
    Level current;
    std::vector<Level> stack;
};
