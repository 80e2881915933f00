#include "platform/com/streams/FileShareLock.h"

#include <array>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Offsets of the lock bytes: far past any data a file can hold.
constexpr off_t LockBase = off_t(0x7FFFFFFF00000000LL);
enum LockSlot : off_t { AccessRead = 0, AccessWrite = 1, DenyRead = 2, DenyWrite = 3 };

bool SetLock(int handle, short type, off_t slot)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = LockBase + slot;
    lock.l_len = 1;
    return fcntl(handle, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file description holds a lock on slot.
bool OthersHold(int handle, off_t slot)
{
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = LockBase + slot;
    lock.l_len = 1;
    if (fcntl(handle, F_OFD_GETLK, &lock) != 0)
        return false;
    return lock.l_type != F_UNLCK;
}

} // namespace

TFileShareLock::~TFileShareLock()
{
    Release();
}

bool TFileShareLock::Acquire(int handle, bool handleReadable, const char *path,
                             const TFileSharing &sharing)
{
    Release();
    lockHandle = handle;
    if (!handleReadable) {
        lockHandle = open(path, O_RDONLY | O_CLOEXEC);
        if (lockHandle < 0)
            return true; // an unreadable file cannot take part in the sharing
        ownsHandle = true;
    }
    const std::array<std::pair<bool, LockSlot>, 4> held{{{sharing.read, AccessRead},
                                                          {sharing.write, AccessWrite},
                                                          {sharing.denyRead, DenyRead},
                                                          {sharing.denyWrite, DenyWrite}}};
    // Our own locks first, then the check: two opens racing each other both see the other and
    // fail rather than both succeeding.
    for (const auto &[wanted, slot] : held)
        if (wanted)
            SetLock(lockHandle, F_RDLCK, slot);
    const bool conflict = (sharing.read && OthersHold(lockHandle, DenyRead)) ||
                          (sharing.write && OthersHold(lockHandle, DenyWrite)) ||
                          (sharing.denyRead && OthersHold(lockHandle, AccessRead)) ||
                          (sharing.denyWrite && OthersHold(lockHandle, AccessWrite));
    if (conflict) {
        Release();
        return false;
    }
    return true;
}

void TFileShareLock::Release()
{
    if (lockHandle < 0)
        return;
    for (off_t slot : {AccessRead, AccessWrite, DenyRead, DenyWrite}) {
        struct flock lock{};
        lock.l_type = F_UNLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = LockBase + slot;
        lock.l_len = 1;
        fcntl(lockHandle, F_OFD_SETLK, &lock);
    }
    if (ownsHandle)
        close(lockHandle);
    lockHandle = -1;
    ownsHandle = false;
}
