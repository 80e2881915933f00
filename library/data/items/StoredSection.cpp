/*
 * Copies one section of a property stream into memory, nested sections included, and writes it
 * back in the order the elements were met. Read picks a typed reader by the kind of each element
 * and keeps the result as a variant, as a pair of doubles or as a pointer to a child section.
 * Write walks the same list and picks its writer by the kept kind, so the two switches must agree
 * on where a kind keeps its value.
 */
#include "library/data/items/StoredSection.h"

#include "library/core/streams/PropertyStream.h"

#include <algorithm>
#include <cstring>

// Appends to what is already held: nothing is cleared first, so a second call on the same object
// adds its elements after the earlier ones.
void TStoredSection::Read(TPropertyStream &ps)
{
    std::uint8_t kind = 0;
    QString name;
    for (int i = 0; ps.GetElementInfo(i, kind, name); ++i) {
        Element element{kind, name, {}, {}, nullptr};
        switch (kind) {
        case pkSection:
            if (ps.OpenSection(name)) {
                sections.push_back(std::make_shared<TStoredSection>());
                // The child lives on the heap and is owned by the sections list, so this plain
                // pointer stays valid when either vector grows. A section that does not open is
                // still recorded, with a null pointer.
                element.Section = sections.back().get();
                element.Section->Read(ps);
                // Must run before the next turn of the loop, because the index i counts elements
                // of the current section.
                ps.CloseSection();
            }
            break;
        case pkInteger:
            element.Value = ps.ReadInteger(name, 0);
            break;
        case pkInt64:
            element.Value = qint64(ps.ReadInt64(name, 0));
            break;
        case pkBoolean:
            element.Value = ps.ReadBoolean(name, false);
            break;
        case pkString:
        case pkLongString:
            element.Value = ps.ReadString(name, QString());
            break;
        case pkWideString:
            element.Value = ps.ReadWideString(name, QString());
            break;
        case pkFloat:
        case pkFloatDef:
            element.Value = ps.ReadFloat(name, 0);
            break;
        case pkPoint: {
            std::int32_t x = 0, y = 0;
            ps.ReadPoint(name, x, y);
            // A double holds any 32-bit integer exactly, so the casts back in Write lose nothing.
            element.Numbers = {double(x), double(y)};
            break;
        }
        case pkPointXY: {
            double x = 0, y = 0;
            ps.ReadPointXY(name, x, y);
            element.Numbers = {x, y};
            break;
        }
        case pkGUID: {
            TGUID guid;
            ps.ReadGUID(name, guid);
            element.Value = QByteArray(reinterpret_cast<const char *>(&guid), sizeof guid);
            break;
        }
        default: {
            const std::int32_t size = ps.GetValueSize(name);
            QByteArray bytes(std::max(size, 0), '\0');
            if (size > 0 && ps.ReadBuffer(name, bytes.data(), size))
                element.Value = bytes;
            // Kinds without a case of their own are kept as raw bytes and relabelled. When the
            // size is zero or the read fails, Value stays unset and Write passes a buffer of
            // length 0.
            element.Kind = pkBuffer;
            break;
        }
        }
        elements.push_back(std::move(element));
    }
}

void TStoredSection::Write(TPropertyStream &ps) const
{
    for (const Element &element : elements) {
        const QString &name = element.Name;
        switch (element.Kind) {
        case pkSection:
            ps.BeginSection(name);
            if (element.Section)
                element.Section->Write(ps);
            ps.CloseSection();
            break;
        case pkInteger:
            // The last argument is the default. The complement differs from the value for any
            // integer (5 gives -6, 0 gives -1), so the value can never equal its default. The
            // cases below do the same with a negated flag or an appended letter.
            ps.WriteInteger(name, element.Value.toInt(), ~element.Value.toInt());
            break;
        case pkInt64:
            ps.WriteInt64(name, element.Value.toLongLong(), ~element.Value.toLongLong());
            break;
        case pkBoolean:
            ps.WriteBoolean(name, element.Value.toBool(), !element.Value.toBool());
            break;
        case pkString:
        case pkLongString:
            ps.WriteString(name, element.Value.toString(), element.Value.toString() + QLatin1Char('x'));
            break;
        case pkWideString:
            ps.WriteWideString(name, element.Value.toString(), element.Value.toString() + QLatin1Char('x'));
            break;
        case pkFloat:
        case pkFloatDef:
            ps.WriteFloat(name, element.Value.toDouble());
            break;
        case pkPoint:
            ps.WritePoint(name, std::int32_t(element.Numbers[0]), std::int32_t(element.Numbers[1]));
            break;
        case pkPointXY:
            ps.WritePointXY(name, element.Numbers[0], element.Numbers[1]);
            break;
        case pkGUID: {
            TGUID guid;
            const QByteArray bytes = element.Value.toByteArray();
            std::memcpy(&guid, bytes.constData(), std::min<size_t>(sizeof guid, size_t(bytes.size())));
            ps.WriteGUID(name, guid);
            break;
        }
        default: {
            const QByteArray bytes = element.Value.toByteArray();
            ps.WriteBuffer(name, bytes.constData(), std::int32_t(bytes.size()));
            break;
        }
        }
    }
}
