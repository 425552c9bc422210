// The game's constant record for levels: text separators, resource folders, build modes,
// level object codes, terrain marker names and collider name suffixes. The screen scale is
// filled by the interface layout.
#pragma once
#include <array>
#include <string_view>

#include <glm/vec2.hpp>

// Gathers the fixed texts and numbers that level code shares, so that parsers and builders agree
// on one spelling. GroundLightMap and LevelDescription split their input with these separators,
// which makes changing one a change of file format. Folder constants go through resourceFolder
// before they serve as resource paths. All members are compile-time constants except screenScale,
// a single value shared by the whole program and open to change at run time.
class GlobalDefine {
public:
    // Separators of the game's text data.
    static constexpr char SEPERATOR_DATA = ':';
    // Splits a level record's value list and also the pieces of the ground light-map text. The
    // value list drops empty pieces, while the light-map text keeps them because their positions
    // count.
    static constexpr char SEPERATOR_PART = ';';
    // Splits a record name into its base name and parameters: "a|b|c" gives the base "a" and the
    // parameters "b" and "c".
    static constexpr char SEPERATOR_PARA = '|';
    // Splits the level text into records before anything else is looked at, so it cannot occur
    // inside a name or a value.
    static constexpr char SEPERATOR_DOR = '^';
    // The object code ends at the first of these: "w-a_1" gives "w-a". The codes below therefore
    // use "-" inside and hold no underscore.
    static constexpr char Seperator_Across_Array = '_';

    // Folders as written from the project root; resource paths drop the first 17 characters.
    static constexpr std::string_view FOLDER_DECOMPOSE_ROOT = "Assets/Resources/Scene/DecomposeScene/";
    static constexpr std::string_view FOLDER_DECOMPOSE_TXT = "Assets/Resources/Scene/DecomposeScene/txt/";
    static constexpr std::string_view FOLDER_DECOMPOSE_PREFAB_SCENE = "Assets/Resources/Scene/DecomposeScene/prefabs/scene/";
    static constexpr std::string_view FOLDER_DECOMPOSE_PREFAB_DAOJU = "Assets/Resources/Scene/DecomposeScene/prefabs/daoju/";
    static constexpr std::string_view FOLDER_DAOJU_TEMPLATES = "Assets/Resources/Scene/DecomposeScene/prefabs/daoju/daoju/";
    static constexpr std::string_view FOLDER_COMPOSE_ROOT = "Assets/Resources/Scene/ComposeScene/";
    static constexpr std::string_view FOLDER_COMPOSE_PREFAB = "Assets/Resources/Scene/ComposeScene/prefabs/";
    // "Assets/" is 7 characters and "Resources/" is 10. The folder constants above all begin with
    // this prefix.
    static constexpr size_t RESOURCE_PREFIX_LENGTH = 17;   ///< "Assets/Resources/"
    // Turns "Assets/Resources/Scene/ComposeScene/" into "Scene/ComposeScene/". It cuts by length
    // without comparing the prefix, so pass only folders written from the project root; fewer than
    // 17 characters makes substr throw. The result points into the argument's text, which must
    // outlive it.
    static constexpr std::string_view resourceFolder(std::string_view folder) {
        return folder.substr(RESOURCE_PREFIX_LENGTH);
    }

    // Build modes (GameData::isRestartScene).
    static constexpr int NO_SCENE = 0;
    static constexpr int OWN_SCENE = 1;
    static constexpr int BASE_SCENE = 2;
    static constexpr int RESET_SCENE = 3;

    // Big map themes.
    static constexpr int CITY = 0;
    static constexpr int FOREST = 1;
    static constexpr int DESERT = 2;
    static constexpr int SNOW = 3;

    // Collider name suffixes.
    static constexpr std::string_view MESH_COLLIDER = "_meshCollider";
    // LevelDescription::suffixColliders looks for the four collider suffixes anywhere in the
    // record name, parameters included, so one name can ask for several colliders.
    static constexpr std::string_view BOX_COLLIDER = "_boxCollider";
    static constexpr std::string_view CAP_COLLIDER = "_capCollider";
    static constexpr std::string_view SPHERE_COLLIDER = "_sphereCollider";
    // This and the next suffix are not among those suffixColliders reports, so they need a test of
    // their own.
    static constexpr std::string_view MARSH_TRIGGER = "_marshTrigger";
    static constexpr std::string_view UN_BAKE = "_unBake";

