// The key-value preference store: typed int, float and text values under string keys, kept
// in one SQLite file. Sets change the store in memory; `save` writes every pending change in
// one committed, fully synced transaction, so a save that returned survives a kill or a power
// cut. Reads never touch the disk.
//
// A file that cannot be opened or fails its integrity check is moved aside to a timestamped
// name (reported on stderr) and replaced by an empty store; the game then starts from defaults.
#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace eng {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // $XDG_DATA_HOME/ridgeflip, else ~/.local/share/ridgeflip (empty when neither is known).
    static std::filesystem::path defaultDirectory();

    // Opens (creating the directory and the file when missing) <directory>/prefs.sqlite.
    explicit PlayerPrefs(const std::filesystem::path& directory);
    // A store in memory only: nothing is written anywhere.
    PlayerPrefs() = default;
    ~PlayerPrefs();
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

    // Commits every change since the last save. False (reported on stderr) when the disk
    // refused it; the changes stay pending and the next save tries again.
    bool save();
    bool hasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

    // Every stored key and its value as one JSON object, keys sorted.
    std::string dumpJson() const;

    const std::filesystem::path& file() const { return file_; }
    // Where a damaged store was moved to by the constructor, empty when none was.
    const std::filesystem::path& movedAside() const { return movedAside_; }
    // False when even a fresh file could not be made; the store then lives in memory only.
    bool isPersistent() const { return db_ != nullptr; }

private:
    using Entry = std::variant<int, float, std::string>;

    bool openFile(std::string* error);   ///< opens, checks and loads; false leaves the file untouched
    bool loadAll(std::string* error);
    void closeDb();
    void moveAside(const std::string& why);
    const Entry* find(std::string_view key) const;
    void put(std::string_view key, Entry value);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Entry, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;   ///< keys changed or deleted since the last save
    bool clearAll_ = false;                      ///< deleteAll since the last save
};

}  // namespace eng
