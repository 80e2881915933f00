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

QString RootNameOf(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("PropertyStream") : name;
}

// The stored name: a name that begins with a decimal digit gets the prefix "A".
QString StoredName(const QString &name)
{
    if (!name.isEmpty() && name[0] >= u'0' && name[0] <= u'9')
        return QLatin1Char('A') + name;
    return name;
}

// Everything from the stream's position to its end.
QByteArray RemainingBytes(TStream &stream)
{
    const std::int64_t count = stream.Size() - stream.Position();
    QByteArray bytes(std::max<std::int64_t>(count, 0), Qt::Uninitialized);
    bytes.truncate(qsizetype(std::max<std::int64_t>(stream.Read(bytes.data(), bytes.size()), 0)));
    return bytes;
}

// Whether the text is a well-formed document without a document type declaration (and so
// without entities to expand) and nested no deeper than MaxDepth.
bool IsPlainDocument(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        default:
            break;
        }
    }
    return !reader.hasError();
}

bool LoadDocument(TStream &stream, QDomDocument &document)
{
    const QByteArray bytes = RemainingBytes(stream);
    return !bytes.isEmpty() && IsPlainDocument(bytes) && document.setContent(bytes, false);
}

QDomElement TopElement(const QDomDocument &document, const QString &name)
{
    for (QDomElement element = document.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement())
        if (element.tagName() == name)
            return element;
    return QDomElement();
}

QString IntegerText(std::int64_t value)
{
    return QString::number(value);
}

// Sets each attribute whose value is not 0.
template <typename T>
void SetNonZero(QDomElement &element, std::initializer_list<std::pair<const char *, T>> values)
{
    for (const auto &[attribute, value] : values)
        if (value != 0) {
            if constexpr (std::is_floating_point_v<T>)
                element.setAttribute(QLatin1String(attribute), FloatToXmlText(value));
            else
                element.setAttribute(QLatin1String(attribute), IntegerText(value));
        }
}

bool AllZero(std::initializer_list<double> values)
{
    for (const double value : values)
        if (value != 0)
            return false;
    return true;
}

// Reads the attribute into out when present: a number, or 0 when it does not read.
void ReadAttribute(const QDomElement &element, const char *attribute, double &out)
{
    const QString name = QLatin1String(attribute);
    if (element.hasAttribute(name))
        out = XmlTextToFloat(element.attribute(name)).value_or(0);
}

void ReadAttribute(const QDomElement &element, const char *attribute, std::int32_t &out)
{
    const QString name = QLatin1String(attribute);
    if (element.hasAttribute(name))
        out = XmlTextToInt32(element.attribute(name)).value_or(0);
}

const TPropertyStreamClass XmlClass{
    QStringLiteral("TPropertyStreamXML"), &TPropertyStreamXML::CanRead,
    [](const IStream &stream, const QString &name) -> std::unique_ptr<TPropertyStream> {
        return std::make_unique<TPropertyStreamXML>(stream, name);
    }};

} // namespace

TPropertyStreamXML::TPropertyStreamXML(const IStream &stream, const QString &name)
    : TPropertyStream(name), stream(stream)
{
    if (!stream)
        throw EPropertyStream(QStringLiteral("Поток не должен быть пустым"));
    startPosition = stream->Position();
    if (stream->Size() > startPosition && LoadDocument(*stream, document) && FindRoot())
        return;
    stream->SetPosition(startPosition);
    StartWriting();
}

