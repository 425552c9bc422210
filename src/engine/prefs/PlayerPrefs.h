// The key-value preference store: typed int, float and text values under string keys, kept
// in one SQLite file in the save folder. Sets change the store in memory; `save` writes every
// pending change in one committed, fully synced transaction, so a save that returned survives
// a kill or a power cut. Reads never touch the disk.
//
// Only a file SQLite calls corrupt or not a database is moved aside (to a timestamped name)
// and replaced by an empty store. Any other fault (the folder owned by another copy of the
// game, read-only, full, locked, not openable) keeps the file as it is: the store plays on
// with what it could read, saves are retried, and `problem` says what is not being saved.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/SaveFolder.h"

struct sqlite3;

namespace eng {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // On a desktop $XDG_DATA_HOME/ridgeflip, else ~/.local/share/ridgeflip (empty when neither
    // is known); on a phone, which has neither, appStorageDirectory().
    static std::filesystem::path defaultDirectory();
    // SDL's writable folder of the application (SDL_GetPrefPath): a phone's private storage of
    // the app. Empty when SDL knows none.
    static std::filesystem::path appStorageDirectory();

    // Opens (creating the folder and the file when missing) <directory>/prefs.sqlite.
    explicit PlayerPrefs(const std::filesystem::path& directory);
    // A store in memory only, by choice: nothing is written anywhere and nothing is a problem.
    PlayerPrefs() = default;
    ~PlayerPrefs();   ///< retries a save that failed
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // The store the game uses: the one the application set, else one in memory only, so that
    // code run without an application (tests, tools) never touches a player's save.
    static PlayerPrefs& current();
    static void setCurrent(PlayerPrefs* prefs);   ///< not owned; nullptr returns to the default

    // A value of another type under the key reads as the default.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits every change since the last save. False (and reported) when the change did not
    // reach the disk; it stays pending and the next save tries again. Inside a Batch it only
    // returns true: the batch commits when it ends.
    bool save();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    // Everything one event writes, saved as one transaction: a kill keeps all of it or none.
    // Batches nest; the outermost one commits when it ends.
    class Batch {
    public:
        explicit Batch(PlayerPrefs& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }
        ~Batch() {
            if (--prefs_.batchDepth_ == 0) prefs_.save();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PlayerPrefs& prefs_;
    };

    // Every stored key and its value as one JSON object, keys sorted.
    std::string dumpJson() const;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged store was moved to by the constructor, empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // Whether saves go to a file (false: the store lives in memory only).
    bool isPersistent() const { return db_ != nullptr; }
    // Why what this run changes is not (or not all) on the disk, for the player to see; empty
    // while every change has been saved, and always for a store in memory by choice.
    const std::string& problem() const { return openProblem_.empty() ? saveProblem_ : openProblem_; }

    // Fault injection for tests: runs just before each commit (a test may end the process there).
    inline static std::function<void()> beforeCommit;

private:
    using Entry = std::variant<int, float, std::string>;
    enum class Open { Ok, Damaged, Failed };

    Open openFile(std::string& error);   ///< opens, checks and loads; never changes the file when not Ok
    bool prepare(std::string& error);    ///< write-ahead logging, syncing, the table
    void readOnly(const std::string& why);
    bool loadAll(std::string& error, int& code);
    void closeDb();
    bool moveAside(const std::string& why);
    const Entry* find(std::string_view key) const;
    void put(std::string_view key, Entry value);

    std::unique_ptr<SaveFolder> folder_;
    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    bool prepared_ = false;           ///< prepare succeeded on db_
    std::string openProblem_;         ///< why this run cannot save at all
    std::string saveProblem_;         ///< why the last save failed; cleared when one succeeds
    int batchDepth_ = 0;
    std::map<std::string, Entry, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;   ///< keys changed or deleted since the last save
    bool clearAll_ = false;                      ///< deleteAll since the last save
};

}  // namespace eng
