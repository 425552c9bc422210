#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

// Stored type codes: the index of the value's alternative in Entry.
enum Type { kInt = 0, kFloat = 1, kText = 2 };

PlayerPrefs* g_current = nullptr;


// Prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql, std::string* error) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK && error) *error = sqlite3_errmsg(db);
    }
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    if (error) *error = std::string(sql) + ": " + (msg ? msg : sqlite3_errmsg(db));
    sqlite3_free(msg);
    return false;
}

// A single-text-result pragma, e.g. "PRAGMA quick_check".
bool pragmaText(sqlite3* db, const char* sql, std::string& out, std::string* error) {
    Statement st(db, sql, error);
    if (!st) return false;
    int rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) {
        if (error) *error = std::string(sql) + ": " + sqlite3_errmsg(db);
        return false;
    }
    const unsigned char* t = sqlite3_column_text(st.s, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
    return true;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Floats are shown in their shortest form (0.04, not 0.03999999910593033).
nlohmann::json floatJson(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return nlohmann::json(std::strtod(std::string(buf, res.ptr).c_str(), nullptr));
}

}  // namespace

std::filesystem::path PlayerPrefs::defaultDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "ridgeflip";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/ridgeflip";
    return {};
}

PlayerPrefs::PlayerPrefs(const std::filesystem::path& directory) {
    if (directory.empty()) {
        std::fprintf(stderr, "ridgeflip: no save directory known (XDG_DATA_HOME and HOME unset); progress is kept in memory only\n");
        return;
    }
    file_ = directory / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        std::fprintf(stderr, "ridgeflip: %s: cannot create the save directory (%s); progress is kept in memory only\n",
                     directory.c_str(), ec.message().c_str());
        return;
    }
    std::string error;
    if (openFile(&error)) return;
    moveAside(error);
    values_.clear();
    if (openFile(&error)) return;
    std::fprintf(stderr, "ridgeflip: %s: %s; progress is kept in memory only\n", file_.c_str(), error.c_str());
    closeDb();
}

PlayerPrefs::~PlayerPrefs() {
    if (g_current == this) g_current = nullptr;
    closeDb();
}

PlayerPrefs& PlayerPrefs::current() {
    static PlayerPrefs inMemory;
    return g_current ? *g_current : inMemory;
}

void PlayerPrefs::setCurrent(PlayerPrefs* prefs) { g_current = prefs; }

bool PlayerPrefs::openFile(std::string* error) {
    closeDb();
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        closeDb();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    std::string mode, check;
    // quick_check reads every page: a damaged file is caught here, not at a later save.
    if (!pragmaText(db_, "PRAGMA quick_check", check, error)) return false;
    if (check != "ok") {
        if (error) *error = "integrity check failed: " + check;
        return false;
    }
    // Everything is read and checked before anything is written, so a damaged file is moved
    // aside exactly as it was found.
    std::string tables;
    if (!pragmaText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables, error)) return false;
    if (tables != "0" && !loadAll(error)) return false;
    if (!pragmaText(db_, "PRAGMA journal_mode=WAL", mode, error)) return false;
    if (mode != "wal") {
        if (error) *error = "cannot switch to write-ahead logging (journal mode " + mode + ")";
        return false;
    }
    // FULL syncs the log at every commit: a save that returned is on the disk.
    return exec(db_, "PRAGMA synchronous=FULL", error) &&
           exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                error);
}

