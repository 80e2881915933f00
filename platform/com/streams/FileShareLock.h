#pragma once

// The sharing of an open file among the program's processes: each open holds shared
// open-file-description locks on reserved offsets far past any data, one for each access it
// has (read, write) and one for each access it denies to others. An open may proceed when no
// other open denies an access it asks for and no other open has an access it denies.
struct TFileSharing
{
    bool read = false;
    bool write = false;
    bool denyRead = false;
    bool denyWrite = false;
};

class TFileShareLock
{
public:
    TFileShareLock() = default;
    ~TFileShareLock();
    TFileShareLock(const TFileShareLock &) = delete;
    TFileShareLock &operator=(const TFileShareLock &) = delete;

    // Takes the locks of sharing on the open file description of handle (which stays owned by
    // the caller and must outlive the lock) or, when handle was not opened for reading, on a
    // description of its own opened from path. False, holding nothing, on a conflict.
    bool Acquire(int handle, bool handleReadable, const char *path, const TFileSharing &sharing);
    void Release();

private:
    int lockHandle = -1;
    bool ownsHandle = false;
};
