/*
 * Moves finished runs to disk in the order they were queued, on one background thread that starts
 * with the first run. Keep hands a run over through queue_, Work takes it out, and Store compares
 * it with the level's best file, picks the name, writes it through WriteWhole and then has Trim
 * bring the folder back within its limits. mutex_ guards the queue and the two flags, and changed_
 * serves the worker and Flush alike. digests_ and sequence_ are touched by the worker alone and so
 * need no lock.
 */
#include "play/replay_shelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/services/worker_log.h"
#include "play/content_digest.h"

namespace furrow {

namespace {

// Comes after the extension, as in "CareerMode-03.best.replay.tmp", so Entries does not count a
// file still being written.
constexpr const char* kTemporary = ".tmp";
constexpr const char* kBest = ".best";

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct ShelfEntry {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool best = false;
};

std::vector<ShelfEntry> Entries(const std::filesystem::path& folder) {
    std::vector<ShelfEntry> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!EndsWith(name, ReplayShelf::kExtension) || !entry.is_regular_file(error)) {
            continue;
        }
        ShelfEntry shelved;
        shelved.path = entry.path();
        shelved.size = entry.file_size(error);
        shelved.written = entry.last_write_time(error);
        shelved.best = EndsWith(name, std::string(kBest) + ReplayShelf::kExtension);
        entries.push_back(shelved);
    }
    // Oldest first; names break ties, and they carry the time of writing.
    std::sort(entries.begin(), entries.end(), [](const ShelfEntry& a, const ShelfEntry& b) {
        return a.written != b.written ? a.written < b.written : a.path < b.path;
    });
    return entries;
}

}  // namespace

ReplayShelf::ReplayShelf(std::filesystem::path folder, std::filesystem::path assetsFolder, WorkerLog& log)
    : folder_(std::move(folder)), assetsFolder_(std::move(assetsFolder)), log_(log) {}

ReplayShelf::~ReplayShelf() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Work leaves its loop once the queue is empty, so the join lasts until the queued runs are
    // dealt with.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void ReplayShelf::Keep(ReplayFile run) {
    if (folder_.empty()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(run));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { Work(); });
        }
    }
    // Flush waits on the same condition, so waking just one waiter could miss the worker.
    changed_.notify_all();
}

void ReplayShelf::Flush() {
    std::unique_lock lock(mutex_);
    // A run being written has already left the queue, hence busy_. A write that failed ends the
    // wait too.
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string ReplayShelf::LevelStem(const std::string& scene, int level) {
    char stem[96];
    // Pads to two digits: level 3 gives "-03", 120 gives "-120". A long scene name is cut to fit.
    std::snprintf(stem, sizeof stem, "%s-%02d", scene.c_str(), level);
    return stem;
}

std::filesystem::path ReplayShelf::BestPath(const std::filesystem::path& folder, const std::string& scene,
                                            int level) {
    return folder / (LevelStem(scene, level) + kBest + kExtension);
}

void ReplayShelf::Work() {
    // Left by a game killed while writing: never a whole replay.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (EndsWith(entry.path().filename().string(), kTemporary)) {
            std::filesystem::remove(entry.path(), error);
        }
    }
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: what is still queued is dealt with first.
        if (queue_.empty()) {
            return;
        }
        ReplayFile run = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, or Flush could see an empty queue while this run is
        // unwritten.
        busy_ = true;
        lock.unlock();
        try {
            Store(std::move(run));
        } catch (const std::exception& fault) {
            log_.Error(std::string("[replay] cannot keep a replay: ") + fault.what());
        }
        lock.lock();
        busy_ = false;
        changed_.notify_all();
    }
}

