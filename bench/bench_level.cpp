// Level build time for the largest level: a race initialisation in a freshly loaded race scene
// (build mode 0) and a restart of the same level inside it (mode 1, static part kept).
// Targets: 50 ms and 10 ms. And the growth with the size of a level: the largest level's
// records repeated along the track up to 20,000, built and stepped once; the time should grow
// in proportion (the fitted complexity is printed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/CT_CheckPoint.h"
#include "core/CT_Coin.h"
#include "core/CT_End.h"
#include "core/CT_Game.h"
#include "core/CT_Start.h"
#include "core/Controler.h"
#include "core/GameData.h"
#include "core/RaceComponents.h"
#include "core/RaceScene.h"
#include "engine/core/Scene.h"
#include "engine/anim/AnimComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "level/BuildScenes.h"
#include "level/CT_Material.h"
#include "level/ConvertColider.h"

namespace {

namespace fs = std::filesystem;

// The level with the longest description file.
std::pair<int, int> largestLevel() {
    // The pair {0, 15} is the answer when no file matches or the matching ones are empty, as a
    // size must exceed 0 to win. Of equal sizes the one met first stays, and directory order is
    // unspecified.
    std::pair<int, int> best{0, 15};
    uintmax_t bestSize = 0;
    for (const auto& e : fs::directory_iterator(fs::path(RF_ASSET_DIR) / "Scene/DecomposeScene/txt")) {
        int big = 0, small = 0;
        // A result of 2 means both numbers were read: "motor0_7.txt" gives 0 and 7, while names of
        // another shape are skipped.
        if (std::sscanf(e.path().filename().string().c_str(), "motor%d_%d.txt", &big, &small) != 2) continue;
        if (e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = {big, small};
        }
    }
    return best;
}

// The race scene's objects put together by hand: the hub points to its parts, and the builder
// reaches the hub through ct_game and then controler. Call setUp() first, and keep one instance
// alive at a time, since its world becomes the current one and its destructor resets the scene
// records.
struct Race {
    eng::PhysicsWorld world;
    Controler* hub = nullptr;
    BuildScenes* builder = nullptr;

