/*
 * Checks when the save warning appears and what it says. The notice polls the current PlayerPrefs
 * on each update(), so the tests switch the current store and call update() by hand to see the
 * line turn on and off.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ScratchDir.h"
#include "engine/core/GameObject.h"
#include "engine/gui/GUIText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "ui/SaveNotice.h"

namespace {

TEST(SaveNotice, ShowsTheFaultWhileProgressIsNotSavedAndGoesAwayAfter) {
    ScratchDir dir;
    // A plain file where a parent folder is needed makes creating the save folder fail whatever
    // the user's permissions.
    std::ofstream(dir.path / "file") << "not a folder";
    testing::internal::CaptureStderr();
    eng::PlayerPrefs broken(dir.path / "file" / "save");
    testing::internal::GetCapturedStderr();
    auto& notice = eng::GameObject::create("notice").addComponent<SaveNotice>();
    eng::GUIText* line = notice.line.get();
    ASSERT_TRUE(line);

    notice.update();
    EXPECT_FALSE(line->gameObject().activeSelf()) << "a store in memory by choice is no problem";
    eng::PlayerPrefs::setCurrent(&broken);
    notice.update();
    EXPECT_TRUE(line->gameObject().activeSelf());
    EXPECT_EQ(line->text(), "Progress is not being saved: cannot create the save folder (Not a directory)");
    // Also keeps the current pointer from outliving the local store.
    eng::PlayerPrefs::setCurrent(nullptr);
    notice.update();
    EXPECT_FALSE(line->gameObject().activeSelf());
}

// The leading path and everything from the semicolon on are dropped.
TEST(SaveNotice, TextKeepsTheFaultOnly) {
    EXPECT_EQ(SaveNotice::text("/home/p/.local/share/ridgeflip/prefs.sqlite: save failed (database or disk is full); the "
                               "changes are kept and saved at the next chance"),
              "Progress is not being saved: save failed (database or disk is full)");
    EXPECT_EQ(SaveNotice::text("no save folder known (XDG_DATA_HOME and HOME unset); progress is not saved"),
              "Progress is not being saved: no save folder known (XDG_DATA_HOME and HOME unset)");
}

}  // namespace
