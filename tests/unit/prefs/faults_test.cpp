// Faults of the disk and of other programs never cost the progress already saved: only a
// file SQLite calls damaged is moved aside; everything else is reported, the store plays on
// with what it could read, and what it could not save is said in `problem`.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>

#include "MovedAside.h"
#include "TinyDisk.h"
#include "engine/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

// Saves one value of each type. The store closes on return, which matters because an open one owns
// the folder and the next to open it would be told so.
void writeProgress(const fs::path& dir) {
    PlayerPrefs p(dir);
    p.setInt("starCount", 17);
    p.setFloat("smallMapLessTime03", 41.5f);
    p.setString("loadingTime", "12/30/2026 18:45:00");
    ASSERT_TRUE(p.save());
}

// The values must match writeProgress exactly; the default of -1 keeps a lost star count from
// passing as a real one.
void expectProgress(const PlayerPrefs& p) {
    EXPECT_EQ(p.getInt("starCount", -1), 17);
    EXPECT_EQ(p.getFloat("smallMapLessTime03"), 41.5f);
    EXPECT_EQ(p.getString("loadingTime"), "12/30/2026 18:45:00");
}

// A fault is switched on for a save folder; it says which folder to open while it lasts and
// gives back what switches it off.
struct Fault {
    const char* name;
    int diskKilobytes;   ///< >0: the folder lives on a tiny disk of this size
    // Called after the progress is saved and before the store is opened again. It may change `dir`
    // to send the test to another folder; `disk` is null when diskKilobytes is 0. The function it
    // returns must be called once the store under test is closed.
    std::function<std::function<void()>(fs::path& dir, TinyDisk* disk)> begin;
    bool readable;           ///< the progress can still be read while the fault lasts
    const char* reported;    ///< part of the problem's text
};

// Each fault goes through the same round: save, switch the fault on, open and try to overwrite,
// switch it off, then open again and find the first save intact with nothing moved aside.
TEST(PlayerPrefsFaults, SavedProgressSurvivesEveryFault) {
    const std::vector<Fault> faults = {
        {"another copy owns the folder", 0,
         [](fs::path& dir, TinyDisk*) {
             // Shared because std::function needs a callable that can be copied, which a captured
             // unique_ptr would prevent. The owner keeps the folder until `end` resets it.
             auto owner = std::make_shared<PlayerPrefs>(dir);
             return [owner]() mutable { owner.reset(); };
         },
         true, "another copy of the game is using this save folder"},
        {"another program holds the store's lock", 0,
         [](fs::path& dir, TinyDisk*) {
             sqlite3* db = nullptr;
             sqlite3_open((dir / PlayerPrefs::kFileName).c_str(), &db);
             // COMMIT alone would release the lock. Under locking_mode=EXCLUSIVE the connection
             // keeps it until it is closed, so other connections cannot even read, hence
             // `readable` is false.
             sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO prefs VALUES ('x', 0, 1); COMMIT;",
                          nullptr, nullptr, nullptr);
             return [db] { sqlite3_close(db); };
         },
         false, "database is locked"},
        {"read-only file system", 256,
         [](fs::path&, TinyDisk* disk) {
             EXPECT_TRUE(disk->setReadOnly(true));
             return [disk] { EXPECT_TRUE(disk->setReadOnly(false)); };
         },
         true, "cannot write in the save folder"},
        {"full disk", 256,
         [](fs::path&, TinyDisk* disk) {
             // The store file was written while there was room, so its values are expected to be
             // readable even though the store reports that it cannot open as usual.
             disk->fill();
             return [disk] { disk->unfill(); };
         },
         true, "cannot open the save store"},
        {"path too long for the store", 0,
         [](fs::path& dir, TinyDisk*) {
             // Three nested names of 200 characters: each is within the 255 Linux allows for one
             // name, while the whole path passes 600.
             fs::path longer = dir.parent_path();
             for (int i = 0; i < 3; ++i) longer /= std::string(200, static_cast<char>('a' + i));
             // Only the parents are made, since the rename itself puts the save folder at the last
             // name.
             fs::create_directories(longer.parent_path());
             fs::rename(dir, longer);
             // Copied before `dir` is overwritten, as the way back needs the first path. The
             // lambda takes both paths by value because it outlives this call.
             fs::path old = dir;
             dir = longer;
             return [old, longer] { fs::rename(longer, old); };
         },
         false, "cannot open the save store"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<TinyDisk> disk;
        ScratchDir scratch;
        fs::path base = scratch.path;
        if (f.diskKilobytes > 0) {
            disk = std::make_unique<TinyDisk>(f.diskKilobytes);
            if (!disk->mounted) GTEST_SKIP() << "cannot mount a tmpfs here";
            base = disk->dir.path;
        }
        const fs::path dir = base / "save";
        writeProgress(dir);
        // A separate copy for the fault to redirect; `dir` keeps the original place for the checks
        // after the fault is over.
        fs::path openDir = dir;
        std::function<void()> end = f.begin(openDir, disk.get());
        {
            testing::internal::CaptureStderr();
            PlayerPrefs p(openDir);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(p.problem().find(f.reported), std::string::npos) << p.problem();
            EXPECT_NE(err.find(p.problem()), std::string::npos) << "reported: " << err;
            EXPECT_TRUE(p.movedAside().empty());
            if (f.readable) expectProgress(p);
            // A different value is tried on purpose: if this save reached the disk, the last check
            // would read 99 instead of 17.
            p.setInt("starCount", 99);
            EXPECT_FALSE(p.save());
            EXPECT_FALSE(p.problem().empty());
        }
        // The store opened under the fault was destroyed at the end of the block above, so it has
        // no chance to write its 99 once the disk works again.
        end();
        EXPECT_FALSE(anythingMovedAside(dir));
        testing::internal::CaptureStderr();
        PlayerPrefs after(dir);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(after.problem().empty()) << after.problem();
        expectProgress(after);
    }
}

