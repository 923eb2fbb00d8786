#pragma once

namespace furrow::test {

// A SQLite VFS over the default one that counts every write, sync and truncate of every file
// SQLite opens in this process (database, -wal, journals, backups) and kills the process with
// SIGKILL just before the call of a chosen number, so a test can end the game before each step that
// reaches the disk. Test processes only: it becomes the default VFS of the whole process.
class KillingVfs {
public:
    // `killBefore` 0 counts without killing. Call once, before the first database is opened.
    static void Install(long killBefore);
    // Calls counted so far.
    static long Calls();
};

}  // namespace furrow::test