void ReplayShelf::Store(ReplayFile run) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log_.Error("[replay] cannot make " + folder_.string() + ": " + error.message());
        return;
    }
    run.contentDigest = DigestOf(run.scene);
    const std::filesystem::path best = BestPath(folder_, run.scene, run.level);
    bool better = true;
    if (std::filesystem::exists(best, error)) {
        try {
            const ReplayFile kept = ReplayFile::Load(best);
            // A kept run of other content is no measure for this one and gives way whatever its
            // outcome.
            better = kept.contentDigest != run.contentDigest || run.outcome.BetterThan(kept.outcome);
        } catch (const std::exception& fault) {
            // A best run that cannot be read is replaced, never played, and kept aside as it is.
            const std::filesystem::path aside = best.string() + ".damaged";
            std::filesystem::rename(best, aside, error);
            log_.Error("[replay] " + best.string() + ": " + fault.what() + "; moved aside to " +
                       aside.filename().string() + " and replaced");
        }
    }
    const std::string stem = LevelStem(run.scene, run.level);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The counter keeps two runs of the same millisecond apart: "CareerMode-03.5000-0.replay",
    // "CareerMode-03.5000-1.replay".
    const std::filesystem::path recent =
        folder_ / (stem + "." + std::to_string(now) + "-" + std::to_string(sequence_++) + kExtension);
    // Encoded before the old best is moved, so an exception here leaves it in place.
    const std::vector<std::uint8_t> bytes = run.Encode();
    if (better) {
        // The run it beats stays among the recent ones.
        if (std::filesystem::exists(best, error)) {
            // Renaming keeps the time of last write, so Trim ranks the beaten run by when it was
            // written, not by when it was beaten.
            std::filesystem::rename(best, recent, error);
        }
        WriteWhole(best, bytes);
    } else {
        WriteWhole(recent, bytes);
    }
    Trim();
}

void ReplayShelf::Trim() {
    std::vector<ShelfEntry> entries = Entries(folder_);
    std::error_code error;
    const long recent =
        std::count_if(entries.begin(), entries.end(), [](const ShelfEntry& e) { return !e.best; });
    // Seven other runs give 2, and the two oldest go; three give -2, and none goes.
    long surplus = recent - kRecentKept;
    std::uintmax_t total = 0;
    for (const ShelfEntry& entry : entries) {
        total += entry.size;
    }
    std::vector<ShelfEntry> kept;
    for (const ShelfEntry& entry : entries) {
        if (!entry.best && surplus > 0) {
            std::filesystem::remove(entry.path, error);
            total -= entry.size;
            --surplus;
        } else {
            kept.push_back(entry);
        }
    }
    // Over the cap: other runs go first, then best ones, the oldest of each first.
    for (bool best : {false, true}) {
        for (const ShelfEntry& entry : kept) {
            // Checked before each removal: 35 MiB with other runs of 1 MiB each loses three of
            // them and stops at 32 MiB.
            if (total <= kMaxBytes) {
                return;
            }
            if (entry.best == best && std::filesystem::remove(entry.path, error)) {
                total -= entry.size;
            }
        }
    }
}

std::uint64_t ReplayShelf::DigestOf(const std::string& scene) {
    if (const auto found = digests_.find(scene); found != digests_.end()) {
        return found->second;
    }
    // A digest that cannot be taken is remembered as 0, and a scene is not digested again while
    // the shelf lives.
    const std::uint64_t digest = ContentDigest::Of(assetsFolder_, scene).value_or(0);
    digests_[scene] = digest;
    return digest;
}

bool ReplayShelf::WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path temporary = path.string() + kTemporary;
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        log_.Error("[replay] cannot write " + temporary.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // A write may take less than asked: after 600 of 1000 bytes the next one starts at 600 and
        // asks for 400.
        const ssize_t part = ::write(file, bytes.data() + written, bytes.size() - written);
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            log_.Error("[replay] cannot write " + temporary.string() + ": " + std::strerror(errno));
            ::close(file);
            ::unlink(temporary.c_str());
            return false;
        }
        written += static_cast<std::size_t>(part);
    }
    // Synced before the rename, or after a power cut the final name could stand for content that
    // never reached the disk.
    const bool synced = ::fsync(file) == 0;
    ::close(file);
    // rename replaces an earlier file of that name in one step, so a reader finds the old one or
    // the new one.
    if (!synced || ::rename(temporary.c_str(), path.c_str()) != 0) {
        log_.Error("[replay] cannot write " + path.string() + ": " + std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself survives a power cut only once the folder is synced.
    if (const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

}  // namespace furrow
