/*
 * Checks how nested updates gather change flags into one notice, and how the undo manager records,
 * rolls back, trims and frees blocks. The setters of Sample record the old value together with a
 * callback to the same setter, so a rollback takes the ordinary path and notifies the owner again.
 * RecordingOwner lends the manager and keeps the flags it hears. Begin and end, start and finish,
 * lock and unlock must be paired, and a surplus closing call raises.
 */
#include "library/core/undo/UndoItems.h"
#include "library/core/undo/UndoManager.h"
#include "library/core/undo/UpdatableObject.h"

#include "library/core/containers/Object.h"
#include "library/core/system/DeveloperSession.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// An owner that counts what it is told and lends its undo manager (or none).
class RecordingOwner : public TUnknownObject, public virtual IObjectEvents
{
public:
    // The manager is borrowed and may be null, which stands for an owner without undo.
    explicit RecordingOwner(TUndoManager *manager) : manager(manager) {}
    TUndoManager *GetUndoManager() override { return manager; }
    // One entry is added per notice, so the tests can check the number and order of notices as
    // well as their flags.
    void Changed(IInterface *Sender, std::uint32_t Flags) override { told.push_back(Flags); }

    TUndoManager *manager;
    std::vector<std::uint32_t> told;
};

// A figure-like object with two values, each change recorded for undo.
class Sample : public TUpdatableObject
{
public:
    using TUpdatableObject::TUpdatableObject;

    void SetX(int value)
    {
        // The old value has to be recorded before it is overwritten. The callback captures this
        // object, so the item must not be run after the object is gone.
        UndoAddInteger(GetUndoManager(), x, "x", [this](int old) { SetX(old); });
        x = value;
        // This setter reports flag 1 and SetPoint flag 4, so the union of both is 5.
        Changed(1);
    }
    void SetPoint(const TModelPoint &value)
    {
        UndoAddModelPoint(GetUndoManager(), point, "p", [this](const TModelPoint &old) { SetPoint(old); });
        point = value;
        Changed(4);
    }

    int x = 0;
    TModelPoint point;
    int begins = 0, ends = 0;

protected:
    void DoBeginUpdate(const QString &Name) override
    {
        TUpdatableObject::DoBeginUpdate(Name);
        ++begins;
    }
    void DoEndUpdate() override { ++ends; }
};

// Reports its lifetime through a counter outside itself, so a test can see whether a payload was
// freed without touching it.
class Counted : public TObject
{
public:
    explicit Counted(int &alive) : alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    int &alive;
};

}  // namespace

TEST(UpdatableObject, UpdateSequences)
{
    struct Case {
        const char *Name;
        bool WithManager;
        std::function<void(Sample &)> Run;
        int Hooks;                             // begin and end hooks each
        std::vector<std::uint32_t> Told;      // what the owner heard
        std::size_t Blocks;                    // undo blocks left
        int X;
    } cases[] = {
        {"nested pairs tell once with the union", false,
         [](Sample &s) {
             // The inner end stays silent; the outermost one reports 1 | 4 = 5, and the hooks run
             // only once.
             s.BeginUpdate("a");
             s.SetX(5);
             s.BeginUpdate("b");
             s.SetPoint({1, 2});
             s.EndUpdate();
             s.EndUpdate();
         },
         1, {5}, 0, 5},
        {"a change after the update reports only its flags", false,
         [](Sample &s) {
             // The gathered flags must be cleared at the end, or the later SetX would report 5
             // instead of 1.
             s.BeginUpdate("a");
             s.SetPoint({1, 1});
             s.EndUpdate();
             s.SetX(3);
         },
         1, {4, 1}, 0, 3},
        {"no change leaves no block", true,
         [](Sample &s) {
             // An update without changes neither notifies the owner nor leaves an empty block.
             s.BeginUpdate("a");
             s.EndUpdate();
         },
         1, {}, 0, 0},
        {"a kept update leaves one block", true,
         [](Sample &s) {
             s.BeginUpdate("a");
             s.SetX(7);
             s.SetX(8);
             s.EndUpdate();
         },
         1, {1}, 1, 8},
        {"a cancelled update restores, tells once, leaves no block", true,
         [](Sample &s) {
             // Cancelling restores both values but does not close the update, so EndUpdate is
             // still needed. The hooks run twice, yet the owner hears a single notice.
             s.BeginUpdate("a");
             s.SetX(7);
             s.SetPoint({3, 3});
             s.CancelUpdate();
             s.EndUpdate();
         },
         2, {5}, 0, 0},
        {"without a manager cancel changes nothing", false,
         [](Sample &s) {
             // Without a manager no old value was recorded, so x keeps 7 and the change is still
             // reported.
             s.BeginUpdate("a");
             s.SetX(7);
             s.CancelUpdate();
             s.EndUpdate();
         },
         1, {1}, 0, 7},
    };
    for (const Case &c : cases) {
        // Each case gets fresh objects. They are destroyed in reverse order, so the manager
        // outlives the owner and the sample that point to it.
        TUndoManager manager;
        RecordingOwner owner(c.WithManager ? &manager : nullptr);
        Sample sample(&owner);
        c.Run(sample);
        EXPECT_EQ(sample.begins, c.Hooks) << c.Name;
        EXPECT_EQ(sample.ends, c.Hooks) << c.Name;
        EXPECT_EQ(owner.told, c.Told) << c.Name;
        EXPECT_EQ(manager.UndoBlocks.size(), c.Blocks) << c.Name;
        EXPECT_EQ(sample.x, c.X) << c.Name;
        // Nesting must return to 0, which shows that each block opened by the case was closed.
        EXPECT_EQ(manager.Nesting, 0) << c.Name;
        EXPECT_FALSE(sample.IsUpdating()) << c.Name;
    }
}

