#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/child_process.h"
#include "support/prefs_fixture.h"
#include "support/running_child.h"

namespace furrow {
namespace {

constexpr int kKills = 60;
constexpr int kSlots = 24;

// Write number `sequence` of the endless run: a mix of integers, texts and deletions over a few
// keys, so that a kill can land in any kind of write. The same number always means the same
// write, so a child may redo the one that was in flight when its predecessor died.
struct Change {
    std::string key;
    std::optional<PrefsValue> value;
};

Change ChangeNumber(int sequence) {
    const int slot = sequence % kSlots;
    Change change{"slot" + std::to_string(slot), std::nullopt};
    if (sequence % 29 == 0) {
        return change;
    }
    // Slots keep one type, as game keys do.
    if (slot % 2 == 0) {
        change.value = PrefsValue(static_cast<std::int32_t>(sequence));
    } else {
        change.value = PrefsValue("value " + std::to_string(sequence) + " \"quoted\"\n");
    }
    return change;
}

// The child: writes from `first` on, reporting each number once its write has returned, and
// saves now and then so that kills also land in syncs and backups.
int WriteUntilKilled(const std::filesystem::path& folder, int first, int reportFd) {
    Log log;
    log.Mute();
    PrefsStore store(folder, log);
    for (int sequence = first;; ++sequence) {
        const Change change = ChangeNumber(sequence);
        if (!change.value) {
            store.DeleteKey(change.key);
        } else if (const auto* number = std::get_if<std::int32_t>(&*change.value)) {
            store.SetInt(change.key, *number);
        } else {
            store.SetString(change.key, std::get<std::string>(*change.value));
        }
        if (!store.IsSaving()) {
            test::WriteAll(reportFd, "not saving\n");
            return 1;
        }
        if (sequence % 64 == 0) {
            store.Save();
        }
        test::WriteAll(reportFd, std::to_string(sequence) + "\n");
    }
}

std::optional<PrefsValue> Stored(const PrefsStore& store, const std::string& key) {
    if (!store.HasKey(key)) {
        return std::nullopt;
    }
    const std::string text = store.GetString(key);
    if (!text.empty()) {
        return PrefsValue(text);
    }
    return PrefsValue(store.GetInt(key));
}

class PrefsDurabilityTest : public test::PrefsFixture {};

TEST_F(PrefsDurabilityTest, EveryAcknowledgedWriteSurvivesSigkillAtAnyMoment) {
    std::mt19937 random(20261222);
    // The value of every slot after the last acknowledged write.
    std::map<std::string, std::optional<PrefsValue>> expected;
    int acknowledged = -1;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill) + " after write " + std::to_string(acknowledged));
        // Some kills come before the first write, while the store opens or recovers.
        const int writesBeforeKill = kill == 0 ? 1 : std::uniform_int_distribution<int>(0, 300)(random);
        const int extraMicroseconds = std::uniform_int_distribution<int>(0, 1500)(random);
        {
            const std::filesystem::path folder = folder_.Path();
            const int first = acknowledged + 1;
            test::RunningChild child(
                [&folder, first](int reportFd) { return WriteUntilKilled(folder, first, reportFd); });
            for (int seen = 0; seen < writesBeforeKill; ++seen) {
                const std::optional<std::string> line = child.ReadLine();
                ASSERT_TRUE(line) << "the child stopped early";
                ASSERT_EQ(std::stoi(*line), acknowledged + 1) << *line;
                acknowledged = std::stoi(*line);
                const Change change = ChangeNumber(acknowledged);
                expected[change.key] = change.value;
            }
            usleep(static_cast<useconds_t>(extraMicroseconds));
            ASSERT_TRUE(child.Kill()) << "the child ended before it was killed";
            // What it acknowledged before dying is still in the pipe.
            while (const std::optional<std::string> line = child.ReadLine()) {
                ASSERT_EQ(std::stoi(*line), acknowledged + 1) << *line;
                acknowledged = std::stoi(*line);
                const Change change = ChangeNumber(acknowledged);
                expected[change.key] = change.value;
            }
        }

        auto store = OpenStore();
        ASSERT_EQ(store->OpenReport().outcome, PrefsOpenReport::Outcome::Opened)
            << store->OpenReport().problem;
        // The write in flight at the kill may or may not have landed; every earlier one must have.
        const Change inFlight = ChangeNumber(acknowledged + 1);
        for (int slot = 0; slot < kSlots; ++slot) {
            const std::string key = "slot" + std::to_string(slot);
            const std::optional<PrefsValue> found = Stored(*store, key);
            const auto wanted = expected.find(key);
            const std::optional<PrefsValue> acked = wanted == expected.end() ? std::nullopt : wanted->second;
            if (found != acked) {
                EXPECT_EQ(key, inFlight.key) << "an acknowledged write to " << key << " was lost";
                EXPECT_TRUE(found == inFlight.value) << key;
            }
        }
    }
    EXPECT_GT(acknowledged, kKills) << "the children wrote hardly anything";
    // Kills inside a save leave at most a half-made copy outside the rotation.
    const PrefsBackups backups(StoreFile());
    int checked = 0;
    for (int generation = 1; generation <= PrefsBackups::kGenerations; ++generation) {
        if (!std::filesystem::exists(backups.Generation(generation))) {
            continue;
        }
        const std::filesystem::path copy = folder_ / ("copy" + std::to_string(generation));
        std::filesystem::create_directories(copy);
        std::filesystem::copy_file(backups.Generation(generation), copy / PrefsStore::kFileName);
        EXPECT_EQ(PrefsStore(copy, log_).OpenReport().outcome, PrefsOpenReport::Outcome::Opened)
            << "generation " << generation;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace furrow
