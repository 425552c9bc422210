/*
 * Checks the save store from the outside: values are set, saved and read back through a second
 * store on the same scratch folder, because only a new store proves what reached the disk. The
 * first store is closed by a block's end before the next one opens, as an open store owns its
 * folder. Damaged files are made by writing raw bytes or by cutting up a real store, then compared
 * with the copy that was moved aside. Tests that change environment variables put them back, since
 * the whole process shares them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sqlite3.h>

#include "../state/ScratchDir.h"
#include "engine/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are on file before the caller goes on.
void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Reads in binary, zero bytes included; a file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PlayerPrefs, SavedValuesOfEveryTypeSurviveReopening) {
    ScratchDir dir;
    {
        PlayerPrefs p(dir.path);
        EXPECT_TRUE(p.isPersistent());
        p.setInt("coins", 123456);
        p.setInt("negative", -1);
        p.setFloat("best", 95.5f);
        // 0.04 has no exact binary form, so the exact comparison after reopening holds only if the
        // float comes back bit for bit.
        p.setFloat("bonus", 0.04f);
        p.setString("end", "2026-12-23 01:02:03");
        // Quotes and SQL inside a value must be stored as plain text, neither ending the statement
        // nor running as part of it.
        p.setString("quote", "it's \"odd\"; DROP TABLE prefs; --");
        ASSERT_TRUE(p.save());
        EXPECT_FALSE(p.hasPendingChanges());
    }
    PlayerPrefs q(dir.path);
    EXPECT_EQ(q.getInt("coins"), 123456);
    EXPECT_EQ(q.getInt("negative"), -1);
    EXPECT_EQ(q.getFloat("best"), 95.5f);
    EXPECT_EQ(q.getFloat("bonus"), 0.04f);
    EXPECT_EQ(q.getString("end"), "2026-12-23 01:02:03");
    EXPECT_EQ(q.getString("quote"), "it's \"odd\"; DROP TABLE prefs; --");
    EXPECT_EQ(q.file(), dir.path / "prefs.sqlite");
}

TEST(PlayerPrefs, MissingKeysAndOtherTypesReadAsTheDefault) {
    ScratchDir dir;
    PlayerPrefs p(dir.path);
    p.setInt("i", 7);
    p.setString("s", "text");
    EXPECT_EQ(p.getInt("nothing", 42), 42);
    // No conversion between types: the key holds the int 7, yet reading it as a float gives the
    // default and not 7.0.
    EXPECT_EQ(p.getFloat("i", -1.f), -1.f);
    EXPECT_EQ(p.getString("i", "d"), "d");
    EXPECT_EQ(p.getInt("s", 5), 5);
    EXPECT_TRUE(p.hasKey("i"));
    EXPECT_FALSE(p.hasKey("nothing"));
    // A key changes type when set with another one.
    p.setFloat("i", 1.5f);
    EXPECT_EQ(p.getInt("i", 9), 9);
    EXPECT_EQ(p.getFloat("i"), 1.5f);
}

TEST(PlayerPrefs, OnlySavedChangesReachTheDisk) {
    ScratchDir dir;
    {
        PlayerPrefs p(dir.path);
        p.setInt("kept", 1);
        p.setInt("dropped", 2);
        ASSERT_TRUE(p.save());
        // These three changes, a delete, a new key and an overwrite, come after the save and are
        // dropped with the store: closing it does not save.
        p.deleteKey("dropped");
        p.setInt("unsaved", 3);
        p.setInt("kept", 10);
        EXPECT_TRUE(p.hasPendingChanges());
    }
    {
        PlayerPrefs p(dir.path);
        EXPECT_EQ(p.getInt("kept"), 1);
        EXPECT_TRUE(p.hasKey("dropped"));
        EXPECT_FALSE(p.hasKey("unsaved"));
        p.deleteKey("dropped");
        ASSERT_TRUE(p.save());
    }
    PlayerPrefs p(dir.path);
    EXPECT_FALSE(p.hasKey("dropped"));
    EXPECT_EQ(p.getInt("kept"), 1);
}

TEST(PlayerPrefs, DeleteAllThenSetKeepsOnlyTheNewValues) {
    ScratchDir dir;
    {
        PlayerPrefs p(dir.path);
        p.setInt("a", 1);
        p.setInt("b", 2);
        ASSERT_TRUE(p.save());
        // The delete covers what is already on disk, and the key set after it must survive the
        // same save. If the two were applied the other way round, "c" would be lost too.
        p.deleteAll();
        p.setInt("c", 3);
        ASSERT_TRUE(p.save());
    }
    PlayerPrefs p(dir.path);
    EXPECT_FALSE(p.hasKey("a"));
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_EQ(p.getInt("c"), 3);
    EXPECT_EQ(p.dumpJson(), R"({"c":3})");
}

TEST(PlayerPrefs, DumpShowsEveryKeySortedWithShortFloats) {
    ScratchDir dir;
    PlayerPrefs p(dir.path);
    p.setString("loadingTime", "-10");
    p.setFloat("bounds", 0.04f);
    p.setInt("coinCount", 250);
    p.setFloat("smallMapLessTime112", -1.f);
    // As a double, 0.04f would print as 0.03999999910593033; the dump gives the short form
    // instead. The float -1 keeps its ".0", which tells it from an int, and the text "-10" keeps
    // its quotes. Nothing was saved, so the dump shows the values in memory.
    EXPECT_EQ(p.dumpJson(), R"({"bounds":0.04,"coinCount":250,"loadingTime":"-10","smallMapLessTime112":-1.0})");
}

TEST(PlayerPrefs, DirectoryComesFromXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the pointers getenv returns may no longer hold after setenv. The old
    // pointers are used later only to tell a set variable from an unset one.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    struct Case { const char* xdg; const char* home; const char* expected; };
    // An absolute XDG_DATA_HOME wins over HOME; "relative/dir" is passed over and HOME decides.
    // With both unset the result is an empty path.
    for (const Case& c : {Case{"/data", "/home/u", "/data/ridgeflip"}, Case{nullptr, "/home/u", "/home/u/.local/share/ridgeflip"},
                          Case{"relative/dir", "/home/u", "/home/u/.local/share/ridgeflip"}, Case{"", "/home/u", "/home/u/.local/share/ridgeflip"},
                          Case{nullptr, nullptr, ""}}) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        if (c.home) setenv("HOME", c.home, 1); else unsetenv("HOME");
        EXPECT_EQ(PlayerPrefs::defaultDirectory().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

// The folder a phone build saves in comes from SDL; on this desktop SDL names the very folder
// the desktop build uses, and makes it.
TEST(PlayerPrefs, SdlsApplicationFolderIsTheDesktopSaveFolderHere) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    ScratchDir root;
    // Points at a scratch folder, so the folder made by this call does not land in the user's own
    // home.
    setenv("XDG_DATA_HOME", root.path.c_str(), 1);
    const std::filesystem::path app = PlayerPrefs::appStorageDirectory();
    // The added empty element gives the expected path a trailing slash, and path comparison tells
    // "a/b" from "a/b/".
    EXPECT_EQ(app, PlayerPrefs::defaultDirectory() / "");
    EXPECT_TRUE(std::filesystem::is_directory(app)) << app;
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else unsetenv("XDG_DATA_HOME");
}

// A store whose file is damaged in different ways is moved aside, reported, and replaced by
// an empty one that works.
TEST(PlayerPrefs, DamagedStoreIsMovedAsideAndReplaced) {
    struct Case {
        const char* name;
        // Gets the path of the store file in an empty folder and must leave a damaged file there.
        std::function<void(const std::filesystem::path&)> damage;
    };
    // In the header case the length 16 is given so that the closing zero byte is kept; with the 84
    // bytes after it, that makes the 100 bytes of a SQLite header.
    const std::vector<Case> cases = {
        {"garbage bytes", [](const auto& f) { writeFile(f, std::string(4096, '\x5a')); }},
        {"header only", [](const auto& f) { writeFile(f, std::string("SQLite format 3\0", 16) + std::string(84, '\xff')); }},
        {"truncated database", [](const auto& f) {
             {
                 PlayerPrefs p(f.parent_path());
                 const std::string filler(200, 'x');
                 // 2000 values of 200 characters are about 400 KB, so cutting the file to a third
                 // loses many pages of real content.
                 for (int i = 0; i < 2000; ++i) p.setString(std::to_string(i), filler);
                 ASSERT_TRUE(p.save());
             }
             // A write-ahead log left beside the file could supply the pages that the cut removes.
             std::filesystem::remove(f.string() + "-wal");
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 3);
         }},
        {"a page damaged inside", [](const auto& f) {
             {
                 PlayerPrefs p(f.parent_path());
                 for (int i = 0; i < 50; ++i) p.setString(std::to_string(i), std::string(300, 'y'));
                 ASSERT_TRUE(p.save());
             }
             std::string bytes = readFile(f);
             // The first page stays whole, so the file still begins like a sound database and the
             // damage lies in the table's own page.
             for (size_t i = 4096; i < 4096 + 12; ++i) bytes[i] = '\x7f';   // the header of the table's first page
             writeFile(f, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        auto file = dir.path / "prefs.sqlite";
        c.damage(file);
        // Taken before any store opens the file, to compare with the moved one byte by byte.
        std::string damaged = readFile(file);
        testing::internal::CaptureStderr();
        {
            PlayerPrefs p(dir.path);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(file.string()), std::string::npos) << err;
            EXPECT_NE(err.find("moved aside"), std::string::npos) << err;
            // Stops here when nothing was moved, since the next checks need that path.
            ASSERT_FALSE(p.movedAside().empty());
            EXPECT_NE(p.movedAside().filename().string().find("prefs.sqlite.corrupt-"), std::string::npos);
            EXPECT_TRUE(readFile(p.movedAside()) == damaged) << "the moved file is not the damaged one as found";
            EXPECT_TRUE(p.isPersistent());
            EXPECT_EQ(p.dumpJson(), "{}");
            p.setInt("coinCount", 5);
            ASSERT_TRUE(p.save());
        }
        // The replacement must be a sound store on disk: this opening moves nothing aside and
        // finds the value saved into it.
        PlayerPrefs again(dir.path);
        EXPECT_TRUE(again.movedAside().empty());
        EXPECT_EQ(again.getInt("coinCount"), 5);
    }
}

TEST(PlayerPrefs, UnusableDirectoryKeepsValuesInMemory) {
    ScratchDir dir;
    auto blocker = dir.path / "file";
    writeFile(blocker, "not a directory");
    testing::internal::CaptureStderr();
    // The parent of the wanted folder is a plain file, so the folder cannot be created even by
    // root.
    PlayerPrefs p(blocker / "ridgeflip");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot create the save folder"), std::string::npos) << err;
    EXPECT_FALSE(p.problem().empty());
    EXPECT_FALSE(p.isPersistent());
    p.setInt("coins", 3);
    EXPECT_FALSE(p.save());
    EXPECT_EQ(p.getInt("coins"), 3);
}

TEST(PlayerPrefs, CurrentIsTheStoreTheApplicationSet) {
    ScratchDir dir;
    {
        PlayerPrefs p(dir.path);
        // Registers the address only; `p` still belongs to this block and is destroyed at its end.
        PlayerPrefs::setCurrent(&p);
        EXPECT_EQ(&PlayerPrefs::current(), &p);
    }
    // A destroyed store is never handed out; without one the values live in memory only.
    PlayerPrefs& fallback = PlayerPrefs::current();
    EXPECT_FALSE(fallback.isPersistent());
    EXPECT_TRUE(fallback.file().empty());
    fallback.setInt("coins", 4);
    // A second call must give the same fallback store, or the value set through the first would be
    // gone.
    EXPECT_EQ(PlayerPrefs::current().getInt("coins"), 4);
    EXPECT_FALSE(PlayerPrefs(dir.path).hasKey("coins")) << "nothing written where the old store was";
}

}  // namespace
