#pragma once

class IRoadInfoSaveGroup;
struct TImportEngineContext;

// The saves of one logged step of a run (a section, the segments of a new title) reach the
// target with one commit, made before the step's closing line is logged: the log reports
// nothing that the target does not hold, and a target that goes away during the step loses
// only the step, which the log has not reported. A step that an error ends keeps what it
// saved, as when every save committed at once. Without a target that groups saves, every save
// commits at once.
class TTargetSaveGroup
{
public:
    explicit TTargetSaveGroup(const TImportEngineContext &context);
    ~TTargetSaveGroup();
    TTargetSaveGroup(const TTargetSaveGroup &) = delete;
    TTargetSaveGroup &operator=(const TTargetSaveGroup &) = delete;

    // Raises when the target cannot commit (it went away).
    void Commit();

private:
    IRoadInfoSaveGroup *group;
};