    Race() {
        // Made current before the first object exists, so whatever asks for the current world
        // while components are created gets this one.
        eng::PhysicsWorld::setCurrent(&world);
        eng::Scene& s = eng::activeScene();
        hub = &s.createObject("Controler").addComponent<Controler>();
        hub->ct_start = &s.createObject("CT_Start").addComponent<CT_Start>();
        hub->ct_end = &s.createObject("CT_End").addComponent<CT_End>();
        hub->ct_end->controler = hub;
        hub->ct_checkPoint = &s.createObject("CT_CheckPoint").addComponent<CT_CheckPoint>();
        hub->ct_checkPoint->controler = hub;
        hub->ct_coin = &s.createObject("CT_Coin").addComponent<CT_Coin>();
        hub->ct_material = &s.createObject("CT_Material").addComponent<CT_Material>();
        hub->ct_material->loadMaterials();
        hub->converCollider = &s.createObject("ConvertColider").addComponent<ConvertColider>();
        hub->converCollider->loadTemplates();
        auto& game = s.createObject("CT_Game").addComponent<CT_Game>();
        game.setEnabled(false);
        game.controler = hub;
        hub->ct_game = &game;
        builder = &s.createObject("BuildScenes").addComponent<BuildScenes>();
        builder->ct_game = &game;
        builder->loadTemplates();
    }
    ~Race() {
        // The scene goes first, while the world is still alive and current. The member itself is
        // destroyed after this body, so the pointer is cleared before it can dangle.
        eng::SceneManager::instance().resetForTests();
        eng::PhysicsWorld::setCurrent(nullptr);
    }
    void build() {
        builder->sceneBuildInit();
        world.syncTransforms();   // the colliders reach the physics world before the first step
    }
    void reset() {
        hub->ct_start->reset();
        hub->ct_end->reset();
        hub->ct_checkPoint->reset();
        hub->ct_coin->reset();
        builder->reset();
    }
};

void setUp() {
    // The initialiser of the static runs once per process, though several benchmarks call setUp()
    // and the library may call a benchmark function again while it settles the iteration count.
    static bool once = [] {
        eng::Resources::setRoot(RF_ASSET_DIR);
        eng::registerRenderComponents();
        eng::registerPhysicsComponents();
        eng::registerAnimComponents();
        registerRaceComponents();
        RaceScene::installLayers();
        return true;
    }();
    (void)once;
    auto [big, small] = largestLevel();
    GameData::bigMapIndex = big;
    GameData::smallMapIndex = small;
}

void BM_LevelBuildFreshScene(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneManager::instance().resetForTests();
        // A fresh race scene comes after the transition scene released every unused asset.
        eng::Resources::clearCache();
        {
            Race race;
            GameData::isRestartScene = 0;
            state.ResumeTiming();
            race.build();
            // Paused before the brace closes, so that ~Race() is not timed. The resume after it
            // leaves the timer running, as the next round's PauseTiming() expects.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetLabel(BuildScenes::levelName(GameData::bigMapIndex, GameData::smallMapIndex));
}
BENCHMARK(BM_LevelBuildFreshScene)->Unit(benchmark::kMillisecond);

void BM_LevelRestartSameLevel(benchmark::State& state) {
    setUp();
    eng::SceneManager::instance().resetForTests();
    Race race;
    // The first build is a fresh one outside the timed loop; it leaves behind the level that the
    // restarts work on.
    GameData::isRestartScene = 0;
    race.build();
    for (auto _ : state) {
        race.reset();
        GameData::isRestartScene = 1;
        race.build();
        // Inside the timed part, so work left for the end of the frame counts towards the restart.
        eng::activeScene().endOfFrame();
    }
    state.SetLabel(BuildScenes::levelName(GameData::bigMapIndex, GameData::smallMapIndex));
}
BENCHMARK(BM_LevelRestartSameLevel)->Unit(benchmark::kMillisecond);

// An asset root like the game's whose largest level has `records` records: the real ones
// repeated, each round 400 m further along the track.
fs::path assetsWithLevelOf(int records) {
    auto [big, small] = largestLevel();
    const std::string name = BuildScenes::levelName(big, small) + ".txt";
    const fs::path root = fs::temp_directory_path() / ("rf_bench_level_" + std::to_string(::getpid()));
    // The whole asset tree is copied because the root is switched as a whole; only the largest
    // level's file is then overwritten. Its records are read from RF_ASSET_DIR, so the shifts
    // below start from the real positions.
    if (!fs::exists(root)) fs::copy(RF_ASSET_DIR, root, fs::copy_options::recursive);
    std::ifstream in(fs::path(RF_ASSET_DIR) / "Scene/DecomposeScene/txt" / name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> real;
    // Records end with '^'. At least one must remain, as the loop below takes i modulo their
    // count.
    for (std::string r; std::getline(text, r, '^');)
        if (!r.empty()) real.push_back(r);
    std::ofstream out(root / "Scene/DecomposeScene/txt" / name);
    for (int i = 0; i < records; ++i) {
        const std::string& r = real[static_cast<size_t>(i) % real.size()];
        const size_t colon = r.find(':');
        std::vector<std::string> values;
        std::stringstream list(r.substr(colon + 1));
        for (std::string v; std::getline(list, v, ';');)
            if (!v.empty()) values.push_back(v);
        // The header up to its first '|', or up to the colon when there is none: find() then gives
        // npos, and min() picks the colon.
        const std::string base = r.substr(0, std::min(colon, r.find('|')));
        // Values come in groups of 15, or of 10 when the name contains "cf" or the count is no
        // multiple of 15. So 30 values make two groups without "cf" and three with it.
        const size_t group = base.find("cf") == std::string::npos && values.size() % 15 == 0 ? 15 : 10;
        // The integer division gives the round: with 100 real records, i = 99 is shifted by 0 and
        // i = 250 by 800.
        const float shift = 400.f * static_cast<float>(i / static_cast<int>(real.size()));
        // The third value of a group is the one moved: indexes 2 and 17 for two groups of 15. An
        // incomplete group at the end is written back unchanged.
        for (size_t g = 0; g + group <= values.size(); g += group) values[g + 2] = std::to_string(std::stof(values[g + 2]) + shift);
        out << r.substr(0, colon) << ':';
        for (const std::string& v : values) out << v << ';';
        out << '^';
    }
    return root;
}

void BM_LevelBuildGrowth(benchmark::State& state) {
    setUp();
    const fs::path root = assetsWithLevelOf(static_cast<int>(state.range(0)));
    eng::Resources::setRoot(root.string());
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneManager::instance().resetForTests();
        eng::Resources::clearCache();
        {
            Race race;
            GameData::isRestartScene = 0;
            state.ResumeTiming();
            race.build();
            race.world.step();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    // The root goes back before the copy is deleted, so later benchmarks do not load from a
    // directory that is gone.
    eng::Resources::setRoot(RF_ASSET_DIR);
    fs::remove_all(root);
    state.SetComplexityN(state.range(0));
}
// Runs with 2,500, 5,000, 10,000 and 20,000 records; Complexity() without an argument lets the
// library choose the best-fitting curve.
BENCHMARK(BM_LevelBuildGrowth)->RangeMultiplier(2)->Range(2500, 20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
