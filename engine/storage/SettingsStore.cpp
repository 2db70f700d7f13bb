#include "engine/storage/SettingsStore.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

#include <sqlite3.h>

#include <bit>
#include <charconv>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace hx {

namespace {

constexpr const char* kTag = "Settings";
// How long a write waits for another process (a second game instance, a tool) to release the file.
constexpr int kBusyTimeoutMs = 1000;

// STRICT with ANY keeps each value in the storage class it was bound with (no affinity
// conversion). Floats are kept as their IEEE-754 binary32 bit pattern (an INTEGER), so every
// float, NaN payloads and -0 included, reads back bit for bit.
constexpr const char* kCreateTable =
    "CREATE TABLE settings("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('bool','int','float','string')), "
    "value ANY NOT NULL) STRICT, WITHOUT ROWID";
constexpr const char* kRead = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kWrite = "INSERT INTO settings(key, type, value) VALUES (?1, ?2, ?3) "
                               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

std::unique_ptr<SettingsStore>& instanceSlot() {
    static auto* slot = new std::unique_ptr<SettingsStore>();
    return *slot;
}

// Runs a statement that returns nothing of interest (or one text row, returned in `row`).
int exec(sqlite3* db, const char* sql, std::string* row = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (row && row->empty()) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *row = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool isDamage(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT: return false;
    default: return true;
    }
}

const char* typeName(int type) {
    static const char* names[] = {"bool", "int", "float", "string"};
    return names[type];
}

std::string floatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void syncDirectoryOf(const std::string& file) {
    fs::path dir = fs::path(file).parent_path();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames `file` and its companions to `file.damaged-<UTC time>` (plus "-2", "-3"... if that name
// is taken), keeping SQLite's suffixes so that the moved files still open together. True when
// nothing of the old store is left under the original names.
bool moveAside(const std::string& file) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string target = file + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = file + ".damaged-" + stamp + "-" + std::to_string(n);

    bool moved = true;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::string from = file + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            log::error(kTag, "cannot move %s aside: %s", from.c_str(), ec.message().c_str());
            moved = false;
        }
    }
    syncDirectoryOf(file);
    if (moved) log::warn(kTag, "moved the damaged settings file aside to %s", target.c_str());
    return moved;
}

// The schema check: either an empty database (the table is created on the spot) or exactly our
// table, as created by kCreateTable. Anything else is not our file.
// Returns SQLITE_OK, an SQLite error, or SQLITE_NOTADB for a schema that is not ours.
int checkSchema(sqlite3* db, bool& empty, std::string& problem) {
    std::string objects, sql;
    int rc = exec(db, "SELECT count(*) FROM sqlite_schema", &objects);
    if (rc == SQLITE_OK) rc = exec(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &sql);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return rc;
    }
    empty = objects == "0";
    if (empty || sql == kCreateTable) return SQLITE_OK;
    problem = sql.empty() ? "no settings table" : "unexpected schema: " + sql;
    return SQLITE_NOTADB;
}

} // namespace

SettingsStore& SettingsStore::instance() {
    auto& slot = instanceSlot();
    if (!slot) slot = open(Files::instance().dataDir() + "/settings.db");
    return *slot;
}

void SettingsStore::closeInstance() { instanceSlot().reset(); }

std::unique_ptr<SettingsStore> SettingsStore::open(const std::string& path) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(path));
    store->openFile();
    return store;
}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}

SettingsStore::~SettingsStore() { closeDb(); }

void SettingsStore::closeDb() {
    sqlite3_finalize(read_);
    sqlite3_finalize(write_);
    read_ = write_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    cache_.clear();
}

void SettingsStore::openFile() {
    std::string problem;
    Verdict verdict = openDb(problem);
    if (verdict == Verdict::Ok) return;

    std::error_code ec;
    bool exists = fs::is_regular_file(path_, ec);
    if (verdict == Verdict::Damaged && exists) {
        log::warn(kTag, "settings file %s is damaged (%s); starting a fresh store", path_.c_str(), problem.c_str());
        if (moveAside(path_) && openDb(problem) == Verdict::Ok) return;
    }
    log::error(kTag, "cannot use the settings file %s (%s); settings are kept in memory and lost at exit",
               path_.c_str(), problem.c_str());
    openMemory();
}