bool PlayerPrefs::loadAll(std::string* error) {
    Statement st(db_, "SELECT key, type, value, typeof(value) FROM prefs", error);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st.s, 0);
        std::string key = k ? reinterpret_cast<const char*>(k) : "";
        int type = sqlite3_column_int(st.s, 1);
        std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 3));
        if (type == kInt && stored == "integer") {
            values_[key] = static_cast<int>(sqlite3_column_int64(st.s, 2));
        } else if (type == kFloat && stored == "real") {
            values_[key] = static_cast<float>(sqlite3_column_double(st.s, 2));
        } else if (type == kText && stored == "text") {
            const unsigned char* t = sqlite3_column_text(st.s, 2);
            values_[key] = std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st.s, 2)));
        } else {
            if (error) *error = "key \"" + key + "\" holds a value of unknown type " + std::to_string(type) + " (" + stored + ")";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        if (error) *error = std::string("reading the values: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void PlayerPrefs::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PlayerPrefs::moveAside(const std::string& why) {
    closeDb();
    std::string base = file_.string() + ".corrupt-" + timestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        std::fprintf(stderr, "ridgeflip: %s: unusable save store (%s) and it cannot be moved aside (%s); removing it\n",
                     file_.c_str(), why.c_str(), ec.message().c_str());
        std::filesystem::remove(file_, ec);
    } else {
        movedAside_ = target;
        std::fprintf(stderr, "ridgeflip: %s: unusable save store (%s); moved aside to %s, starting from an empty store\n",
                     file_.c_str(), why.c_str(), target.c_str());
    }
    // The log and index of the damaged file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        if (!movedAside_.empty()) std::filesystem::rename(side, movedAside_.string() + suffix, ec);
        if (movedAside_.empty() || ec) std::filesystem::remove(side, ec);
    }
}

const PlayerPrefs::Entry* PlayerPrefs::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PlayerPrefs::getInt(std::string_view key, int defaultValue) const {
    const Entry* e = find(key);
    return e && std::holds_alternative<int>(*e) ? std::get<int>(*e) : defaultValue;
}

float PlayerPrefs::getFloat(std::string_view key, float defaultValue) const {
    const Entry* e = find(key);
    return e && std::holds_alternative<float>(*e) ? std::get<float>(*e) : defaultValue;
}

std::string PlayerPrefs::getString(std::string_view key, std::string_view defaultValue) const {
    const Entry* e = find(key);
    return e && std::holds_alternative<std::string>(*e) ? std::get<std::string>(*e) : std::string(defaultValue);
}

bool PlayerPrefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PlayerPrefs::put(std::string_view key, Entry value) {
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
    dirty_.emplace(key);
}

void PlayerPrefs::setInt(std::string_view key, int value) { put(key, value); }
void PlayerPrefs::setFloat(std::string_view key, float value) { put(key, value); }
void PlayerPrefs::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void PlayerPrefs::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PlayerPrefs::deleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool PlayerPrefs::save() {
    if (!hasPendingChanges()) return true;
    if (!db_) return false;
    std::string error;
    auto fail = [&](const std::string& what) {
        exec(db_, "ROLLBACK", nullptr);
        std::fprintf(stderr, "ridgeflip: %s: save failed (%s); the changes stay pending\n", file_.c_str(), what.c_str());
        return false;
    };
    if (!exec(db_, "BEGIN IMMEDIATE", &error)) return fail(error);
    if (clearAll_ && !exec(db_, "DELETE FROM prefs", &error)) return fail(error);
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", &error);
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1", &error);
    if (!upsert || !remove) return fail(error);
    for (const std::string& key : dirty_) {
        const Entry* e = find(key);
        sqlite3_stmt* s = e ? upsert.s : remove.s;
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (e) {
            sqlite3_bind_int(s, 2, static_cast<int>(e->index()));
            if (auto* i = std::get_if<int>(e)) sqlite3_bind_int(s, 3, *i);
            else if (auto* f = std::get_if<float>(e)) sqlite3_bind_double(s, 3, *f);
            else {
                const std::string& t = std::get<std::string>(*e);
                sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        if (sqlite3_step(s) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
    if (!exec(db_, "COMMIT", &error)) return fail(error);
    dirty_.clear();
    clearAll_ = false;
    return true;
}

std::string PlayerPrefs::dumpJson() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (auto* i = std::get_if<int>(&value)) out[key] = *i;
        else if (auto* f = std::get_if<float>(&value)) out[key] = floatJson(*f);
        else out[key] = std::get<std::string>(value);
    }
    // Text that is not UTF-8 is shown with replacement characters rather than refused.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
