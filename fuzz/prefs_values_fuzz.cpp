// libFuzzer harness over the stored values as another program (or damage) could leave them: the
// input becomes rows of the prefs table, each a key and a value of any SQLite type (integers of
// any size, reals, texts, blobs, nulls, in either column), and the store's reading of them must
// take exactly the 32-bit integers and the texts and report every other row, never crash.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/sqlite_connection.h"

namespace {

// Reads the input front to back; what runs out reads as zero bytes.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return offset_ >= size_; }
    std::uint8_t Byte() { return offset_ < size_ ? data_[offset_++] : 0; }
    std::string Bytes(std::size_t count) {
        count = std::min(count, size_ - std::min(offset_, size_));
        std::string bytes(reinterpret_cast<const char*>(data_ + offset_), count);
        offset_ += count;
        return bytes;
    }
    std::int64_t Integer() {
        std::int64_t value = 0;
        const std::string bytes = Bytes(8);
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t offset_ = 0;
};

void Bind(sqlite3_stmt* insert, int column, Input& input) {
    switch (input.Byte() % 5) {
        case 0:
            sqlite3_bind_int64(insert, column, input.Integer());
            break;
        case 1: {
            double real = 0;
            const std::string bytes = input.Bytes(8);
            std::memcpy(&real, bytes.data(), bytes.size());
            sqlite3_bind_double(insert, column, real);
            break;
        }
        case 2: {
            const std::string text = input.Bytes(input.Byte());
            sqlite3_bind_text(insert, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = input.Bytes(input.Byte());
            sqlite3_bind_blob(insert, column, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert, column);
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("furrow-prefs-fuzz-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The store's own layout without its check, as another program could write it.
    sqlite3_exec(db,
                 "PRAGMA application_id = 1179800151; PRAGMA user_version = 1; "
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) "
                 "WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    Input input(data, size);
    int rows = 0;
    while (!input.Empty() && rows++ < 64) {
        const std::string key = input.Bytes(input.Byte() % 32);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Bind(insert, 2, input);
        Bind(insert, 3, input);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);

    const furrow::SqliteConnection connection(file, furrow::SqliteConnection::Mode::Immutable);
    if (furrow::PrefsSchema::Inspect(connection).state != furrow::PrefsSchema::State::Good) {
        std::fprintf(stderr, "prefs values fuzz: the table of our own layout was not taken as ours\n");
        std::abort();
    }
    const furrow::PrefsSchema::Rows read = furrow::PrefsSchema::ReadAll(connection);
    const long long stored = connection.QueryInteger("SELECT count(*) FROM prefs");
    if (static_cast<long long>(read.values.size() + read.problems.size()) != stored) {
        std::fprintf(stderr, "prefs values fuzz: %lld rows, %zu taken and %zu reported\n", stored,
                     read.values.size(), read.problems.size());
        std::abort();
    }
    return 0;
}