TEST(UpdatableObject, UnbalancedAndTooDeepUpdatesRaise)
{
    Sample sample(nullptr);
    EXPECT_THROW(sample.EndUpdate(), Exception);
    for (int i = 0; i < TCustomUpdatableObject::MaxUpdateCount; ++i)
        sample.BeginUpdate("a");
    EXPECT_THROW(sample.BeginUpdate("a"), Exception);
    // The refused call must not be counted, or the number of EndUpdate calls needed would no
    // longer match.
    EXPECT_EQ(sample.GetUpdateCount(), TCustomUpdatableObject::MaxUpdateCount);
}

TEST(UndoManager, RollingBackAKeptBlockRestoresInsideOneUpdate)
{
    TUndoManager manager;
    RecordingOwner owner(&manager);
    Sample sample(&owner);
    sample.BeginUpdate("Изменение");
    sample.SetX(1);
    sample.SetPoint({5, 6});
    sample.EndUpdate();
    ASSERT_EQ(manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(manager.UndoBlocks[0]->Name(), "Изменение");

    // Drops the notice of the recording phase, so that only the rollback is measured below.
    owner.told.clear();
    TUndoBlock &block = *manager.UndoBlocks[0];
    manager.UndoState = usUndoing;
    // The items call the setters, which would record again; the lock keeps them from doing so
    // while the block is being read.
    UndoLock(&manager);
    // Items run newest first, undoing the changes in the reverse of the order in which they were
    // made.
    for (int i = block.GetCount() - 1; i >= 0; --i)
        UndoExecuteItem(block.GetItem(i));
    UndoUnlock(&manager);
    EXPECT_EQ(sample.x, 0);
    EXPECT_EQ(sample.point.X, 0);
    EXPECT_EQ(owner.told, std::vector<std::uint32_t>{5});
    // One begin belongs to the recording and one to the rollback, which encloses both restored
    // values.
    EXPECT_EQ(sample.begins, 2);
}

TEST(UndoManager, LockedManagerRecordsNothingAndFreesAnOwnedPayloadAtOnce)
{
    int alive = 0;
    TUndoManager manager;
    UndoLock(&manager);
    // The payload is handed over even when nothing is recorded and null is returned, so the caller
    // must not delete it afterwards.
    EXPECT_EQ(UndoAddObject(&manager, new Counted(alive), true, "o", [](TObject *) {}), nullptr);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(UndoAddInteger(&manager, 1, "i", [](int) {}), nullptr);
    UndoUnlock(&manager);
    EXPECT_THROW(UndoUnlock(&manager), Exception);

    // Recorded and discarded: freed with the block. Rolled back: handed over.
    TObject *handed = nullptr;
    // No block was started, so the item gets a block of its own, and clearing the list frees the
    // payload with it.
    UndoAddObject(&manager, new Counted(alive), true, "o", [&](TObject *o) { handed = o; });
    EXPECT_EQ(alive, 1);
    manager.UndoBlocks.clear();
    EXPECT_EQ(alive, 0);
    TUndoItem *item = UndoAddObject(&manager, new Counted(alive), true, "o",
                                    [&](TObject *o) { handed = o; });
    // Running the item passes ownership to the callback. Clearing the blocks then leaves the
    // payload alive, and the receiver has to delete it.
    UndoExecuteItem(item);
    manager.UndoBlocks.clear();
    EXPECT_EQ(alive, 1);
    delete handed;
    EXPECT_EQ(alive, 0);
}

TEST(UndoManager, ItemsPassTheirValuesBack)
{
    TUndoManager manager;
    std::vector<int> got;
    TModelPointDynArray points;
    // Groups the three items below into one block, so that a single finish call decides about all
    // of them.
    UndoStart(&manager, "block");
    UndoAddIndexedIntegerPair2(&manager, 1, 2, 3, 4, "",
                               [&](int a, int b, int c, int d) { got.insert(got.end(), {a, b, c, d}); });
    UndoAddIndexedModelPointArray(&manager, 9, {{1, 2}, {3, 4}}, "",
                                  [&](int index, const TModelPointDynArray &p) {
                                      got.push_back(index);
                                      points = p;
                                  });
    UndoAddBoolean(&manager, true, "", [&](bool v) { got.push_back(v ? 1 : 0); });
    // Finishing with rollback runs the recorded callbacks and keeps no block.
    UndoFinishMode(&manager, ufRollback);
    // Rolled back newest first.
    EXPECT_EQ(got, (std::vector<int>{1, 9, 1, 2, 3, 4}));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].Y, 4);
    EXPECT_TRUE(manager.UndoBlocks.empty());
    // The block is already closed, so another finish has no partner and raises.
    EXPECT_THROW(UndoFinish(&manager), Exception);
    // A missing callback is refused when the item is recorded, not later when it would be run.
    EXPECT_THROW(UndoAddInteger(&manager, 1, "i", nullptr), Exception);
}

