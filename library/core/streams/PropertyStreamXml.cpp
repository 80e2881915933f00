/*
 * Keeps properties as an XML document in memory: a section is an element with children, a value is
 * an element with its content in attributes. The constructor loads the whole document or starts a
 * new one, and the stream is written only by Save, which Complete calls after something was added.
 * Writers go through AddElement and readers through FindElement, both working on the current
 * section; Enter and CloseSection move it and keep the child indexes of the outer sections on a
 * stack. Values equal to their default, and points or rectangles of zeros, are left out, so
 * readers must supply the same default.
 */
#include "library/core/streams/PropertyStreamXml.h"

#include "library/core/streams/PropertyStreamClasses.h"
#include "library/core/streams/XmlDocumentWriter.h"
#include "library/core/streams/XmlName.h"
#include "library/core/streams/XmlValueTexts.h"
#include "library/core/texts/CompressedText.h"
#include "platform/com/streams/MemoryStream.h"
#include "platform/ui/graphics/Graphic.h"

#include <QXmlStreamReader>
#include <cmath>

namespace {

// Deeper than any stored object nests its sections; deeper documents are not this form.
constexpr int MaxDepth = 1000;
// zlib never expands data more than this, so a larger "Size" cannot be what "Data" holds.
constexpr qsizetype MaxInflation = 1032;

[[noreturn]] void RaiseWrongMode()
{
    throw EPropertyStream(QStringLiteral("Недопустимый режим работы с PropertyStream"));
}

// CanRead needs the root's name before there is an object to ask for it, and an XML element cannot
// be nameless.
QString RootNameOf(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("PropertyStream") : name;
}

// The stored name: a name that begins with a decimal digit gets the prefix "A".
QString StoredName(const QString &name)
{
    // An XML name cannot begin with a digit, so "3D" is stored as "A3D". Adding and finding both
    // apply this, while GetElementInfo gives the stored name.
    if (!name.isEmpty() && name[0] >= u'0' && name[0] <= u'9')
        return QLatin1Char('A') + name;
    return name;
}

// Everything from the stream's position to its end.
QByteArray RemainingBytes(TStream &stream)
{
    const std::int64_t count = stream.Size() - stream.Position();
    // A position beyond the end counts as no data. The array is then cut to what was really read,
    // so a short or failed read leaves no uninitialized bytes in it.
    QByteArray bytes(std::max<std::int64_t>(count, 0), Qt::Uninitialized);
    bytes.truncate(qsizetype(std::max<std::int64_t>(stream.Read(bytes.data(), bytes.size()), 0)));
    return bytes;
}

bool LoadDocument(TStream &stream, TXmlElementTable &document)
{
    const QByteArray bytes = RemainingBytes(stream);
    return !bytes.isEmpty() && document.Load(bytes, MaxDepth);
}

// Gives the first match among the top elements, comparing names with regard to letter case.
int TopElement(const TXmlElementTable &document, const QString &name)
{
    for (int element = document.FirstChildElement(TXmlElementTable::Document);
         element != TXmlElementTable::None; element = document.NextSiblingElement(element))
        if (document.Name(element) == name)
            return element;
    return TXmlElementTable::None;
}

QString IntegerText(std::int64_t value)
{
    return QString::number(value);
}

const QString ValueAttribute = QStringLiteral("Value");
const QString SizeAttribute = QStringLiteral("Size");
const QString DataAttribute = QStringLiteral("Data");
const QString EmptyAttribute = QStringLiteral("Empty");

// An attribute of an element and its number.
template <typename T> struct Named
{
    // Only a reference: the names built in a SetNonZero call live until that call ends, so a Named
    // must not be kept.
    const QString &attribute;
    T value;
};

// Sets each attribute whose value is not 0.
template <typename T>
void SetNonZero(TXmlElementTable &document, int element, std::initializer_list<Named<T>> values)
{
    // A reader starts from zeros and leaves them where an attribute is missing, so nothing is
    // lost: X 5 and Y 0 store only X. A NaN differs from 0 and is written.
    for (const auto &[attribute, value] : values)
        if (value != 0) {
            if constexpr (std::is_floating_point_v<T>)
                document.SetAttribute(element, attribute, FloatToXmlText(value));
            else
                document.SetAttribute(element, attribute, IntegerText(value));
        }
}

// A NaN is not zero, so an object holding one is still written.
bool AllZero(std::initializer_list<double> values)
{
    for (const double value : values)
        if (value != 0)
            return false;
    return true;
}

// Reads the attribute into out when present: a number, or 0 when it does not read.
void ReadAttribute(const TXmlElementTable &document, int element, const char *attribute,
                   double &out)
{
    // An absent attribute leaves out as it was, which is why the callers clear their results
    // first.
    if (const auto text = document.Attribute(element, QLatin1String(attribute)))
        out = XmlTextToFloat(*text).value_or(0);
}

// The type of out selects the overload, so the same call reads whole numbers for a TRect and
// floating ones for a TModelRect.
void ReadAttribute(const TXmlElementTable &document, int element, const char *attribute,
                   std::int32_t &out)
{
    if (const auto text = document.Attribute(element, QLatin1String(attribute)))
        out = XmlTextToInt32(*text).value_or(0);
}

// The attribute's text, empty when it is absent.
QString AttributeText(const TXmlElementTable &document, int element, const char *attribute)
{
    // Absent and empty are the same here; callers that must tell them apart ask the document
    // directly.
    const auto text = document.Attribute(element, QLatin1String(attribute));
    return text ? text->toString() : QString();
}

// Children looked up by a walk along them up to this many; a hash of their names beyond.
constexpr std::size_t MaxWalkedChildren = 16;

// What Class gives out: the class name, the test whether a stream can be read, and the function
// that creates the object.
const TPropertyStreamClass XmlClass{
    QStringLiteral("TPropertyStreamXML"), &TPropertyStreamXML::CanRead,
    [](const IStream &stream, const QString &name) -> std::unique_ptr<TPropertyStream> {
        return std::make_unique<TPropertyStreamXML>(stream, name);
    }};


} // namespace

