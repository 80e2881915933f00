#include "import/engine/TargetSaveGroup.h"

#include "import/engine/ImportEngineContext.h"
#include "platform/roadinfo/RoadInfoSystem.h"

TTargetSaveGroup::TTargetSaveGroup(const TImportEngineContext &context) : group(context.SaveGroup.get())
{
    if (group)
        group->BeginSaveGroup();
}

// Reached without Commit only while an error leaves the step: that error is the one to
// report, so a commit that fails as well (the target went away) stays silent.
TTargetSaveGroup::~TTargetSaveGroup()
{
    if (!group)
        return;
    try {
        group->CommitSaveGroup();
    } catch (...) {
    }
}

void TTargetSaveGroup::Commit()
{
    IRoadInfoSaveGroup *committed = group;
    group = nullptr;
    if (committed)
        committed->CommitSaveGroup();
}
