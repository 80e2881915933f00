#include "library/browsers/items/IndexedSections.h"

#include "library/core/streams/PropertyStream.h"

#include <algorithm>

std::vector<int> IndexedSections(TPropertyStream &stream, const QString &prefix,
                                 std::int32_t count)
{
    std::vector<int> indexes;
    const int elements = stream.GetCount();
    for (int i = 0; i < elements; ++i) {
        std::uint8_t kind = 0;
        QString name;
        // Forms that do not keep kinds report every element as pkAny.
        if (!stream.GetElementInfo(i, kind, name) || (kind != pkSection && kind != pkAny) ||
            !name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString digits = name.mid(prefix.size());
        bool ok = false;
        const int index = digits.toInt(&ok);
        // Only the plain decimal form names a section, as the writer spells it.
        if (ok && index >= 0 && index < count && QString::number(index) == digits)
            indexes.push_back(index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}