TPropertyStreamXML::Index::Index(const TXmlElementTable &table, int parent)
{
    for (int child = table.FirstChildElement(parent); child != TXmlElementTable::None;
         child = table.NextSiblingElement(child))
        Add(table, child);
}

// Up to 16 children are only listed; the 17th builds the hash from all of them. Elements must come
// in document order, because with equal names the first one counts.
void TPropertyStreamXML::Index::Add(const TXmlElementTable &table, int element)
{
    children.push_back(element);
    if (children.size() > MaxWalkedChildren) {
        if (byName.isEmpty())
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                byName.insert(table.Name(*child), *child);
        else if (!byName.contains(table.Name(element)))
            byName.insert(table.Name(element), element);
    }
}

int TPropertyStreamXML::Index::Find(const TXmlElementTable &table, const QString &name) const
{
    // Once the hash is filled it holds every child's name, so a miss here needs no walk.
    if (!byName.isEmpty())
        return byName.value(name, TXmlElementTable::None);
    for (int child : children)
        if (table.Name(child) == name)
            return child;
    return TXmlElementTable::None;
}

TPropertyStreamXML::TPropertyStreamXML(const IStream &stream, const QString &name)
    : TPropertyStream(name), stream(stream)
{
    if (!stream)
        throw EPropertyStream(QStringLiteral("Поток не должен быть пустым"));
    // The document may begin behind other content of the stream, so Save returns to this place and
    // not to 0.
    startPosition = stream->Position();
    // Data that do not parse or lack the root are not an error: a new document is started in their
    // place. The old bytes stay in the stream until an element is added and saved.
    if (stream->Size() > startPosition && LoadDocument(*stream, document) && FindRoot())
        return;
    stream->SetPosition(startPosition);
    StartWriting();
}

TPropertyStreamXML::~TPropertyStreamXML()
{
    // An exception that leaves a destructor would end the program.
    try {
        Complete();
    } catch (...) {
        // Saving cannot be reported from here; writers call Complete first.
    }
}