SettingsStore::Verdict SettingsStore::openDb(std::string& problem) {
    closeDb();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        closeDb();
        return isDamage(code) ? Verdict::Damaged : Verdict::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must not checkpoint into it: a damaged file
    // is moved aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    if (rc = exec(db_, "PRAGMA quick_check(1)", &check); rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        problem = "quick_check: " + check;
        closeDb();
        return Verdict::Damaged;
    }
    bool empty = false;
    if (rc = checkSchema(db_, empty, problem); rc != SQLITE_OK) {
        closeDb();
        return isDamage(rc) ? Verdict::Damaged : Verdict::Unavailable;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        closeDb();
        return Verdict::Damaged;
    }

    std::string mode;
    if (rc = exec(db_, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK) return fail(rc);
    // Only a file system without shared memory refuses WAL; a rollback journal with
    // synchronous=FULL is slower but just as durable, which beats keeping settings in memory.
    if (mode != "wal")
        log::warn(kTag, "%s cannot use WAL; staying in journal mode %s", path_.c_str(), mode.c_str());
    if (rc = exec(db_, "PRAGMA synchronous=FULL"); rc != SQLITE_OK) return fail(rc);
    if (empty) {
        if (rc = exec(db_, kCreateTable); rc != SQLITE_OK) return fail(rc);
        log::info(kTag, "created the settings store %s", path_.c_str());
    }
    if (!prepareStatements()) return fail(sqlite3_errcode(db_));
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    inMemory_ = false;
    return Verdict::Ok;
}

bool SettingsStore::openMemory() {
    closeDb();
    inMemory_ = true;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        exec(db_, kCreateTable) == SQLITE_OK && prepareStatements())
        return true;
    log::error(kTag, "cannot even keep settings in memory: %s", db_ ? sqlite3_errmsg(db_) : "out of memory");
    closeDb();
    return false;
}

bool SettingsStore::prepareStatements() {
    return sqlite3_prepare_v3(db_, kRead, -1, SQLITE_PREPARE_PERSISTENT, &read_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, kWrite, -1, SQLITE_PREPARE_PERSISTENT, &write_, nullptr) == SQLITE_OK;
}

SettingsStore::Row SettingsStore::numberRow(std::int64_t number) {
    Row row;
    row.valueType = SQLITE_INTEGER;
    row.number = number;
    return row;
}

SettingsStore::Row SettingsStore::textRow(const std::string& text) {
    Row row;
    row.valueType = SQLITE_TEXT;
    row.text = text;
    return row;
}

