#pragma once

#include "library/core/streams/PropertyStream.h"
#include "library/core/streams/XmlElementTable.h"
#include "platform/com/streams/ComStream.h"

#include <QHash>
#include <memory>
#include <optional>
#include <vector>

struct TPropertyStreamClass;

// The readable storage form: an XML document (UTF-8, indented) whose root element is named
// after the stream (GetName) and carries "Version"="1.0" and "Vendor"="Corvanith"; every
// section and value is a child element named after it, values in attributes as text. A name
// that begins with a digit is stored with the prefix "A" (1st as A1st) and found the same
// way; a name that is no XML name otherwise raises EPropertyStream.
//
// The document lives in memory as a table of its elements: loaded at creation, saved by Complete (and by the destructor,
// which cannot report a failure) when something was written, over the stream from where it
// started, cutting any longer old content.
class TPropertyStreamXML : public TPropertyStream
{
public:
    // Reads the document at the stream's position when it loads and has the root element of
    // this name; otherwise starts a new document (the stream is untouched until saved). A
    // null stream raises "Поток не должен быть пустым".
    TPropertyStreamXML(const IStream &stream, const QString &name);
    ~TPropertyStreamXML() override;

    static const TPropertyStreamClass &Class();
    // Whether the stream from its position holds a document with the root element of this
    // name (no document type declaration, no deeper nesting than stored objects have); the
    // position is kept.
    static bool CanRead(const IStream &stream, const QString &name);

    int GetCount() override;
    // Back to the root element; ends with the silent abort when the document has none.
    void Reset() override;
    void BeginSection(const QString &name) override;
    bool OpenSection(const QString &name) override;
    // At the root, moves to the document level and answers true; there, answers false.
    bool CloseSection() override;
    // Not supported: raises EPropertyStream.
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
    // An element without "Value" reads as the empty string.
    QString ReadWideString(const QString &name, const QString &def) override;
    // Up to 15 significant digits where they give the number back exactly, else the shortest
    // text that does; NaN and infinities read back as the default.
    void WriteFloat(const QString &name, double value) override;
    double ReadFloat(const QString &name, double def) override;
    // Nothing for a null or empty graphic.
    void WriteGraphic(const QString &name, const TGraphic *graphic) override;
    bool ReadGraphic(const QString &name, TGraphic *graphic) override;
    // Up to 16 bytes as hexadecimal "Data"; more as "Size" and compressed "Data".
    void WriteBuffer(const QString &name, const void *buffer, std::int32_t size) override;
    bool ReadBuffer(const QString &name, void *buffer, std::int32_t size) override;
    void WriteGUID(const QString &name, const TGUID &guid) override;
    bool ReadGUID(const QString &name, TGUID &guid) override;
    // Points: nothing when every value is 0, else only the values that are not 0. The readers
    // set every output to 0 first.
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
    // Compared exactly; NaN is never written.
    void WriteFloatDef(const QString &name, double value, double def) override;
    double ReadFloatDef(const QString &name, double def) override;
    void WritePoint(const QString &name, std::int32_t x, std::int32_t y) override;
    bool ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y) override;

    // Rectangles and three-point values: nothing when every coordinate is 0, "Empty"="True"
    // for the empty value, else the coordinates that are not 0.
    void WriteRect(const QString &name, const TRect &rect) override;
    void ReadRect(const QString &name, TRect &rect) override;
    void WriteModelRect(const QString &name, const TModelRect &rect) override;
    void ReadModelRect(const QString &name, TModelRect &rect) override;
    void WriteThreePoints(const QString &name, const TThreePoints &points) override;
    void ReadThreePoints(const QString &name, TThreePoints &points) override;
    void WriteThreeModelPoints(const QString &name, const TThreeModelPoints &points) override;
    void ReadThreeModelPoints(const QString &name, TThreeModelPoints &points) override;

    // In document order, with the stored names; the kind is always pkAny.
    bool GetElementInfo(int index, std::uint8_t &kind, QString &name) override;
    std::int32_t GetValueSize(const QString &name) override;
    bool ValueExists(const QString &name) override;

    // Closes every section and saves the document when something was written; raises when
    // saving fails.
    void Complete() override;

private:
    // The child elements of the current node, in order and by stored name (the first of a name).
    class Index
    {
    public:
        Index(const TXmlElementTable &table, int parent);
        void Add(const TXmlElementTable &table, int element);
        int Find(const TXmlElementTable &table, const QString &name) const;
        const std::vector<int> &Children() const { return children; }

    private:
        std::vector<int> children;
        // Built once there are more children than a look along them would want.
        QHash<QString, int> byName;
    };

    void StartWriting();
    bool FindRoot();
    Index &CurrentIndex();
    // Appends a child element named by the naming rule to the current element.
    int AddElement(const QString &name);
    // The child of that name, or TXmlElementTable::None; ends with the silent abort without a
    // current node.
    int FindElement(const QString &name);
    // Adds an element with the one attribute "Value".
    void AddValue(const QString &name, const QString &value);
    // The "Value" text of the named element, or null when there is no such element or it has
    // no "Value".
    std::optional<QStringView> FindValue(const QString &name);
    void Enter(int element);
    // The three-point values of either kind; empty tells the empty value.
    template <typename Points> void WriteThree(const QString &name, const Points &p, bool empty);
    template <typename Points>
    void ReadThree(const QString &name, Points &points, const Points &empty);
    void Save();

    TXmlElementTable document;
    IStream stream;
    std::int64_t startPosition = 0;
    // An element, the document node (after closing the root) or None (after leaving that).
    int current = TXmlElementTable::None;
    std::optional<Index> index;
    std::vector<std::optional<Index>> indexStack;
    bool written = false;
};
