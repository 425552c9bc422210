// A fresh preference store in a scratch directory, made current, with the save data loaded
// from it (a first run).
#pragma once
#include <gtest/gtest.h>

#include <memory>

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
    // What another reader of the same file sees.
    eng::PlayerPrefs reopen() const { return eng::PlayerPrefs(dir.path); }
};
