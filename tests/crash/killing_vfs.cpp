/*
 * Puts a counting layer between SQLite and the platform's default VFS. Install copies that VFS,
 * replaces its xOpen and registers the copy as the default. From then on Open places a small
 * header before each real file and hands SQLite the shim's method table, whose functions find the
 * real file through the header and forward the call. Write, Truncate and Sync pass through Count
 * first, which may end the process. The state is one static Shim, so the count runs across all
 * files together.
 */
#include "crash/killing_vfs.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>

namespace furrow::test {

namespace {

// One process-wide shim, as SQLite's VFS registry is process-wide.
struct Shim {
    // SQLite keeps the address of this struct after registration, so it must neither move nor be
    // destroyed while databases are in use.
    sqlite3_vfs vfs{};
    // Null until the first Install, which also makes it the mark of an installed shim.
    sqlite3_vfs* real = nullptr;
    sqlite3_io_methods methods{};
    long calls = 0;
    // Counted from 1. Since `calls` is raised before the comparison, 0 never matches.
    long killBefore = 0;
};

Shim& TheShim() {
    static Shim shim;
    return shim;
}

// SQLite allocates szOsFile bytes per open file: our header, then the real VFS's file.
struct ShimFile {
    // Must stay the first member: SQLite sees just this part, and the casts between sqlite3_file
    // and ShimFile rely on both having the same address.
    sqlite3_file base;
    // Points into the same block of memory, right behind this header, so there is nothing to free
    // separately.
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<ShimFile*>(file)->real;
}

// With `killBefore` 3, two calls go through and the third never reaches the real file. SIGKILL
// cannot be caught, so no destructor, rollback or flush runs afterwards.
void Count() {
    Shim& shim = TheShim();
    if (++shim.calls == shim.killBefore) {
        raise(SIGKILL);
    }
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
// Reads change nothing on the disk, so they are forwarded without being counted.
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Counting has to come before forwarding, or the fatal call would already have taken effect.
    // What earlier calls wrote survives in the system's cache, so this imitates a dead process and
    // not a power failure.
    Count();
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    Count();
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    Count();
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// The shared memory calls serve the index of the write-ahead log. They are not kill points.
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    Shim& shim = *static_cast<Shim*>(vfs->pAppData);
    auto* shimFile = reinterpret_cast<ShimFile*>(file);
    // The real file starts directly after the header, in the space that Install reserved through
    // szOsFile.
    shimFile->real = reinterpret_cast<sqlite3_file*>(shimFile + 1);
    // The real VFS must receive its own struct, because the pAppData of the copy holds the shim.
    const int code = shim.real->xOpen(shim.real, name, shimFile->real, flags, outFlags);
    // SQLite calls xClose only when pMethods is set, and the real file needs it exactly when it has
    // methods of its own.
    file->pMethods = shimFile->real->pMethods != nullptr ? &shim.methods : nullptr;
    return code;
}

}  // namespace

void KillingVfs::Install(long killBefore) {
    Shim& shim = TheShim();
    // Set before the early return, so another call restarts the count with a new kill point
    // without registering again.
    shim.killBefore = killBefore;
    shim.calls = 0;
    // After the first call the default VFS is the shim itself. Looking it up again would make
    // `real` point to the shim, and Open would call itself without end.
    if (shim.real != nullptr) {
        return;
    }
    shim.real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other functions, such as deleting files or checking for them,
    // so those bypass the counter.
    shim.vfs = *shim.real;
    shim.vfs.zName = "furrow-killing";
    shim.vfs.pAppData = &shim;
    // SQLite allocates this many bytes for a file. Without the header's share the real VFS would
    // write past the end of the block.
    shim.vfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + shim.real->szOsFile;
    shim.vfs.xOpen = Open;
    shim.vfs.pNext = nullptr;
    // The fields are filled by position, so the order must follow SQLite's struct. The leading 3
    // is the interface version that includes xFetch and xUnfetch.
    shim.methods = sqlite3_io_methods{3,
                                      Close,
                                      Read,
                                      Write,
                                      Truncate,
                                      Sync,
                                      FileSize,
                                      Lock,
                                      Unlock,
                                      CheckReservedLock,
                                      FileControl,
                                      SectorSize,
                                      DeviceCharacteristics,
                                      ShmMap,
                                      ShmLock,
                                      ShmBarrier,
                                      ShmUnmap,
                                      Fetch,
                                      Unfetch};
    // The 1 makes it the default, so databases opened without naming a VFS go through it.
    sqlite3_vfs_register(&shim.vfs, 1);
}

long KillingVfs::Calls() {
    return TheShim().calls;
}

}  // namespace furrow::test