    // Terrain markers.
    static constexpr std::string_view SEA = "dahai 1";
    static constexpr std::string_view SKY = "tiankong";
    static constexpr std::string_view UN_MESH = "unMesh";
    static constexpr std::string_view START = "start";
    static constexpr std::string_view END = "end";
    static constexpr std::string_view COIN = "coin";
    // Go by the value, not the constant's name: "sign" belongs to CHECK_POINT, while SIGN further
    // down holds "motor".
    static constexpr std::string_view CHECK_POINT = "sign";
    static constexpr std::string_view BRAKE_TEACH = "brakeTrigger";
    static constexpr std::string_view HANDLE_TEACH = "handleTrigger";
    static constexpr std::string_view TITL_TEACH = "titlTrigger";
    // The letters are the marker name as it stands in the data, so they must change only together
    // with it.
    static constexpr std::string_view NITRO_TEACH = "notirTrigger";
    // This text is also part of the four start and end markers below, so a substring test for it
    // matches "-windStart" as well. Compare whole names or test the longer ones first.
    static constexpr std::string_view WIND = "wind";
    static constexpr std::string_view NE_WIND_START = "-windStart";
    static constexpr std::string_view NE_WIND_END = "-windEnd";
    // The leading "+" is all that separates this pair from the "-" pair above, so it must survive
    // any trimming of names.
    static constexpr std::string_view FORWARD_WIND_START = "+windStart";
    static constexpr std::string_view FORWARD_WIND_END = "+windEnd";
    static constexpr std::string_view HOUSE_SMOKE = "houseSmoke";
    static constexpr std::string_view GROUND = "dimian";
    static constexpr std::string_view BOUNDS = "bounds";
    static constexpr std::string_view FLARE = "flare";
    static constexpr std::string_view GROUND_UP = "groundUp";
    static constexpr std::string_view ICE = "bingmian";
    static constexpr std::string_view FENG_CHE = "fengche";
    static constexpr std::string_view DIAN_TI = "dianti";
    static constexpr std::string_view STORAGE = "cunchudian";
    static constexpr std::string_view COMMON = "common";
    static constexpr std::string_view TERRAIN = "terrain";
    static constexpr std::string_view SIGN = "motor";
    static constexpr std::string_view ORG = "org";
    // Contains COMMON, so a substring test for "common" matches this name too.
    static constexpr std::string_view BUILD_COMMON = "_build_common";

    // Level object codes defined by the game (a level may use others): plain codes, then the
    // "cf-" codes, which carry behaviour.
    static constexpr std::array<std::string_view, 76> SCENERY_CODES = {
        "jzx-h", "jzx-c", "jzx-z", "jzx-l", "jzx-a",
        "hb-a", "hb-b", "hb-c", "hb-d", "hb-e",
        "xz-a", "xz-b", "xz-c", "xz-d", "xz-e",
        "tb-a", "tb-b", "tb-c", "tb-d", "tb-e", "tb-f", "tb-g", "tb-h",
        "tt-a", "tt-b", "tt-c", "tt-d", "tt-e", "tt-f", "tt-g", "tt-h", "tt-i", "tt-j", "tt-k",
        "mt-a", "mt-b", "mt-c",
        "gt-a", "gt-b", "gt-c", "gt-d", "gt-e", "gt-f", "gt-g",
        "w-a", "w-b", "w-c", "w-d", "w-e", "w-f", "w-g", "w-h", "w-i",
        "fs-a", "fs-b", "fs-c", "car-a", "car-b", "ds-a", "ds-b",
        "sjt-a", "sjt-b", "sjt-c", "sjt-d", "sjt-e",
        "sn-a", "sn-b", "sn-c", "tq-a", "tq-b", "tq-c", "tq-d",
        "lt-a", "lt-b", "yt-a", "yt-b"};
    // The size is written out: one code too many does not compile, but one too few leaves an empty
    // entry at the end. The "cf" in each code makes LevelDescription::checkIsCombine answer false,
    // so records named with them use groups of 10 values and never carry light-map data.
    static constexpr std::array<std::string_view, 43> BEHAVIOUR_CODES = {
        "cf-fsab", "cf-zd", "cf-sjtc", "cf-sjtb", "cf-sjtcd", "cf-sjta", "cf-jzx", "cf-sjtz",
        "cf-yta", "cf-ytb", "cf-snc", "cf-gtb", "cf-yh", "cf-hqa", "cf-tbca", "cf-gtab",
        "cf-gtd", "cf-gtg", "cf-gtda", "cf-gtea", "cf-ttb", "cf-gtf", "cf-dsb", "cf-dsbb",
        "cf-ttf", "cf-tgb", "cf-tbc", "cf-tbb", "cf-ttd", "cf-hba", "cf-tbd", "cf-tbe",
        "cf-gte", "cf-xza", "cf-xzb", "cf-xze", "cf-dlmb", "cf-gtaa", "cf-jzxb", "cf-sntt",
        "cf-hq", "cf-hbe", "cf-tqa"};

    // Interface scale: (screen width / 800, screen height / 480), set by the layout.
    inline static glm::vec2 screenScale{1.f, 1.f};
};
