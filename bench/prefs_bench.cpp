// The saved-progress store: a committed write, a cached read, and opening a store of 1,000 keys.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log.h"
#include "platform/prefs/prefs_store.h"

namespace furrow {
namespace {

// A data folder of its own under the temporary directory, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "furrow-prefs-bench-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            throw std::runtime_error("cannot create " + pattern);
        }
        path_ = buffer.data();
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Each write is committed to the file (WAL, synchronous NORMAL) before SetInt returns.
void BM_PrefsSetIntCommitted(benchmark::State& state) {
    BenchFolder folder;
    Log log;
    log.Mute();
    PrefsStore store(folder.Path(), log);
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("TotalEarning", ++value);
    }
    if (!store.IsSaving()) {
        state.SkipWithError("the store did not save");
    }
}
BENCHMARK(BM_PrefsSetIntCommitted);

void BM_PrefsGetInt(benchmark::State& state) {
    BenchFolder folder;
    Log log;
    log.Mute();
    PrefsStore store(folder.Path(), log);
    for (int i = 0; i < 100; ++i) {
        store.SetInt("Star" + std::to_string(i), i % 3 + 1);
    }
    store.SetInt("TotalEarning", 2500);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("TotalEarning"));
    }
}
BENCHMARK(BM_PrefsGetInt);

// Open, checks, and loading every key into memory; the store of the previous open is closed
// outside the timing.
void BM_PrefsOpen1000Keys(benchmark::State& state) {
    BenchFolder folder;
    Log log;
    log.Mute();
    {
        PrefsStore store(folder.Path(), log);
        for (int i = 0; i < 1000; ++i) {
            if (i % 4 == 0) {
                store.SetString("text" + std::to_string(i), "2026-12-22T20:15:25.1234567+01:00");
            } else {
                store.SetInt("key" + std::to_string(i), i);
            }
        }
    }
    for (auto _ : state) {
        auto store = std::make_unique<PrefsStore>(folder.Path(), log);
        benchmark::DoNotOptimize(store->GetInt("key1"));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrefsOpen1000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
