#pragma once

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/PropertyStreamCache.h"
#include "platform/com/streams/ComStream.h"

#include <memory>
#include <optional>
#include <vector>

struct TPropertyStreamClass;

// The old storage form, the default for new data: a tree of directories in which every element
// carries its kind, name and value inline and every directory its element count and byte size.
// The data begin with the header GUID {7770C003-170B-11D7-A13A-0050BF5A903A} at offset 0, then
// the top directory (size, count) holding the one section "Root" that holds all user data.
//
// Opening a directory reads its element headers into an index and checks every size and count
// against the directory and the stream: corrupt or truncated data raise EPropertyStream
// "Неизвестный формат данных в потоке", an element of an unknown kind "Не реализовано для
// остальных типов". New elements go only into directories being written, at the end of the
// data.
class TPropertyStreamOld : public TPropertyStream
{
public:
    // On an empty stream: writes the header and stands in "Root" for writing. Otherwise reads
    // the data (Reset). A null stream ends with the silent abort.
    TPropertyStreamOld(const IStream &stream, const QString &name);
    ~TPropertyStreamOld() override;

    static const TPropertyStreamClass &Class();
    static bool CanRead(const IStream &stream, const QString &name);

    int GetCount() override { return current.count; }
    void Reset() override;
    void BeginSection(const QString &name) override;
    bool OpenSection(const QString &name) override;
    bool CloseSection() override;
    void Clear() override;

    void WriteInteger(const QString &name, std::int32_t value, std::int32_t def) override;
    std::int32_t ReadInteger(const QString &name, std::int32_t def) override;
    void WriteInt64(const QString &name, std::int64_t value, std::int64_t def) override;
    std::int64_t ReadInt64(const QString &name, std::int64_t def) override;
    void WriteBoolean(const QString &name, bool value, bool def) override;
    bool ReadBoolean(const QString &name, bool def) override;
    void WriteString(const QString &name, const QString &value, const QString &def) override;
    QString ReadString(const QString &name, const QString &def) override;
    void WriteWideString(const QString &name, const QString &value, const QString &def) override;
    QString ReadWideString(const QString &name, const QString &def) override;
    void WriteFloat(const QString &name, double value) override;
    double ReadFloat(const QString &name, double def) override;
    void WriteGraphic(const QString &name, const TGraphic *graphic) override;
    // The graphic loads from its element's bytes only.
    bool ReadGraphic(const QString &name, TGraphic *graphic) override;
    void WriteBuffer(const QString &name, const void *buffer, std::int32_t size) override;
    // False when the stored buffer is shorter than size; a longer one gives its first bytes.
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

    // In name order without regard to letter case, not in writing order.
    bool GetElementInfo(int index, std::uint8_t &kind, QString &name) override;
    std::int32_t GetValueSize(const QString &name) override;
    bool ValueExists(const QString &name) override;

private:
    // A directory or buffer that is open, with the bounds its content must keep.
    struct Container
    {
        std::int32_t count = 0;
        std::int64_t dirStart = 0; // the first element, or the first byte of a buffer
        std::int64_t limit = 0;    // the end of the content when read
        bool inDirectory = true;
        bool writing = false;
        std::unique_ptr<TPropertyStreamCache> cache;
    };

    void StartWriting();
    // An empty index for a directory being opened, taken from those of closed directories.
    std::unique_ptr<TPropertyStreamCache> NewCache();
    // Leaves the directory that is current and makes the innermost open one current.
    void PopContainer();
    // The kind of the named element, the stream standing at its payload; or nothing, the stream
    // standing at the end of the directory's content.
    std::optional<std::uint8_t> Locate(const QString &name);
    // Whether a new element of this name may be written: false (or a raise in a developer
    // session) when the name is present.
    bool MayWrite(const QString &name);
    // The element's kind and name, followed by the first bytes of its payload when given.
    void WriteHeader(const QString &name, std::uint8_t kind, const void *payload = nullptr,
                     std::int64_t size = 0);
    void WriteElement(const QString &name, std::uint8_t kind, const void *payload,
                      std::int64_t size);
    void NoteExtent();
    void ScanDirectory();
    void ReadPayload(void *buffer, std::int64_t size);
    template <typename T> T ReadPayloadValue();

    IStream stream;
    Container current;
    std::vector<Container> stack;
    // The indexes of closed directories, kept for reuse so that opening a directory does not
    // allocate them again.
    std::vector<std::unique_ptr<TPropertyStreamCache>> spareCaches;
};