TPropertyStreamXML::~TPropertyStreamXML()
{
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

bool TPropertyStreamXML::CanRead(const IStream &stream, const QString &name)
{
    if (!stream)
        return false;
    std::int64_t position = -1;
    bool known = false;
    try {
        position = stream->Position();
        QDomDocument document;
        known = LoadDocument(*stream, document) && !TopElement(document, RootNameOf(name)).isNull();
    } catch (const Exception &) {
        known = false;
    }
    if (position >= 0)
        stream->SetPosition(position);
    return known;
}

void TPropertyStreamXML::StartWriting()
{
    const QString rootName = GetName();
    if (!IsValidXmlName(rootName))
        throw EPropertyStream(QStringLiteral("Недопустимое имя элемента XML \"%1\"").arg(rootName));
    document = QDomDocument();
    QDomElement root = document.createElement(rootName);
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    root.setAttribute(QStringLiteral("Vendor"), QStringLiteral("Corvanith"));
    document.appendChild(root);
    indexStack.clear();
    index.reset();
    current = root;
}

bool TPropertyStreamXML::FindRoot()
{
    indexStack.clear();
    index.reset();
    current = TopElement(document, GetName());
    return !current.isNull();
}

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

TPropertyStreamXML::Index &TPropertyStreamXML::CurrentIndex()
{
    if (current.isNull())
        Abort();
    if (!index) {
        index.emplace();
        for (QDomElement child = current.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement()) {
            index->children.push_back(child);
            index->byName.insert(child.tagName(), child);
        }
    }
    return *index;
}

QDomElement TPropertyStreamXML::AddElement(const QString &name)
{
    if (!current.isElement())
        RaiseWrongMode();
    const QString stored = StoredName(name);
    if (!IsValidXmlName(stored))
        throw EPropertyStream(QStringLiteral("Недопустимое имя элемента XML \"%1\"").arg(name));
    QDomElement element = document.createElement(stored);
    current.appendChild(element);
    written = true;
    if (index) {
        index->children.push_back(element);
        if (!index->byName.contains(stored))
            index->byName.insert(stored, element);
    }
    return element;
}

QDomElement TPropertyStreamXML::FindElement(const QString &name)
{
    return CurrentIndex().byName.value(StoredName(name));
}

void TPropertyStreamXML::Enter(const QDomElement &element)
{
    indexStack.push_back(std::move(index));
    index.reset();
    current = element;
}

int TPropertyStreamXML::GetCount()
{
    return current.isNull() ? 0 : int(CurrentIndex().children.size());
}

void TPropertyStreamXML::BeginSection(const QString &name)
{
    Enter(AddElement(name));
}

bool TPropertyStreamXML::OpenSection(const QString &name)
{
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return false;
    Enter(element);
    return true;
}

bool TPropertyStreamXML::CloseSection()
{
    if (current.isNull())
        return false;
    current = current.parentNode();
    index.reset();
    if (!indexStack.empty()) {
        index = std::move(indexStack.back());
        indexStack.pop_back();
    }
    return !current.isNull();
}

void TPropertyStreamXML::Complete()
{
    CloseAllSections();
    if (written)
        Save();
}

void TPropertyStreamXML::Save()
{
    const QByteArray bytes = XmlDocumentText(document);
    stream->SetPosition(startPosition);
    stream->WriteBuffer(bytes.constData(), bytes.size());
    stream->SetSize(startPosition + bytes.size());
    written = false;
}

void TPropertyStreamXML::WriteInteger(const QString &name, std::int32_t value, std::int32_t def)
{
    if (value != def)
        AddElement(name).setAttribute(QStringLiteral("Value"), IntegerText(value));
}

std::int32_t TPropertyStreamXML::ReadInteger(const QString &name, std::int32_t def)
{
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return def;
    return XmlTextToInt32(element.attribute(QStringLiteral("Value"))).value_or(def);
}

void TPropertyStreamXML::WriteInt64(const QString &name, std::int64_t value, std::int64_t def)
{
    if (value != def)
        AddElement(name).setAttribute(QStringLiteral("Value"), IntegerText(value));
}

std::int64_t TPropertyStreamXML::ReadInt64(const QString &name, std::int64_t def)
{
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return def;
    return XmlTextToInt64(element.attribute(QStringLiteral("Value"))).value_or(def);
}

void TPropertyStreamXML::WriteBoolean(const QString &name, bool value, bool def)
{
    if (value != def)
        AddElement(name).setAttribute(QStringLiteral("Value"),
                                      value ? QStringLiteral("True") : QStringLiteral("False"));
}

bool TPropertyStreamXML::ReadBoolean(const QString &name, bool def)
{
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return def;
    return XmlTextToBoolean(element.attribute(QStringLiteral("Value"))).value_or(def);
}

void TPropertyStreamXML::WriteString(const QString &name, const QString &value,
                                     const QString &def)
{
    if (value != def)
        AddElement(name).setAttribute(QStringLiteral("Value"), value);
}

QString TPropertyStreamXML::ReadString(const QString &name, const QString &def)
{
    const QDomElement element = FindElement(name);
    if (element.isNull() || !element.hasAttribute(QStringLiteral("Value")))
        return def;
    return element.attribute(QStringLiteral("Value"));
}

void TPropertyStreamXML::WriteWideString(const QString &name, const QString &value,
                                         const QString &def)
{
    WriteString(name, value, def);
}

QString TPropertyStreamXML::ReadWideString(const QString &name, const QString &def)
{
    const QDomElement element = FindElement(name);
    return element.isNull() ? def : element.attribute(QStringLiteral("Value"));
}

void TPropertyStreamXML::WriteFloat(const QString &name, double value)
{
    AddElement(name).setAttribute(QStringLiteral("Value"), FloatToXmlText(value));
}

double TPropertyStreamXML::ReadFloat(const QString &name, double def)
{
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return def;
    return XmlTextToFloat(element.attribute(QStringLiteral("Value"))).value_or(def);
}

void TPropertyStreamXML::WriteFloatDef(const QString &name, double value, double def)
{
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
    graphic->SaveToStream(saved);
    QDomElement element = AddElement(name);
    element.setAttribute(QStringLiteral("ImageClass"), graphic->ClassName().mid(1));
    element.setAttribute(QStringLiteral("Size"), IntegerText(saved.Size()));
    element.setAttribute(QStringLiteral("Data"),
                         CompressToText(saved.Bytes().constData(), saved.Bytes().size()));
}

bool TPropertyStreamXML::ReadGraphic(const QString &name, TGraphic *graphic)
{
    const QDomElement element = FindElement(name);
    if (!graphic || element.isNull())
        return false;
    const std::int64_t size = XmlTextToInt64(element.attribute(QStringLiteral("Size"))).value_or(0);
    const QString data = element.attribute(QStringLiteral("Data"));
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
    const qsizetype count = std::max<std::int32_t>(size, 0);
    QDomElement element = AddElement(name);
    if (count <= 16) {
        element.setAttribute(QStringLiteral("Data"), BytesToHexText(bytes, count));
        return;
    }
    element.setAttribute(QStringLiteral("Size"), IntegerText(count));
    element.setAttribute(QStringLiteral("Data"), CompressToText(bytes, count));
}

bool TPropertyStreamXML::ReadBuffer(const QString &name, void *buffer, std::int32_t size)
{
    const QDomElement element = FindElement(name);
    if (element.isNull() || size < 0)
        return false;
    const QString data = element.attribute(QStringLiteral("Data"));
    auto *bytes = static_cast<char *>(buffer);
    if (!element.hasAttribute(QStringLiteral("Size")))
        return HexTextToBytes(data, bytes, size);
    return XmlTextToInt64(element.attribute(QStringLiteral("Size"))) == size &&
           DecompressFromText(data, bytes, size);
}

void TPropertyStreamXML::WriteGUID(const QString &name, const TGUID &guid)
{
    if (!guid.IsNull())
        AddElement(name).setAttribute(QStringLiteral("Value"), GUIDToString(guid));
}

bool TPropertyStreamXML::ReadGUID(const QString &name, TGUID &guid)
{
    guid = TGUID{};
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return false;
    const auto read = TryStringToGUID(element.attribute(QStringLiteral("Value")));
    if (!read)
        return false;
    guid = *read;
    return true;
}

void TPropertyStreamXML::WritePointXY(const QString &name, double x, double y)
{
    WriteIdPointXYZM(name, 0, x, y, 0, 0);
}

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
    if (id == 0 && AllZero({x, y, z, m}))
        return;
    QDomElement element = AddElement(name);
    SetNonZero<std::int32_t>(element, {{"Id", id}});
    SetNonZero<double>(element, {{"X", x}, {"Y", y}, {"Z", z}, {"M", m}});
}

