/*
 * Follows a PrefsStore through a folder that cannot be written and then can again. The test
 * process fills a store, takes write permission away, and has a child process open it and report
 * what it sees as name=value lines. The child gives write permission back partway; the test
 * process then compares the whole report and reopens the store to see what reached the file. When
 * run as root, the files change owner first, and the child switches to that account before it
 * opens anything.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/child_process.h"
#include "support/prefs_fixture.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

// Root ignores file modes, so a test run as root drops to "nobody" before touching the store;
// the folder then belongs to nobody, who may make it writable again.
struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
};

std::optional<Account> Nobody() {
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr) {
        return std::nullopt;
    }
    return Account{entry->pw_uid, entry->pw_gid};
}

// The user goes last: after setuid the process is no longer root and could change neither its
// groups nor its gid. setgroups(0, nullptr) clears the supplementary groups, which setgid leaves
// alone.
bool DropTo(const Account& account) {
    return setgroups(0, nullptr) == 0 && setgid(account.gid) == 0 && setuid(account.uid) == 0;
}

void Report(int fd, const std::string& name, const std::string& value) {
    test::WriteAll(fd, name + "=" + value + "\n");
}

class PrefsReadOnlyTest : public test::PrefsFixture {};

TEST_F(PrefsReadOnlyTest, ReadOnlyFolderKeepsReadsReportsNotSavingAndRetries) {
    const fs::path data = folder_ / "data";
    {
        PrefsStore store(data, log_);
        store.SetInt("TotalEarning", 1234);
        store.SetString("Controls", "Gyro");
    }
    const fs::path file = data / PrefsStore::kFileName;
    std::optional<Account> nobody;
    if (geteuid() == 0) {
        nobody = Nobody();
        if (!nobody) {
            GTEST_SKIP() << "running as root without a \"nobody\" account to drop to";
        }
        // Nobody needs only search permission on the fixture folder to reach data inside it by
        // name.
        fs::permissions(folder_.Path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        for (const fs::path& owned : {data, file}) {
            ASSERT_EQ(chown(owned.c_str(), nobody->uid, nobody->gid), 0);
        }
        // The closed store may have left more than the database here, such as backups, and the
        // child must own those too.
        for (const auto& entry : fs::directory_iterator(data)) {
            ASSERT_EQ(chown(entry.path().c_str(), nobody->uid, nobody->gid), 0);
        }
    }
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readOnly);
    // Execute stays on so that files inside can still be opened by name; without write, no -wal or
    // other new file can be created in the folder.
    fs::permissions(data, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);

    const test::ChildResult result = test::RunInChild([&](int fd) {
        if (nobody && !DropTo(*nobody)) {
            Report(fd, "dropped", "no");
            return 1;
        }
        Log log;
        log.Mute();
        log.StartCapture();
        PrefsStore store(data, log);
        Report(fd, "cash", std::to_string(store.GetInt("TotalEarning")));
        Report(fd, "controls", store.GetString("Controls"));
        Report(fd, "saving at open", store.IsSaving() ? "yes" : "no");
        store.SetInt("TotalEarning", 2000);
        Report(fd, "cash after a write", std::to_string(store.GetInt("TotalEarning")));
        Report(fd, "saving after a write", store.IsSaving() ? "yes" : "no");
        Report(fd, "save", store.Save() ? "yes" : "no");
        Report(fd, "warned", log.Contains("[prefs] not saving: ") ? "yes" : "no");

        // The folder becomes writable again: the next change writes everything kept in memory.
        fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
        // 2000 was set while nothing could be saved, so this write of another key has to carry it
        // along.
        store.SetInt("FirstBtn", 1);
        Report(fd, "saving after the folder came back", store.IsSaving() ? "yes" : "no");
        Report(fd, "told", log.Contains("[prefs] saving again to ") ? "yes" : "no");
        return 0;
    });

    EXPECT_EQ(result.exitCode, 0) << result.report;
    EXPECT_EQ(result.report,
              "cash=1234\n"
              "controls=Gyro\n"
              "saving at open=no\n"
              "cash after a write=2000\n"
              "saving after a write=no\n"
              "save=no\n"
              "warned=yes\n"
              "saving after the folder came back=yes\n"
              "told=yes\n");

    PrefsStore store(data, log_);
    EXPECT_EQ(store.GetInt("TotalEarning"), 2000);
    EXPECT_EQ(store.GetInt("FirstBtn"), 1);
    EXPECT_EQ(store.GetString("Controls"), "Gyro");
}

}  // namespace
}  // namespace furrow