const SettingsStore::Row* SettingsStore::storedRow(const std::string& key) {
    if (auto cached = cache_.find(key); cached != cache_.end()) return &cached->second;
    if (!read_) return nullptr;
    sqlite3_bind_text(read_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(read_);
    Row row;
    if (rc == SQLITE_ROW) {
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(read_, 0));
        row.present = true;
        row.type = type ? type : "?";
        row.valueType = sqlite3_column_type(read_, 1);
        row.number = sqlite3_column_int64(read_, 1);
        if (row.valueType == SQLITE_TEXT)
            row.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(read_, 1)),
                            static_cast<std::size_t>(sqlite3_column_bytes(read_, 1)));
    } else if (rc != SQLITE_DONE) {
        log::error(kTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(read_);
    sqlite3_clear_bindings(read_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return nullptr; // not cached: the next read tries again
    return &cache_.emplace(key, std::move(row)).first->second;
}

const SettingsStore::Row* SettingsStore::typedRow(const std::string& key, Type type) {
    const Row* row = storedRow(key);
    if (!row || !row->present) return nullptr;
    const char* wanted = typeName(static_cast<int>(type));
    if (row->type != wanted) {
        log::warn(kTag, "\"%s\" is stored as %s, read as %s: giving the default", key.c_str(), row->type.c_str(),
                  wanted);
        return nullptr;
    }
    return row;
}

bool SettingsStore::getBool(const std::string& key, bool def) {
    const Row* row = typedRow(key, Type::Bool);
    if (!row) return def;
    if (row->valueType == SQLITE_INTEGER && (row->number == 0 || row->number == 1)) return row->number == 1;
    log::warn(kTag, "\"%s\" holds a malformed bool: giving the default", key.c_str());
    return def;
}

int SettingsStore::getInt(const std::string& key, int def) {
    const Row* row = typedRow(key, Type::Int);
    if (!row) return def;
    if (row->valueType == SQLITE_INTEGER && row->number >= INT_MIN && row->number <= INT_MAX)
        return static_cast<int>(row->number);
    log::warn(kTag, "\"%s\" holds a malformed int: giving the default", key.c_str());
    return def;
}

float SettingsStore::getFloat(const std::string& key, float def) {
    const Row* row = typedRow(key, Type::Float);
    if (!row) return def;
    if (row->valueType == SQLITE_INTEGER && row->number >= 0 && row->number <= UINT32_MAX)
        return std::bit_cast<float>(static_cast<std::uint32_t>(row->number));
    log::warn(kTag, "\"%s\" holds a malformed float: giving the default", key.c_str());
    return def;
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) {
    const Row* row = typedRow(key, Type::String);
    if (!row) return def;
    if (row->valueType == SQLITE_TEXT) return row->text;
    log::warn(kTag, "\"%s\" holds a malformed string: giving the default", key.c_str());
    return def;
}

sqlite3_stmt* SettingsStore::bindWrite(const std::string& key, Type type) {
    if (!write_) return nullptr;
    sqlite3_bind_text(write_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(write_, 2, typeName(static_cast<int>(type)), -1, SQLITE_STATIC);
    return write_;
}

bool SettingsStore::write(const std::string& key, Type type, sqlite3_stmt* stmt, Row written) {
    if (!stmt) {
        log::error(kTag, "no settings store: \"%s\" is not saved", key.c_str());
        return false;
    }
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        log::error(kTag, "cannot write %s \"%s\": %s", typeName(static_cast<int>(type)), key.c_str(),
                   sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Reads are served from what was last read or written; a failed write leaves the file to say.
    if (rc == SQLITE_DONE) {
        written.present = true;
        written.type = typeName(static_cast<int>(type));
        cache_[key] = std::move(written);
    } else {
        cache_.erase(key);
    }
    // In memory the value is kept for this run, but it is not durable: the caller is told so.
    return rc == SQLITE_DONE && !inMemory_;
}

bool SettingsStore::setBool(const std::string& key, bool value) {
    sqlite3_stmt* stmt = bindWrite(key, Type::Bool);
    if (stmt) sqlite3_bind_int(stmt, 3, value ? 1 : 0);
    return write(key, Type::Bool, stmt, numberRow(value ? 1 : 0));
}

bool SettingsStore::setInt(const std::string& key, int value) {
    sqlite3_stmt* stmt = bindWrite(key, Type::Int);
    if (stmt) sqlite3_bind_int(stmt, 3, value);
    return write(key, Type::Int, stmt, numberRow(value));
}

bool SettingsStore::setFloat(const std::string& key, float value) {
    sqlite3_stmt* stmt = bindWrite(key, Type::Float);
    if (stmt) sqlite3_bind_int64(stmt, 3, std::bit_cast<std::uint32_t>(value));
    return write(key, Type::Float, stmt, numberRow(std::bit_cast<std::uint32_t>(value)));
}

bool SettingsStore::setString(const std::string& key, const std::string& value) {
    sqlite3_stmt* stmt = bindWrite(key, Type::String);
    if (stmt) sqlite3_bind_text(stmt, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    return write(key, Type::String, stmt, textRow(value));
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> out;
    if (!db_) return out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings ORDER BY key", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        log::error(kTag, "cannot list the settings: %s", sqlite3_errmsg(db_));
        return out;
    }
    auto text = [&](int column) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Entry entry{text(0), text(1), {}};
        if (entry.type == "bool")
            entry.value = sqlite3_column_int64(stmt, 2) ? "true" : "false";
        else if (entry.type == "float")
            entry.value = floatText(std::bit_cast<float>(static_cast<std::uint32_t>(sqlite3_column_int64(stmt, 2))));
        else
            entry.value = text(2);
        out.push_back(std::move(entry));
    }
    sqlite3_finalize(stmt);
    return out;
}

} // namespace hx
