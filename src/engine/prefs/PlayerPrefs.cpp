/*
 * Keeps typed values in a map that every getter reads, and mirrors it to one SQLite table. The
 * constructor claims the folder, then opens, checks and loads the file; a damaged file is renamed
 * and the open repeated, while other open failures fall back to a read-only load that ends with
 * the connection closed. Setters and deletes change the map and note the key in dirty_, and save
 * turns those notes into one transaction. A null db_ therefore means memory only, and the pending
 * notes are dropped only once a commit has succeeded or deleteAll replaces them.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Number.h"

namespace eng {

namespace {

// Stored type codes: the index of the value's alternative in Entry.
enum Type { kInt = 0, kFloat = 1, kText = 2 };

// How long a statement waits for a lock held by another connection before it fails.
constexpr int kBusyMilliseconds = 1000;

PlayerPrefs* g_current = nullptr;

// Only these mean the file itself is bad; every other failure leaves it alone.
bool isDamage(int code) {
    // Extended result codes keep the primary code in their low byte, so a specific corruption code
    // such as 779 (11 + 3 * 256) reduces to SQLITE_CORRUPT, 11.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Prepared statement that finalizes itself.
struct Statement {
    sqlite3_stmt* s = nullptr;
    // A failed prepare leaves s null, which the bool conversion reports. The error and code are
    // written only on failure, so several statements can share them without a later success
    // erasing an earlier message.
    Statement(sqlite3* db, const char* sql, std::string& error, int& code) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            error = std::string(sql) + ": " + sqlite3_errmsg(db);
            code = sqlite3_extended_errcode(db);
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(s); }
    explicit operator bool() const { return s != nullptr; }
};

bool exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
    // The message is copied into the string before sqlite3_free releases it. SQLite may supply
    // none, in which case the connection's own last error stands in.
    if (error) *error = std::string(sql) + ": " + (msg ? msg : sqlite3_errmsg(db));
    sqlite3_free(msg);
    return false;
}

// A single-text-result pragma or query, e.g. "PRAGMA quick_check".
bool queryText(sqlite3* db, const char* sql, std::string& out, std::string& error, int& code) {
    Statement st(db, sql, error, code);
    if (!st) return false;
    // No row counts as failure too, so callers can rely on having a result after true.
    if (sqlite3_step(st.s) != SQLITE_ROW) {
        error = std::string(sql) + ": " + sqlite3_errmsg(db);
        code = sqlite3_extended_errcode(db);
        return false;
    }
    const unsigned char* t = sqlite3_column_text(st.s, 0);
    // The text belongs to the statement, which is finalized on return, so it has to be copied out.
    // SQL NULL becomes an empty string.
    out = t ? reinterpret_cast<const char*>(t) : "";
    return true;
}

// A URI naming the file, for opening parameters that only URIs carry.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    std::string uri = "file:";
    for (char c : file.string()) {
        // In a URI '?' would start the parameters, '#' would start a fragment and '%' an escape,
        // so a path holding one would name another file. For example "a#1" becomes "a%231".
        if (c == '%' || c == '?' || c == '#') {
            // One percent sign, two hex digits and the terminator.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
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
    // Widening the float directly would expose its binary rounding. Printing it as a float yields
    // "0.04", and reading that text back as a double gives the value that JSON prints the same
    // way.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double shortest = f;
    eng::fromChars(buf, res.ptr, shortest);
    return nlohmann::json(shortest);
}

}  // namespace

std::filesystem::path PlayerPrefs::appStorageDirectory() {
    // SDL allocates this string, so it is copied into a path and released with SDL_free.
    char* dir = SDL_GetPrefPath("", "ridgeflip");
    if (!dir) return {};
    std::filesystem::path p(dir);
    SDL_free(dir);
    return p;
}

std::filesystem::path PlayerPrefs::defaultDirectory() {
#if defined(__ANDROID__)
    return appStorageDirectory();
#else
    // A relative XDG_DATA_HOME is ignored and HOME is tried next; otherwise the save's place would
    // depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "ridgeflip";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/ridgeflip";
    return {};
#endif
}

// Every path through here leaves a usable store. What differs is whether db_ stays open, which
// decides if save can reach a file, and which problem text is set.
PlayerPrefs::PlayerPrefs(const std::filesystem::path& directory) {
    if (directory.empty()) {
        openProblem_ = "no save folder known (XDG_DATA_HOME and HOME unset); progress is not saved";
        logProblem(openProblem_);
        return;
    }
    // The folder object lives as long as the store, and with it the lock that keeps other copies
    // of the game from writing.
    folder_ = std::make_unique<SaveFolder>(directory);
    file_ = folder_->file(kFileName);
    if (!folder_->owned()) {
        readOnly(folder_->problem());
        return;
    }
    std::string error;
    Open result = openFile(error);
    if (result == Open::Damaged) {
        // On failure moveAside has already closed the connection and logged the reason, so only
        // the player's text is set here and the store continues in memory.
        if (!moveAside(error)) {
            openProblem_ = file_.string() + ": the save store is damaged (" + error +
                           ") and cannot be moved aside; progress is not saved";
            return;
        }
        // The damaged file is gone from this name, so the second open creates an empty one. Any
        // result but Ok now, damage included, goes to the read-only path instead of another move.
        result = openFile(error);
    }
    if (result != Open::Ok) {
        readOnly(file_.string() + ": cannot open the save store (" + error + ")");
        return;
    }
    // Unlike the failures above, this one keeps the connection and the loaded values. The problem
    // goes in saveProblem_, not openProblem_, because save calls prepare again and clears it on
    // success.
    if (!prepare(error)) {
        saveProblem_ = file_.string() + ": " + error + "; saving is retried";
        logProblem(saveProblem_);
    }
}

PlayerPrefs::~PlayerPrefs() {
    if (g_current == this) g_current = nullptr;
    // Only changes whose save failed are retried: a change never saved was never meant to be.
    if (db_ && !saveProblem_.empty() && hasPendingChanges() && !save())
        logProblem(file_.string() + ": " + std::to_string(dirty_.size()) + " changed values were never saved");
    // Runs before the members are destroyed, so the database is closed while the folder lock is
    // still held.
    closeDb();
}

PlayerPrefs& PlayerPrefs::current() {
    static PlayerPrefs inMemory;
    return g_current ? *g_current : inMemory;
}

void PlayerPrefs::setCurrent(PlayerPrefs* prefs) { g_current = prefs; }

// Loads the whole file into values_ or leaves both the map and the connection empty. The result
// separates damage, which permits replacing the file, from failures that must leave it alone.
PlayerPrefs::Open PlayerPrefs::openFile(std::string& error) {
    closeDb();
    values_.clear();
    auto fail = [&](int code) {
        closeDb();
        // A read that broke off midway may have filled part of the map.
        values_.clear();
        return isDamage(code) ? Open::Damaged : Open::Failed;
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally returns a handle even when opening fails, and it carries the message and
        // must still be closed. It is null only when no memory could be had for it.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return fail(db_ ? sqlite3_extended_errcode(db_) : rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Set before the first query, so the check and the load also wait for a lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    int code = 0;
    std::string check;
    // quick_check reads every page: a damaged file is caught here, not at a later save.
    if (!queryText(db_, "PRAGMA quick_check", check, error, code)) return fail(code);
    if (check != "ok") {
        error = "integrity check failed: " + check;
        // quick_check reports damage as an ordinary row, not as an error code, so the code that
        // leads to Damaged has to be supplied here.
        return fail(SQLITE_CORRUPT);
    }
    // Everything is read and checked before anything is written, so a damaged file is moved
    // aside exactly as it was found.
    std::string tables;
    if (!queryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables, error, code))
        return fail(code);
    // A newly created file has no prefs table; the count is then "0" and there is nothing to load.
    // Creating the table is left to prepare.
    if (tables != "0" && !loadAll(error, code)) return fail(code);
    return Open::Ok;
}

// Sets up the connection for writing, and can be repeated after a failure since each step
// tolerates having been done. The constructor calls it once, and save calls it again while
// prepared_ is false.
bool PlayerPrefs::prepare(std::string& error) {
    int code = 0;
    std::string mode;
    if (!queryText(db_, "PRAGMA journal_mode=WAL", mode, error, code)) return false;
    if (mode != "wal") {
        error = "cannot switch to write-ahead logging (journal mode " + mode + ")";
        return false;
    }
    // FULL syncs the log at every commit: a save that returned is on the disk.
    prepared_ = exec(db_, "PRAGMA synchronous=FULL", &error) &&
                exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                     &error);
    return prepared_;
}

// Reads what the file holds without writing anything, not even SQLite's lock and index
// files; a folder on a read-only file system is read as it stands.
void PlayerPrefs::readOnly(const std::string& why) {
    closeDb();
    values_.clear();
    openProblem_ = why + "; progress made now is not saved";
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        std::string error;
        int code = 0;
        auto load = [&](const std::string& uri) {
            closeDb();
            values_.clear();
            if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
                error = db_ ? sqlite3_errmsg(db_) : "out of memory";
                return false;
            }
            sqlite3_busy_timeout(db_, kBusyMilliseconds);
            std::string tables;
            return queryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", tables, error, code) &&
                   (tables == "0" || loadAll(error, code));
        };
        // Without a write-ahead log to replay, the file alone is the whole store.
        std::filesystem::path wal = file_.string() + "-wal";
        // The second attempt runs only if the first failed. The immutable flag makes SQLite skip
        // locking and ignore any log, so with a non-empty log it would miss committed changes.
        bool loaded = load(fileUri(file_, "mode=ro")) ||
                      ((!std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0) &&
                       load(fileUri(file_, "immutable=1")));
        // Closed even after a successful load: the values stay in memory, and the null db_ makes
        // save return false and isPersistent report the truth.
        closeDb();
        if (!loaded) {
            values_.clear();
            openProblem_ += "; the saved progress could not be read either (" + error + "), so this run starts from defaults";
        }
    }
    logProblem(openProblem_);
}

// Adds rows to values_ without clearing it, so callers empty the map first and discard it on
// failure.
bool PlayerPrefs::loadAll(std::string& error, int& code) {
    Statement st(db_, "SELECT key, type, value, typeof(value) FROM prefs", error, code);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st.s, 0);
        std::string key = k ? reinterpret_cast<const char*>(k) : "";
        int type = sqlite3_column_int(st.s, 1);
        std::string stored = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 3));
        // The type code and SQLite's own storage class must agree, since a column accepts any
        // class. A row with code 1 but stored as "integer" is logged and skipped, not converted.
        if (type == kInt && stored == "integer") {
            values_[key] = static_cast<int>(sqlite3_column_int64(st.s, 2));
        } else if (type == kFloat && stored == "real") {
            values_[key] = static_cast<float>(sqlite3_column_double(st.s, 2));
        } else if (type == kText && stored == "text") {
            const unsigned char* t = sqlite3_column_text(st.s, 2);
            // The byte count is asked for after the text, so it measures the UTF-8 form just
            // fetched, and using it keeps zero bytes inside the value.
            values_[key] = std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st.s, 2)));
        } else {
            // One odd row costs that value only, never the rest of the save.
            logProblem(file_.string() + ": key \"" + key + "\" holds a value of unknown type " + std::to_string(type) +
                       " (" + stored + "); it reads as its default");
        }
    }
    // The loop also ends on an error. Accepting that would pass off a partly read save as the
    // whole one.
    if (rc != SQLITE_DONE) {
        error = std::string("reading the values: ") + sqlite3_errmsg(db_);
        code = sqlite3_extended_errcode(db_);
        return false;
    }
    return true;
}

void PlayerPrefs::closeDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // The synchronous setting belongs to a connection, so the next one has to be prepared anew.
    prepared_ = false;
}

// Renames the file within its own folder and records the new name in movedAside_. If the main file
// cannot be renamed, its log and index are not touched.
bool PlayerPrefs::moveAside(const std::string& why) {
    closeDb();
    std::string base = file_.string() + ".corrupt-" + timestamp();
    std::filesystem::path target = base;
    std::error_code ec;
    // Two moves within one second would share a name, so later ones get "-2", "-3" and so on, and
    // an earlier copy is not overwritten.
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        logProblem(file_.string() + ": damaged save store (" + why + ") cannot be moved aside (" + ec.message() +
                   "); it is left as it is");
        return false;
    }
    movedAside_ = target;
    logProblem(file_.string() + ": damaged save store (" + why + "); moved aside to " + target.string() +
               ", starting from an empty store");
    // The log and index of the damaged file must not be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = file_.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        // The side files take the moved file's new name, so the set still belongs together. One
        // that cannot be renamed is deleted, because left here it would be taken for the new
        // store's.
        std::filesystem::rename(side, movedAside_.string() + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    return true;
}

// Both containers use a transparent comparison, so a string_view is looked up without building a
// string. The pointer is valid until that entry is erased or the map cleared.
const PlayerPrefs::Entry* PlayerPrefs::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PlayerPrefs::getInt(std::string_view key, int defaultValue) const {
    const Entry* e = find(key);
    // Nothing is converted: after setFloat("x", 2), getInt("x", 7) returns 7.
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

// Ignores the type, so this can be true for a key whose getter returns the default.
bool PlayerPrefs::hasKey(std::string_view key) const { return find(key) != nullptr; }

// Marks the key even if the value is unchanged. The set holds a key once, so ten changes before a
// save cost one row, written with the last value.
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
    // Deleting an absent key leaves nothing pending.
    if (it == values_.end()) return;
    values_.erase(it);
    // A key in dirty_ but not in values_ is how save recognises a deletion.
    dirty_.emplace(key);
}

void PlayerPrefs::deleteAll() {
    values_.clear();
    // The table wipe covers all earlier changes. Keys set after this call enter dirty_ again and
    // are written after the wipe.
    dirty_.clear();
    clearAll_ = true;
}

// Writes the pending changes in a fixed order: the wipe if one is due, then each dirty key, then
// the commit. Pending state is cleared last, so a failure at any step leaves it whole for the next
// call.
bool PlayerPrefs::save() {
    if (!hasPendingChanges() || batchDepth_ > 0) return true;
    if (!db_) return false;   // in memory: by choice, or for a reason already reported
    std::string error;
    auto fail = [&](const std::string& what) {
        // Some failures come before a transaction is open; the rollback then fails and its result
        // is ignored. Passing no error string also keeps the original message intact.
        exec(db_, "ROLLBACK", nullptr);
        std::string problem = file_.string() + ": save failed (" + what + "); the changes are kept and saved at the next chance";
        // Repeated retries that fail for the same reason are logged once.
        if (problem != saveProblem_) logProblem(problem);
        saveProblem_ = problem;
        return false;
    };
    if (!prepared_ && !prepare(error)) return fail(error);
    // IMMEDIATE takes the write lock up front, so a conflict with another connection shows here,
    // before any row is changed.
    if (!exec(db_, "BEGIN IMMEDIATE", &error)) return fail(error);
    // Must precede the upserts, or it would delete the values set since deleteAll.
    if (clearAll_ && !exec(db_, "DELETE FROM prefs", &error)) return fail(error);
    int code = 0;
    Statement upsert(db_, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", error, code);
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1", error, code);
    if (!upsert || !remove) return fail(error);
    for (const std::string& key : dirty_) {
        const Entry* e = find(key);
        // The map decides what happens to a dirty key. After setInt("a", 1) and deleteKey("b"),
        // "a" is upserted with type 0 and value 1, and the row for "b" is deleted.
        sqlite3_stmt* s = e ? upsert.s : remove.s;
        // A statement that has run must be reset before new values can be bound. Old bindings need
        // no clearing, since each pass binds every parameter of its statement.
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (e) {
            // The variant index is the stored type code, so reordering Entry's alternatives would
            // make existing saves unreadable.
            sqlite3_bind_int(s, 2, static_cast<int>(e->index()));
            if (auto* i = std::get_if<int>(e)) sqlite3_bind_int(s, 3, *i);
            else if (auto* f = std::get_if<float>(e)) sqlite3_bind_double(s, 3, *f);
            else {
                const std::string& t = std::get<std::string>(*e);
                sqlite3_bind_text(s, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        // The message is copied into a string before fail runs its rollback, which would replace
        // it on the connection.
        if (sqlite3_step(s) != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    }
    // The transaction is still open here, so a process ending in this hook leaves the previous
    // save in force.
    if (beforeCommit) beforeCommit();
    if (!exec(db_, "COMMIT", &error)) return fail(error);
    dirty_.clear();
    clearAll_ = false;
    if (!saveProblem_.empty()) {
        saveProblem_.clear();
        logProblem(file_.string() + ": saving works again; every change is saved");
    }
    return true;
}

// Shows the map as it is now, including changes not yet saved.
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