const TPropertyStreamClass &TPropertyStreamXML::Class()
{
    return XmlClass;
}

// Parses the whole document, so a test costs about as much as opening. A library exception means
// only that the data are not of this form.
bool TPropertyStreamXML::CanRead(const IStream &stream, const QString &name)
{
    if (!stream)
        return false;
    std::int64_t position = -1;
    bool known = false;
    try {
        position = stream->Position();
        TXmlElementTable document;
        known = LoadDocument(*stream, document) &&
                TopElement(document, RootNameOf(name)) != TXmlElementTable::None;
    } catch (const Exception &) {
        known = false;
    }
    // Puts the stream back even after a failed parse, so that the caller can go on from the same
    // place. The -1 remains when asking for the position itself failed.
    if (position >= 0)
        stream->SetPosition(position);
    return known;
}

// Leaves written alone, so a new document to which nothing is added causes no save.
void TPropertyStreamXML::StartWriting()
{
    const QString rootName = GetName();
    // The stream's name becomes the root element, so it must be a valid XML name.
    if (!IsValidXmlName(rootName))
        throw EPropertyStream(QStringLiteral("Недопустимое имя элемента XML \"%1\"").arg(rootName));
    document.Clear();
    const int root = document.AddElement(TXmlElementTable::Document, rootName);
    document.SetAttribute(root, QStringLiteral("Version"), QStringLiteral("1.0"));
    document.SetAttribute(root, QStringLiteral("Vendor"), QStringLiteral("Corvanith"));
    // The indexes hold element numbers of the document just cleared.
    indexStack.clear();
    index.reset();
    current = root;
}

// Also drops the indexes, since they may belong to another section. When no root is found, current
// is None.
bool TPropertyStreamXML::FindRoot()
{
    indexStack.clear();
    index.reset();
    current = TopElement(document, GetName());
    return current != TXmlElementTable::None;
}

// Works on the document in memory and does not read the stream again, so elements added before can
// be read after it.
void TPropertyStreamXML::Reset()
{
    CloseAllSections();
    if (!FindRoot())
        Abort();
}

void TPropertyStreamXML::Clear()
{
    throw EPropertyStream(QStringLiteral("Очистка потока свойств XML не поддерживается"));
}

// The index is built on first need, so a section that is only written never pays for one.
TPropertyStreamXML::Index &TPropertyStreamXML::CurrentIndex()
{
    if (current == TXmlElementTable::None)
        Abort();
    if (!index)
        index.emplace(document, current);
    return *index;
}

int TPropertyStreamXML::AddElement(const QString &name)
{
    // Elements can be added only inside an element, so writing is refused once the root has been
    // left.
    if (current == TXmlElementTable::None || document.Kind(current) != TXmlNodeKind::Element)
        RaiseWrongMode();
    const QString stored = StoredName(name);
    // The stored name is the one tested, so a leading digit is no error; the message shows the
    // name as the caller gave it.
    if (!IsValidXmlName(stored))
        throw EPropertyStream(QStringLiteral("Недопустимое имя элемента XML \"%1\"").arg(name));
    const int element = document.AddElement(current, stored);
    written = true;
    // Without an index nothing needs updating, as CurrentIndex later collects all children. A name
    // already present is added once more, and readers find the first.
    if (index)
        index->Add(document, element);
    return element;
}

void TPropertyStreamXML::AddValue(const QString &name, const QString &value)
{
    document.SetAttribute(AddElement(name), ValueAttribute, value);
}

// Sections and values are both elements, so either can be found by its name.
int TPropertyStreamXML::FindElement(const QString &name)
{
    return CurrentIndex().Find(document, StoredName(name));
}

// Gives nothing both for a missing element and for one without "Value". The view owns no text, so
// callers convert it at once.
std::optional<QStringView> TPropertyStreamXML::FindValue(const QString &name)
{
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return std::nullopt;
    return document.Attribute(element, QLatin1String("Value"));
}