TEST(UndoManager, TrimmingKeepsTheNewestBlockAndIdlesWhileUndoing)
{
    TUndoManager manager;
    // Any block exceeds this limit, yet the newest one is kept, so the last change can still be
    // undone.
    manager.SizeLimit = 1;
    for (int i = 0; i < 3; ++i)
        UndoAddInteger(&manager, i, QString("b%1").arg(i), [](int) {});
    ASSERT_EQ(manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(manager.UndoBlocks[0]->Name(), "b2");
    // The used size must shrink with the removed blocks, or later trimming would work from a wrong
    // total.
    EXPECT_EQ(manager.UsedSize, manager.UndoBlocks[0]->Size());

    // While undoing, new items go to the redo list; while redoing, they go back to the undo list.
    // That list then holds 2 blocks despite the limit, because trimming rests in these states.
    manager.UndoState = usUndoing;
    UndoAddInteger(&manager, 5, "redo", [](int) {});
    EXPECT_EQ(manager.RedoBlocks.size(), 1u);
    manager.UndoState = usRedoing;
    UndoAddInteger(&manager, 6, "again", [](int) {});
    EXPECT_EQ(manager.UndoBlocks.size(), 2u);
}

TEST(UndoManager, UnnamedBlocksAreRefusedOnlyInDeveloperSessions)
{
    // The developer flag is shared by the whole process, so it is saved here and put back at the
    // end for the other tests.
    const bool was = IsDeveloperSession();
    for (bool developer : {false, true}) {
        SetDeveloperSession(developer);
        TUndoManager manager;
        if (developer) {
            EXPECT_THROW(UndoStart(&manager, QString()), Exception);
        } else {
            UndoStart(&manager, QString());
            UndoFinish(&manager);
        }
    }
    // A failed EXPECT does not leave the test, so this line is still reached after one.
    SetDeveloperSession(was);
}