bool TPropertyStreamXML::ReadIdPointXYZM(const QString &name, std::int32_t &id, double &x,
                                         double &y, double &z, double &m)
{
    id = 0;
    x = y = z = m = 0;
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return false;
    ReadAttribute(element, "Id", id);
    ReadAttribute(element, "X", x);
    ReadAttribute(element, "Y", y);
    ReadAttribute(element, "Z", z);
    ReadAttribute(element, "M", m);
    return true;
}

void TPropertyStreamXML::WritePoint(const QString &name, std::int32_t x, std::int32_t y)
{
    if (x == 0 && y == 0)
        return;
    QDomElement element = AddElement(name);
    SetNonZero<std::int32_t>(element, {{"X", x}, {"Y", y}});
}

bool TPropertyStreamXML::ReadPoint(const QString &name, std::int32_t &x, std::int32_t &y)
{
    x = y = 0;
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return false;
    ReadAttribute(element, "X", x);
    ReadAttribute(element, "Y", y);
    return true;
}

void TPropertyStreamXML::WriteRect(const QString &name, const TRect &rect)
{
    if (AllZero({double(rect.Left), double(rect.Top), double(rect.Right), double(rect.Bottom)}))
        return;
    QDomElement element = AddElement(name);
    if (rect.Right < rect.Left || rect.Bottom < rect.Top)
        element.setAttribute(QStringLiteral("Empty"), QStringLiteral("True"));
    else
        SetNonZero<std::int32_t>(element, {{"Left", rect.Left},
                                           {"Right", rect.Right},
                                           {"Top", rect.Top},
                                           {"Bottom", rect.Bottom}});
}

void TPropertyStreamXML::ReadRect(const QString &name, TRect &rect)
{
    rect = TRect{};
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return;
    if (element.hasAttribute(QStringLiteral("Empty"))) {
        rect = EmptyIntegerRect;
        return;
    }
    ReadAttribute(element, "Left", rect.Left);
    ReadAttribute(element, "Right", rect.Right);
    ReadAttribute(element, "Top", rect.Top);
    ReadAttribute(element, "Bottom", rect.Bottom);
}