TEST(PlayerPrefsFaults, FullDiskMidRunKeepsTheChangesUntilThereIsRoom) {
    TinyDisk disk(256);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path dir = disk.dir.path / "save";
    writeProgress(dir);
    // 100 KB fits on the 256 KB disk when the filler is gone, but not while it is there.
    const std::string big(100 * 1024, 'r');
    {
        PlayerPrefs p(dir);
        // Filled only after the store has opened normally, so it is the save that meets the full
        // disk and not the opening.
        disk.fill();
        p.setInt("starCount", 18);
        p.setString("ghost", big);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(p.save());
        EXPECT_FALSE(p.save());
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(p.problem().find("save failed"), std::string::npos) << p.problem();
        // The first and last place of the text being equal rules out a second copy of it, although
        // save failed twice.
        EXPECT_EQ(err.find(p.problem()), err.rfind(p.problem())) << "the same failure is reported once: " << err;
        EXPECT_TRUE(p.hasPendingChanges());
        disk.unfill();
        // A change made after the failures must go out together with the ones still pending from
        // before them.
        p.setInt("coinCount", 5);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(p.save());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("saving works again"), std::string::npos);
        EXPECT_TRUE(p.problem().empty());
    }
    PlayerPrefs after(dir);
    EXPECT_EQ(after.getInt("starCount"), 18);
    EXPECT_EQ(after.getString("ghost"), big);
    EXPECT_EQ(after.getInt("coinCount"), 5);
}

TEST(PlayerPrefsFaults, FirstRunOnAFullDiskSavesOnceThereIsRoom) {
    TinyDisk disk(64);
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a tmpfs here";
    const fs::path dir = disk.dir.path / "save";
    // The folder is made while there is room, so what fails later is the store inside it.
    fs::create_directories(dir);
    disk.fill();
    testing::internal::CaptureStderr();
    auto p = std::make_unique<PlayerPrefs>(dir);
    testing::internal::GetCapturedStderr();
    p->setInt("starCount", 3);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p->save());
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(p->problem().empty());
    disk.unfill();
    // The same object must recover: it opened on a full disk and now has to save without being
    // built again. Resetting it afterwards frees the folder for the reopening below.
    EXPECT_TRUE(p->save());
    p.reset();
    EXPECT_EQ(PlayerPrefs(dir).getInt("starCount"), 3);
}

// Two copies of the game at once: the second reads what the first saved and never writes,
// so no update of the first is lost.
TEST(PlayerPrefsFaults, SecondCopyReadsButNeverWrites) {
    ScratchDir scratch;
    const fs::path dir = scratch.path / "save";
    writeProgress(dir);
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    // No store is open at this point, because a SQLite connection must not be carried across a
    // fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs first(dir);
        first.setInt("coinCount", 100);
        if (!first.save()) _exit(3);
        char c = 1;
        // The child reports its first save, then waits, so the parent's whole attempt to write
        // falls between the saves of 100 and 250.
        if (write(toParent[1], &c, 1) != 1 || read(toChild[0], &c, 1) != 1) _exit(4);
        first.setInt("coinCount", 250);
        // _exit runs no destructors, so the 250 has to be on disk through save alone. The codes 3,
        // 4 and 5 tell which step failed.
        _exit(first.save() ? 0 : 5);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    {
        testing::internal::CaptureStderr();
        PlayerPrefs second(dir);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(second.getInt("coinCount"), 100);
        expectProgress(second);
        EXPECT_NE(second.problem().find("another copy"), std::string::npos) << second.problem();
        second.setInt("coinCount", 7);
        second.setInt("starCount", 0);
        EXPECT_FALSE(second.save());
        ASSERT_EQ(write(toChild[1], &c, 1), 1);
        int status = 0;
        // Waited for while `second` is still open, so the child's last save has to succeed with
        // both copies alive.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    PlayerPrefs after(dir);
    EXPECT_EQ(after.getInt("coinCount"), 250);
    expectProgress(after);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

// One row SQLite reads but the store cannot use costs that value, not the save.
TEST(PlayerPrefsFaults, OddRowReadsAsItsDefaultAndTheRestLoads) {
    ScratchDir dir;
    writeProgress(dir.path);
    sqlite3* db = nullptr;
    sqlite3_open((dir.path / PlayerPrefs::kFileName).c_str(), &db);
    // Two kinds of odd row: one whose type number the store does not know, and one whose text does
    // not fit its type number.
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('coinCount', 9, x'00ff'); INSERT INTO prefs VALUES ('music', 0, 'loud');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    testing::internal::CaptureStderr();
    {
        PlayerPrefs p(dir.path);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("\"coinCount\" holds a value of unknown type 9"), std::string::npos) << err;
        EXPECT_NE(err.find("\"music\""), std::string::npos) << err;
        EXPECT_TRUE(p.movedAside().empty());
        EXPECT_TRUE(p.problem().empty());
        expectProgress(p);
        EXPECT_EQ(p.getInt("coinCount", -1), -1);
        // Setting the key again must replace the odd row on disk, as the reopening after this
        // block shows.
        p.setInt("coinCount", 12);
        EXPECT_TRUE(p.save());
    }
    EXPECT_EQ(PlayerPrefs(dir.path).getInt("coinCount"), 12);
}

}  // namespace
