#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The layer's private clipboard formats.
inline QString DatabaseInterfaceClipboardFormat() { return QStringLiteral("Corvanith Database Interface"); }
inline QString DatabaseClipboardFormat() { return QStringLiteral("Corvanith Database"); }
inline QString DatabaseItemClipboardFormat() { return QStringLiteral("Corvanith Database Item"); }

// The rows and groups of the layer's property pages and of the back-ends' pages, by their
// place in the block of property ids taken at start-up.
enum TDataPropertyIndex : int {
    dpiGeneralGroup,
    dpiName,
    dpiLoginPrompt,
    dpiKeepConnection,
    dpiOpenCount,
    dpiConnected,
    dpiStatus,
    dpiDatasetGroup,
    dpiDatasetCount,
    dpiDatasetStatus,
    dpiDetailOnly,
    dpiRememberSize,
    dpiRememberStyle,
    dpiFilter,
    dpiFiltered,
    dpiFilterCaseInsensitive,
    dpiFilterNoPartialCompare,
    // The rest of the block belongs to the back-ends' pages.
    dpiFirstBackEnd,
};
constexpr int DataPropertyIdCount = 99;

// The file-type id of ".gdi" documents; -1 before start-up.
int DatabaseInterfaceFileType();
// The formats registered at start-up, in registration order.
const QStringList &RegisteredDataClipboardFormats();
// The property id at index of the block; 0 before start-up.
std::int32_t DataPropertyId(int index);

// Registers the file type, the three clipboard formats and the 99 property ids.
void InitializeDataLayer();
// Empties the class registry and forgets what start-up registered.
void FinalizeDataLayer();
