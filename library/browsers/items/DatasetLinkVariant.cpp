/*
 * Writes and reads the keys of one link in the stream's current section, which the caller has to
 * enter first. Key names and defaults must agree between the two functions, or a link changes
 * between saving and loading.
 */
#include "library/browsers/items/DatasetLinkVariant.h"

#include "library/core/streams/PropertyStream.h"

void SaveLinkVariant(TPropertyStream &stream, const TDatasetLinkVariant &link)
{
    stream.WriteString(QStringLiteral("Condition"), link.Condition, QString());
    stream.WriteGUID(QStringLiteral("LinkInterfaceID"), link.LinkInterfaceID);
    stream.WriteInteger(QStringLiteral("LinkDatabaseID"), link.LinkDatabaseID, -1);
    stream.WriteInteger(QStringLiteral("LinkDatasetID"), link.LinkDatasetID, -1);
    stream.WriteString(QStringLiteral("LinkField"), link.LinkField, QString());
    stream.WriteString(QStringLiteral("LinkFilter"), link.LinkFilter, QString());
    // The default here is 0, not the -1 of the ids above, because 0 is the value that means no
    // intermediate dataset.
    stream.WriteInteger(QStringLiteral("InterDatasetID"), link.InterDatasetID, 0);
    stream.WriteString(QStringLiteral("InterMasterField"), link.InterMasterField, QString());
    stream.WriteString(QStringLiteral("InterDetailField"), link.InterDetailField, QString());
}

void LoadLinkVariant(TPropertyStream &stream, TDatasetLinkVariant &link)
{
    link.Condition = stream.ReadString(QStringLiteral("Condition"), QString());
    // No default is passed here, unlike for the other keys: ReadGUID is given the member itself to
    // fill.
    stream.ReadGUID(QStringLiteral("LinkInterfaceID"), link.LinkInterfaceID);
    link.LinkDatabaseID = stream.ReadInteger(QStringLiteral("LinkDatabaseID"), -1);
    link.LinkDatasetID = stream.ReadInteger(QStringLiteral("LinkDatasetID"), -1);
    link.LinkField = stream.ReadString(QStringLiteral("LinkField"), QString());
    link.LinkFilter = stream.ReadString(QStringLiteral("LinkFilter"), QString());
    link.InterDatasetID = stream.ReadInteger(QStringLiteral("InterDatasetID"), 0);
    link.InterMasterField = stream.ReadString(QStringLiteral("InterMasterField"), QString());
    link.InterDetailField = stream.ReadString(QStringLiteral("InterDetailField"), QString());
}
