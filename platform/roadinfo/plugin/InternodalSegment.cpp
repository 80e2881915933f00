/*
 * Names internodal segments, gives them end nodes and splits one in two. Neighbouring segments are
 * joined by holding the same node key, so SplitAt makes one node and sets it on both parts, while
 * BeforeWrite fills in only the nodes still absent.
 */
#include "platform/roadinfo/plugin/InternodalSegment.h"

#include "platform/roadinfo/RoadInfoError.h"
#include "platform/roadinfo/plugin/RoadTitle.h"
#include "platform/roadinfo/plugin/TargetStore.h"

namespace {

int NewNode(TTargetStore &store, int titleKey)
{
    return store.Insert(QStringLiteral("rd_node"), QStringLiteral("id"), {QStringLiteral("title_key")}, {titleKey});
}

} // namespace

QString TRoadInternodalSegment::GetSegmentName()
{
    return Text("StartName") + QStringLiteral(" - ") + Text("EndName");
}

void TRoadInternodalSegment::BeforeWrite(int titleKey)
{
    // Key 0 means no node yet; a key that is already set stays, which keeps a shared node shared.
    if (Integer("StartNodeKey") == 0)
        Set("StartNodeKey", NewNode(*context.Store, titleKey));
    if (Integer("EndNodeKey") == 0)
        Set("EndNodeKey", NewNode(*context.Store, titleKey));
}

std::shared_ptr<IRoadInternodalSegment> TRoadInternodalSegment::SplitAt(double km, const QString &name)
{
    // The ends themselves are refused, as either would leave a part of zero length; the negated
    // test also refuses NaN.
    if (!(km > StartKm() && km < EndKm()))
        throw ERoadInfoError(QStringLiteral("Точка деления %1 км лежит вне участка %2 - %3 км")
                                 .arg(km).arg(StartKm()).arg(EndKm()));
    const auto title = Title();
    // Done ahead of the transaction because the new node's row needs the title's key.
    const int titleKey = title->EnsureSaved();
    const auto part = std::dynamic_pointer_cast<TRoadInternodalSegment>(title->NewObject(TCreation::Object, 10));
    // A full copy taken before the first change, for the catch block to put back.
    const TObjectData savedOld = data;
    TObjectData &added = part->Data();
    added.Km = km;
    added.EndKm = EndKm();
    // Must run before EndName and EndNodeKey are overwritten below: the new part takes over the
    // old far end. Splitting "A - B", 2 to 5 km, at 3 with name "C" gives "A - C", 2 to 3, and "C
    // - B", 3 to 5.
    for (const char *inherited : {"Kind", "Side", "EndName", "EndNodeKey"}) {
        if (data.Properties.contains(QString::fromLatin1(inherited)))
            added.Properties.insert(QString::fromLatin1(inherited), data.Properties.value(QString::fromLatin1(inherited)));
    }
    added.Properties.insert(QStringLiteral("StartName"), name);
    data.EndKm = km;
    Set("EndName", name);
    try {
        TStoreTransaction transaction(*context.Store);
        const int node = NewNode(*context.Store, titleKey);
        Set("EndNodeKey", node);
        part->SetStartNodeKey(node);
        WriteRows(titleKey);
        part->WriteRows(titleKey);
        transaction.Commit();
    } catch (...) {
        // The transaction covers rows, not objects, so the old data and the title's list are
        // restored by hand.
        data = savedOld;
        title->Forget(part.get());
        throw;
    }
    return part;
}
