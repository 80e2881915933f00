#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The mounted volumes the finder searches, by kind, in the order it searches them. Removable
// media and pseudo file systems are never searched and so never listed.
enum class TVolumeKind { Fixed, Network, Optical, Ram };

struct TSearchVolume
{
    QString Root; // with a trailing "/"
    TVolumeKind Kind;
};
using TSearchVolumes = std::vector<TSearchVolume>;

// The kind of a volume by its file system type; none for pseudo file systems and for
// removable devices.
std::optional<TVolumeKind> VolumeKindOf(const QByteArray &FileSystemType, bool Removable);

// The mounted volumes of the system, classed.
TSearchVolumes MountedSearchVolumes();

// Where the finder gets its volumes (tests replace it).
using TVolumeProvider = std::function<TSearchVolumes()>;
TVolumeProvider &SearchVolumeProvider();

// The volume holding the folder: the one with the longest root that starts it; none when
// no volume does.
const TSearchVolume *VolumeOfFolder(const TSearchVolumes &Volumes, const QString &Folder);