void TPropertyStreamXML::WriteModelRect(const QString &name, const TModelRect &rect)
{
    if (AllZero({rect.Left, rect.Top, rect.Right, rect.Bottom}))
        return;
    QDomElement element = AddElement(name);
    if (IsModelRectEmpty(rect))
        element.setAttribute(QStringLiteral("Empty"), QStringLiteral("True"));
    else
        SetNonZero<double>(element, {{"Xmin", rect.Left},
                                     {"Xmax", rect.Right},
                                     {"Ymin", rect.Bottom},
                                     {"Ymax", rect.Top}});
}

void TPropertyStreamXML::ReadModelRect(const QString &name, TModelRect &rect)
{
    rect = TModelRect{};
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return;
    if (element.hasAttribute(QStringLiteral("Empty"))) {
        rect = EmptyDoubleRect;
        return;
    }
    ReadAttribute(element, "Xmin", rect.Left);
    ReadAttribute(element, "Xmax", rect.Right);
    ReadAttribute(element, "Ymin", rect.Bottom);
    ReadAttribute(element, "Ymax", rect.Top);
}

void TPropertyStreamXML::WriteThreePoints(const QString &name, const TThreePoints &points)
{
    const TThreePoints &p = points;
    if (AllZero({double(p.X0), double(p.Y0), double(p.X1), double(p.Y1), double(p.X2),
                 double(p.Y2)}))
        return;
    QDomElement element = AddElement(name);
    if (IsEmptyThreePoints(p))
        element.setAttribute(QStringLiteral("Empty"), QStringLiteral("True"));
    else
        SetNonZero<std::int32_t>(element, {{"X_0", p.X0},
                                           {"Y_0", p.Y0},
                                           {"X_1", p.X1},
                                           {"Y_1", p.Y1},
                                           {"X_2", p.X2},
                                           {"Y_2", p.Y2}});
}

void TPropertyStreamXML::ReadThreePoints(const QString &name, TThreePoints &points)
{
    points = TThreePoints{};
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return;
    if (element.hasAttribute(QStringLiteral("Empty"))) {
        points = EmptyThreePoints;
        return;
    }
    ReadAttribute(element, "X_0", points.X0);
    ReadAttribute(element, "Y_0", points.Y0);
    ReadAttribute(element, "X_1", points.X1);
    ReadAttribute(element, "Y_1", points.Y1);
    ReadAttribute(element, "X_2", points.X2);
    ReadAttribute(element, "Y_2", points.Y2);
}

void TPropertyStreamXML::WriteThreeModelPoints(const QString &name,
                                               const TThreeModelPoints &points)
{
    const TThreeModelPoints &p = points;
    if (AllZero({p.X0, p.Y0, p.X1, p.Y1, p.X2, p.Y2}))
        return;
    QDomElement element = AddElement(name);
    if (IsEmptyThreeModelPoints(p))
        element.setAttribute(QStringLiteral("Empty"), QStringLiteral("True"));
    else
        SetNonZero<double>(element, {{"X_0", p.X0},
                                     {"Y_0", p.Y0},
                                     {"X_1", p.X1},
                                     {"Y_1", p.Y1},
                                     {"X_2", p.X2},
                                     {"Y_2", p.Y2}});
}

void TPropertyStreamXML::ReadThreeModelPoints(const QString &name, TThreeModelPoints &points)
{
    points = TThreeModelPoints{};
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return;
    if (element.hasAttribute(QStringLiteral("Empty"))) {
        points = EmptyThreeModelPoints;
        return;
    }
    ReadAttribute(element, "X_0", points.X0);
    ReadAttribute(element, "Y_0", points.Y0);
    ReadAttribute(element, "X_1", points.X1);
    ReadAttribute(element, "Y_1", points.Y1);
    ReadAttribute(element, "X_2", points.X2);
    ReadAttribute(element, "Y_2", points.Y2);
}

bool TPropertyStreamXML::GetElementInfo(int index, std::uint8_t &kind, QString &name)
{
    if (index < 0 || index >= GetCount()) {
        kind = 0;
        name.clear();
        return false;
    }
    kind = pkAny;
    name = CurrentIndex().children[std::size_t(index)].tagName();
    return true;
}

std::int32_t TPropertyStreamXML::GetValueSize(const QString &name)
{
    const QDomElement element = FindElement(name);
    if (element.isNull())
        return 0;
    const auto size = XmlTextToInt32(element.attribute(QStringLiteral("Size")));
    if (size && *size >= 0)
        return *size;
    if (element.hasAttribute(QStringLiteral("Data")))
        return std::int32_t(element.attribute(QStringLiteral("Data")).size() / 2);
    return 1;
}

bool TPropertyStreamXML::ValueExists(const QString &name)
{
    return CurrentIndex().byName.contains(StoredName(name));
}
