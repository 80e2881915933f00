/*
 * Holds the process-wide ids and formats that the data layer obtains at start-up and gives out
 * through read-only accessors. InitializeDataLayer must run before the accessors return usable
 * values, and FinalizeDataLayer puts the empty state back.
 */
#include "library/data/registry/DataLayerStartup.h"

#include "library/core/files/FileManager.h"
#include "library/data/registry/LinkedClasses.h"
#include "library/trees/properties/PropertyIds.h"

#include <array>

namespace {

int fileType = -1;
QStringList clipboardFormats;
std::array<std::int32_t, DataPropertyIdCount> propertyIds{};

} // namespace

int DatabaseInterfaceFileType()
{
    return fileType;
}

const QStringList &RegisteredDataClipboardFormats()
{
    return clipboardFormats;
}

std::int32_t DataPropertyId(int index)
{
    // An index outside the block gives 0, the same answer as before start-up, so callers can treat
    // 0 as no id.
    return index >= 0 && index < DataPropertyIdCount ? propertyIds[size_t(index)] : 0;
}

void InitializeDataLayer()
{
    fileType = FileManager().RegisterFileType(QStringLiteral("Файл интерфейса с БД"),
                                              QStringLiteral("Интерфейсы с БД"), QStringLiteral(".gdi"),
                                              QStringLiteral("DbInt"),
                                              QStringLiteral("Выбор файла интерфейса с БД"));
    clipboardFormats = {DatabaseInterfaceClipboardFormat(), DatabaseClipboardFormat(),
                        DatabaseItemClipboardFormat()};
    // Each slot gets its own new id, so a TDataPropertyIndex value is a position in this array and
    // not the id itself.
    for (std::int32_t &id : propertyIds)
        id = NewPropertyId();
}

void FinalizeDataLayer()
{
    ClearLinkedClassRegistry();
    clipboardFormats.clear();
    propertyIds.fill(0);
    fileType = -1;
}
