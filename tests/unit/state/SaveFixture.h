// A fresh preference store in a scratch directory, made current, with the save data loaded
// from it (a first run).
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "ScratchDir.h"
#include "engine/prefs/PlayerPrefs.h"
#include "progress/FileData.h"

struct SaveFixture : ::testing::Test {
    ScratchDir dir;
    std::unique_ptr<eng::PlayerPrefs> store;

    void SetUp() override {
        store = std::make_unique<eng::PlayerPrefs>(dir.path);
        eng::PlayerPrefs::setCurrent(store.get());
        FileData::init();
    }
    void TearDown() override {
        eng::PlayerPrefs::setCurrent(nullptr);
        store.reset();
    }
    // Runs `body` in a child process that is then the one copy of the game owning the save
    // (this process lets go of it first), with the save data loaded; the child's wait status.
    int inChild(const std::function<void()>& body) {
        eng::PlayerPrefs::setCurrent(nullptr);
        store.reset();
        pid_t child = fork();
        if (child == 0) {
            eng::PlayerPrefs own(dir.path);
            eng::PlayerPrefs::setCurrent(&own);
            FileData::init();
            body();
            _exit(0);
        }
        int status = -1;
        if (child > 0) waitpid(child, &status, 0);
        return status;
    }
    // What another reader of the same file sees.
    eng::PlayerPrefs reopen() const { return eng::PlayerPrefs(dir.path); }
};