void TPropertyStreamXML::Enter(int element)
{
    // The index is pushed even when it was never built, so that each entered section has one entry
    // on the stack. The reset is needed because an optional that was moved from still counts as
    // filled, and CurrentIndex would then use it for the new section.
    indexStack.push_back(std::move(index));
    index.reset();
    current = element;
}

// Answers 0 outside the document, where CurrentIndex would abort; GetElementInfo relies on this to
// refuse every index there.
int TPropertyStreamXML::GetCount()
{
    return current == TXmlElementTable::None ? 0 : int(CurrentIndex().Children().size());
}

void TPropertyStreamXML::BeginSection(const QString &name)
{
    // Makes a new element even when the section has one of this name; OpenSection is the way into
    // an existing one.
    Enter(AddElement(name));
}

bool TPropertyStreamXML::OpenSection(const QString &name)
{
    const int element = FindElement(name);
    // The current section stays as it was, so a failed opening must not be matched by
    // CloseSection.
    if (element == TXmlElementTable::None)
        return false;
    Enter(element);
    return true;
}

bool TPropertyStreamXML::CloseSection()
{
    if (current == TXmlElementTable::None)
        return false;
    current = document.Parent(current);
    index.reset();
    // The outer index is still right, because elements are added only to the current section and
    // the outer one gained none meanwhile. The stack is empty when the root itself is closed,
    // since nothing was entered to reach it.
    if (!indexStack.empty()) {
        index = std::move(indexStack.back());
        indexStack.pop_back();
    }
    return current != TXmlElementTable::None;
}

void TPropertyStreamXML::Complete()
{
    CloseAllSections();
    // A second call saves nothing unless elements were added in between.
    if (written)
        Save();
}

void TPropertyStreamXML::Save()
{
    // The text is complete before the stream is touched, so a failure in building it leaves the
    // stored data as they were.
    const QByteArray bytes = XmlDocumentText(document);
    stream->SetPosition(startPosition);
    stream->WriteBuffer(bytes.constData(), bytes.size());
    // Cuts off the rest of a longer old document: 300 bytes written from position 100 give a size
    // of 400. Nothing behind the document is kept.
    stream->SetSize(startPosition + bytes.size());
    // Cleared last, so that after a failed save the destructor tries again.
    written = false;
}

void TPropertyStreamXML::WriteInteger(const QString &name, std::int32_t value, std::int32_t def)
{
    // Reading must use the same default: a 5 written with default 5 leaves no element and reads as
    // 0 with default 0.
    if (value != def)
        AddValue(name, IntegerText(value));
}

std::int32_t TPropertyStreamXML::ReadInteger(const QString &name, std::int32_t def)
{
    const auto text = FindValue(name);
    // A text that is no number gives the default, just as a missing element does.
    return text ? XmlTextToInt32(*text).value_or(def) : def;
}

void TPropertyStreamXML::WriteInt64(const QString &name, std::int64_t value, std::int64_t def)
{
    if (value != def)
        AddValue(name, IntegerText(value));
}

std::int64_t TPropertyStreamXML::ReadInt64(const QString &name, std::int64_t def)
{
    const auto text = FindValue(name);
    return text ? XmlTextToInt64(*text).value_or(def) : def;
}

