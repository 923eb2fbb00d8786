#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "play/replay_file.h"

namespace furrow {

class WorkerLog;

// The folder of replay files ($XDG_STATE_HOME/furrow/replays): the best run of each level
// ("CareerMode-03.best.replay") and the last few other runs ("CareerMode-03.<time>.replay"),
// within a size cap. Runs are written on a thread of the shelf's own, so that a level's end never
// waits for the disk; each file goes to a temporary name, is synced and then renamed, so that a
// game killed at any moment leaves whole files only (and temporary ones, cleared at the next
// start). A best run that cannot be read is moved aside (".damaged") and replaced. The shelf
// finishes what is queued before it goes.
class ReplayShelf {
public:
    // Runs other than the best ones that are kept, over all levels.
    static constexpr int kRecentKept = 5;
    // Bytes of replay files kept at most; the oldest other runs go first, then the oldest best ones.
    static constexpr std::uintmax_t kMaxBytes = 32u << 20;
    static constexpr const char* kExtension = ".replay";

    ReplayShelf(std::filesystem::path folder, std::filesystem::path assetsFolder, WorkerLog& log);
    ~ReplayShelf();
    ReplayShelf(const ReplayShelf&) = delete;
    ReplayShelf& operator=(const ReplayShelf&) = delete;

    // Queues `run` (its content digest is filled in on the way); a shelf without a folder keeps
    // nothing.
    void Keep(ReplayFile run);
    // Waits until everything queued is written.
    void Flush();

    const std::filesystem::path& Folder() const { return folder_; }
    // "CareerMode-03".
    static std::string LevelStem(const std::string& scene, int level);
    static std::filesystem::path BestPath(const std::filesystem::path& folder, const std::string& scene,
                                          int level);

private:
    void Work();
    void Store(ReplayFile run);
    void Trim();
    std::uint64_t DigestOf(const std::string& scene);
    // Writes `bytes` as `path` through a temporary file; false (logged) when it cannot.
    bool WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

    std::filesystem::path folder_;
    std::filesystem::path assetsFolder_;
    WorkerLog& log_;
    // Worker side only.
    std::map<std::string, std::uint64_t> digests_;
    std::uint64_t sequence_ = 0;
    // Shared.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<ReplayFile> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace furrow