void TPropertyStreamXML::WriteBoolean(const QString &name, bool value, bool def)
{
    if (value != def)
        AddValue(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool TPropertyStreamXML::ReadBoolean(const QString &name, bool def)
{
    const auto text = FindValue(name);
    return text ? XmlTextToBoolean(*text).value_or(def) : def;
}

void TPropertyStreamXML::WriteString(const QString &name, const QString &value,
                                     const QString &def)
{
    // An empty text with another default is stored as an empty "Value" and so reads back as empty.
    if (value != def)
        AddValue(name, value);
}

QString TPropertyStreamXML::ReadString(const QString &name, const QString &def)
{
    const auto text = FindValue(name);
    return text ? text->toString() : def;
}

void TPropertyStreamXML::WriteWideString(const QString &name, const QString &value,
                                         const QString &def)
{
    WriteString(name, value, def);
}

QString TPropertyStreamXML::ReadWideString(const QString &name, const QString &def)
{
    // Differs from ReadString for an element without "Value": that gives the empty text here and
    // the default there.
    const int element = FindElement(name);
    return element == TXmlElementTable::None ? def : AttributeText(document, element, "Value");
}

// Has no default to compare with, so even 0 is stored.
void TPropertyStreamXML::WriteFloat(const QString &name, double value)
{
    AddValue(name, FloatToXmlText(value));
}

double TPropertyStreamXML::ReadFloat(const QString &name, double def)
{
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return def;
    // An element without "Value" reads as its empty text, which is no number.
    const auto text = document.Attribute(element, QLatin1String("Value"));
    return text ? XmlTextToFloat(*text).value_or(def) : def;
}

void TPropertyStreamXML::WriteFloatDef(const QString &name, double value, double def)
{
    // NaN differs from every number, itself included, so it is tested separately: a NaN on either
    // side writes nothing, and reading then gives the default.
    if (!std::isnan(value) && !std::isnan(def) && value != def)
        WriteFloat(name, value);
}

double TPropertyStreamXML::ReadFloatDef(const QString &name, double def)
{
    return ReadFloat(name, def);
}

void TPropertyStreamXML::WriteGraphic(const QString &name, const TGraphic *graphic)
{
    if (!graphic || graphic->Empty())
        return;
    TMemoryStream saved;
    // Saving to memory comes before AddElement, so a graphic that fails to save leaves no
    // half-filled element.
    graphic->SaveToStream(saved);
    const int element = AddElement(name);
    // The first letter of the class name is dropped: "TBitmap" would be stored as "Bitmap".
    document.SetAttribute(element, QStringLiteral("ImageClass"), graphic->ClassName().mid(1));
    document.SetAttribute(element, SizeAttribute, IntegerText(saved.Size()));
    document.SetAttribute(element, DataAttribute,
                          CompressToText(saved.Bytes().constData(), saved.Bytes().size()));
}

// The stored image class is not looked at, so the caller must pass a graphic that can load these
// data. It stays untouched unless the data decompress.
bool TPropertyStreamXML::ReadGraphic(const QString &name, TGraphic *graphic)
{
    const int element = FindElement(name);
    if (!graphic || element == TXmlElementTable::None)
        return false;
    const std::int64_t size =
        XmlTextToInt64(AttributeText(document, element, "Size")).value_or(0);
    const QString data = AttributeText(document, element, "Data");
    // Tested before the memory is reserved: 100 characters of data allow at most 103200 bytes. A
    // missing or unreadable size counts as 0 and is refused.
    if (size <= 0 || size > std::int64_t(data.size()) * MaxInflation)
        return false;
    QByteArray bytes(size, Qt::Uninitialized);
    if (!DecompressFromText(data, bytes.data(), bytes.size()))
        return false;
    TMemoryStream image(bytes);
    graphic->LoadFromStream(image);
    return true;
}

void TPropertyStreamXML::WriteBuffer(const QString &name, const void *buffer, std::int32_t size)
{
    const auto *bytes = static_cast<const char *>(buffer);
    // A negative size counts as 0, and the element is written all the same, so ValueExists finds
    // it.
    const qsizetype count = std::max<std::int32_t>(size, 0);
    const int element = AddElement(name);
    // Up to 16 bytes are stored as hex digits without "Size", and the missing attribute is what
    // tells ReadBuffer the form. With 17 bytes the data are compressed and "Size" is 17.
    if (count <= 16) {
        document.SetAttribute(element, DataAttribute, BytesToHexText(bytes, count));
        return;
    }
    document.SetAttribute(element, SizeAttribute, IntegerText(count));
    document.SetAttribute(element, DataAttribute, CompressToText(bytes, count));
}

// The caller's buffer must have room for size bytes.
bool TPropertyStreamXML::ReadBuffer(const QString &name, void *buffer, std::int32_t size)
{
    const int element = FindElement(name);
    if (element == TXmlElementTable::None || size < 0)
        return false;
    const QString data = AttributeText(document, element, "Data");
    auto *bytes = static_cast<char *>(buffer);
    const auto storedSize = document.Attribute(element, QLatin1String("Size"));
    if (!storedSize)
        return HexTextToBytes(data, bytes, size);
    // The stored size must match exactly; a longer buffer is not cut to fit, and an unreadable
    // size equals no number.
    return XmlTextToInt64(*storedSize) == size && DecompressFromText(data, bytes, size);
}

void TPropertyStreamXML::WriteGUID(const QString &name, const TGUID &guid)
{
    // A null GUID is left out. ReadGUID then answers false but has cleared its result, so the
    // value is still right.
    if (!guid.IsNull())
        AddValue(name, GUIDToString(guid));
}

bool TPropertyStreamXML::ReadGUID(const QString &name, TGUID &guid)
{
    guid = TGUID{};
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return false;
    const auto read = TryStringToGUID(AttributeText(document, element, "Value"));
    if (!read)
        return false;
    guid = *read;
    return true;
}

// All point forms with floating coordinates share one stored form. What a form lacks is passed as
// 0 and so not stored.
void TPropertyStreamXML::WritePointXY(const QString &name, double x, double y)
{
    WriteIdPointXYZM(name, 0, x, y, 0, 0);
}

// The parts this form lacks are read and dropped, so a point written with Z can be read here too.
bool TPropertyStreamXML::ReadPointXY(const QString &name, double &x, double &y)
{
    std::int32_t id = 0;
    double z = 0, m = 0;
    return ReadIdPointXYZM(name, id, x, y, z, m);
}

void TPropertyStreamXML::WritePointXYZ(const QString &name, double x, double y, double z)
{
    WriteIdPointXYZM(name, 0, x, y, z, 0);
}

bool TPropertyStreamXML::ReadPointXYZ(const QString &name, double &x, double &y, double &z)
{
    std::int32_t id = 0;
    double m = 0;
    return ReadIdPointXYZM(name, id, x, y, z, m);
}

void TPropertyStreamXML::WritePointXYZM(const QString &name, double x, double y, double z,
                                        double m)
{
    WriteIdPointXYZM(name, 0, x, y, z, m);
}

bool TPropertyStreamXML::ReadPointXYZM(const QString &name, double &x, double &y, double &z,
                                       double &m)
{
    std::int32_t id = 0;
    return ReadIdPointXYZM(name, id, x, y, z, m);
}

// An id of 0 is not stored, so such a point looks the same as one written by WritePointXY.
void TPropertyStreamXML::WriteIdPointXY(const QString &name, std::int32_t id, double x, double y)
{
    WriteIdPointXYZM(name, id, x, y, 0, 0);
}

bool TPropertyStreamXML::ReadIdPointXY(const QString &name, std::int32_t &id, double &x,
                                       double &y)
{
    double z = 0, m = 0;
    return ReadIdPointXYZM(name, id, x, y, z, m);
}

void TPropertyStreamXML::WriteIdPointXYZ(const QString &name, std::int32_t id, double x,
                                         double y, double z)
{
    WriteIdPointXYZM(name, id, x, y, z, 0);
}

bool TPropertyStreamXML::ReadIdPointXYZ(const QString &name, std::int32_t &id, double &x,
                                        double &y, double &z)
{
    double m = 0;
    return ReadIdPointXYZM(name, id, x, y, z, m);
}

void TPropertyStreamXML::WriteIdPointXYZM(const QString &name, std::int32_t id, double x,
                                          double y, double z, double m)
{
    // A point of zeros leaves no element. With id 7, X 2.5 and the rest 0, only "Id" and "X" are
    // stored.
    if (id == 0 && AllZero({x, y, z, m}))
        return;
    const int element = AddElement(name);
    SetNonZero<std::int32_t>(document, element, {{QStringLiteral("Id"), id}});
    SetNonZero<double>(document, element,
                       {{QStringLiteral("X"), x},
                        {QStringLiteral("Y"), y},
                        {QStringLiteral("Z"), z},
                        {QStringLiteral("M"), m}});
}

bool TPropertyStreamXML::ReadIdPointXYZM(const QString &name, std::int32_t &id, double &x,
                                         double &y, double &z, double &m)
{
    // Cleared before the search, so a missing element gives zeros along with false. Since a point
    // of zeros is never stored, false can also stand for a point that was written.
    id = 0;
    x = y = z = m = 0;
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return false;
    ReadAttribute(document, element, "Id", id);
    ReadAttribute(document, element, "X", x);
    ReadAttribute(document, element, "Y", y);
    ReadAttribute(document, element, "Z", z);
    ReadAttribute(document, element, "M", m);
    return true;
}

void TPropertyStreamXML::WritePoint(const QString &name, std::int32_t x, std::int32_t y)
{
    // The origin is not stored, and ReadPoint gives it back as zeros with the answer false.
    if (x == 0 && y == 0)
        return;
    const int element = AddElement(name);
    SetNonZero<std::int32_t>(document, element, {{QStringLiteral("X"), x}, {QStringLiteral("Y"), y}});
}

bool TPropertyStreamXML::ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y)
{
    x = y = 0;
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return false;
    ReadAttribute(document, element, "X", x);
    ReadAttribute(document, element, "Y", y);
    return true;
}

void TPropertyStreamXML::WriteRect(const QString &name, const TRect &rect)
{
    if (AllZero({double(rect.Left), double(rect.Top), double(rect.Right), double(rect.Bottom)}))
        return;
    const int element = AddElement(name);
    // Only a negative width or height counts as empty, and then the coordinates are not stored. A
    // rectangle with Right equal to Left keeps its coordinates.
    if (rect.Right < rect.Left || rect.Bottom < rect.Top)
        document.SetAttribute(element, EmptyAttribute, QStringLiteral("True"));
    else
        SetNonZero<std::int32_t>(document, element,
                                 {{QStringLiteral("Left"), rect.Left},
                                  {QStringLiteral("Right"), rect.Right},
                                  {QStringLiteral("Top"), rect.Top},
                                  {QStringLiteral("Bottom"), rect.Bottom}});
}

void TPropertyStreamXML::ReadRect(const QString &name, TRect &rect)
{
    rect = TRect{};
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return;
    // The presence of "Empty" decides, not its text. The result is the one standard empty
    // rectangle, not the coordinates once passed to WriteRect.
    if (document.Attribute(element, QLatin1String("Empty"))) {
        rect = EmptyIntegerRect;
        return;
    }
    ReadAttribute(document, element, "Left", rect.Left);
    ReadAttribute(document, element, "Right", rect.Right);
    ReadAttribute(document, element, "Top", rect.Top);
    ReadAttribute(document, element, "Bottom", rect.Bottom);
}

void TPropertyStreamXML::WriteModelRect(const QString &name, const TModelRect &rect)
{
    if (AllZero({rect.Left, rect.Top, rect.Right, rect.Bottom}))
        return;
    const int element = AddElement(name);
    // "Ymin" takes Bottom and "Ymax" takes Top, as y grows upwards here: Bottom 10 and Top 50 are
    // stored as 10 and 50. ReadModelRect must keep the same pairing.
    if (IsModelRectEmpty(rect))
        document.SetAttribute(element, EmptyAttribute, QStringLiteral("True"));
    else
        SetNonZero<double>(document, element,
                           {{QStringLiteral("Xmin"), rect.Left},
                            {QStringLiteral("Xmax"), rect.Right},
                            {QStringLiteral("Ymin"), rect.Bottom},
                            {QStringLiteral("Ymax"), rect.Top}});
}

void TPropertyStreamXML::ReadModelRect(const QString &name, TModelRect &rect)
{
    rect = TModelRect{};
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return;
    if (document.Attribute(element, QLatin1String("Empty"))) {
        rect = EmptyDoubleRect;
        return;
    }
    ReadAttribute(document, element, "Xmin", rect.Left);
    ReadAttribute(document, element, "Xmax", rect.Right);
    ReadAttribute(document, element, "Ymin", rect.Bottom);
    ReadAttribute(document, element, "Ymax", rect.Top);
}

void TPropertyStreamXML::WriteThreePoints(const QString &name, const TThreePoints &points)
{
    // Emptiness is worked out here because each point type has its own test, while the storing is
    // shared.
    WriteThree(name, points, IsEmptyThreePoints(points));
}

void TPropertyStreamXML::ReadThreePoints(const QString &name, TThreePoints &points)
{
    ReadThree(name, points, EmptyThreePoints);
}

void TPropertyStreamXML::WriteThreeModelPoints(const QString &name,
                                               const TThreeModelPoints &points)
{
    WriteThree(name, points, IsEmptyThreeModelPoints(points));
}

void TPropertyStreamXML::ReadThreeModelPoints(const QString &name, TThreeModelPoints &points)
{
    ReadThree(name, points, EmptyThreeModelPoints);
}

// One body serves both point types: Coordinate takes its type from the points, and SetNonZero
// picks the number's text form by it. Points that are all zero leave no element, even if they
// count as empty.
template <typename Points>
void TPropertyStreamXML::WriteThree(const QString &name, const Points &p, bool empty)
{
    if (AllZero({double(p.X0), double(p.Y0), double(p.X1), double(p.Y1), double(p.X2),
                 double(p.Y2)}))
        return;
    const int element = AddElement(name);
    using Coordinate = decltype(p.X0);
    if (empty)
        document.SetAttribute(element, EmptyAttribute, QStringLiteral("True"));
    else
        SetNonZero<Coordinate>(document, element,
                               {{QStringLiteral("X_0"), p.X0},
                                {QStringLiteral("Y_0"), p.Y0},
                                {QStringLiteral("X_1"), p.X1},
                                {QStringLiteral("Y_1"), p.Y1},
                                {QStringLiteral("X_2"), p.X2},
                                {QStringLiteral("Y_2"), p.Y2}});
}

// The caller passes the empty value of its type, which is given back when "Empty" is present. A
// missing element gives the cleared points.
template <typename Points>
void TPropertyStreamXML::ReadThree(const QString &name, Points &points, const Points &empty)
{
    points = Points{};
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return;
    if (document.Attribute(element, QLatin1String("Empty"))) {
        points = empty;
        return;
    }
    ReadAttribute(document, element, "X_0", points.X0);
    ReadAttribute(document, element, "Y_0", points.Y0);
    ReadAttribute(document, element, "X_1", points.X1);
    ReadAttribute(document, element, "Y_1", points.Y1);
    ReadAttribute(document, element, "X_2", points.X2);
    ReadAttribute(document, element, "Y_2", points.Y2);
}

bool TPropertyStreamXML::GetElementInfo(int index, std::uint8_t &kind, QString &name)
{
    if (index < 0 || index >= GetCount()) {
        kind = 0;
        name.clear();
        return false;
    }
    // An element does not record what it holds, so sections and values alike are reported as
    // pkAny. The order is that of the document.
    kind = pkAny;
    name = document.Name(CurrentIndex().Children()[std::size_t(index)]);
    return true;
}

std::int32_t TPropertyStreamXML::GetValueSize(const QString &name)
{
    const int element = FindElement(name);
    if (element == TXmlElementTable::None)
        return 0;
    // Compressed buffers and graphics carry their unpacked size, which comes first. Without it
    // "Data" is hex text with two digits per byte, so 6 characters give 3. Any other element, a
    // section included, counts as 1.
    const auto size = XmlTextToInt32(AttributeText(document, element, "Size"));
    if (size && *size >= 0)
        return *size;
    if (const auto data = document.Attribute(element, QLatin1String("Data")))
        return std::int32_t(data->size() / 2);
    return 1;
}

// True for sections too, and false for a value that was left out because it equalled its default.
bool TPropertyStreamXML::ValueExists(const QString &name)
{
    return FindElement(name) != TXmlElementTable::None;
}
