/*
 * Ties each named control to keys and controller inputs, tells whether a control is active, and
 * carries the bindings to and from JSON. The constructor keeps the game's defaults beside a
 * working table; get, set, held and down reach that table through one name lookup, while load
 * starts again from the defaults and replaces single lists. Two static name tables serve both
 * directions, so the text saved for a listed input is the text looked up on loading. held and down
 * read the shared Input state, so their answers hold for the frame Input currently describes.
 */
#include "engine/input/Bindings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "engine/resources/JsonText.h"

namespace eng {

namespace {

struct KeyName {
    Key key;
    const char* name;
};

// Built once, on the first call, and then shared by keyName and keyNamed. A key missing here has
// no name in either direction, so a new Key needs an entry before a file can bind it.
const std::vector<KeyName>& keyNames() {
    static const std::vector<KeyName> names = [] {
        std::vector<KeyName> v = {{Key::Escape, "Escape"}, {Key::Enter, "Enter"}, {Key::Space, "Space"},
                                  {Key::Backspace, "Backspace"}, {Key::Tab, "Tab"}, {Key::Up, "Up"},
                                  {Key::Down, "Down"}, {Key::Left, "Left"}, {Key::Right, "Right"},
                                  {Key::LeftShift, "LeftShift"}, {Key::RightShift, "RightShift"},
                                  {Key::LeftCtrl, "LeftCtrl"}, {Key::RightCtrl, "RightCtrl"},
                                  {Key::LeftAlt, "LeftAlt"}, {Key::RightAlt, "RightAlt"}};
        static const std::array<const char*, 26> letters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                            "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                            "S", "T", "U", "V", "W", "X", "Y", "Z"};
        // Works by offset from Key::A, so A to Z must stay contiguous and in order in the enum: i
        // = 2 gives Key::A + 2, which is Key::C, named "C". The digits and function keys below
        // rely on the same rule.
        for (int i = 0; i < 26; ++i) v.push_back({static_cast<Key>(static_cast<int>(Key::A) + i), letters[i]});
        static const std::array<const char*, 10> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int i = 0; i < 10; ++i) v.push_back({static_cast<Key>(static_cast<int>(Key::Num0) + i), digits[i]});
        static const std::array<const char*, 12> fkeys = {"F1", "F2", "F3", "F4", "F5", "F6",
                                                          "F7", "F8", "F9", "F10", "F11", "F12"};
        for (int i = 0; i < 12; ++i) v.push_back({static_cast<Key>(static_cast<int>(Key::F1) + i), fkeys[i]});
        return v;
    }();
    return names;
}

struct PadName {
    PadInput input;
    const char* name;
};

// Buttons by their place on the pad (A is the south button, whatever a pad prints on it).
const std::vector<PadName>& padNames() {
    using K = PadInput::Kind;
    // The axis rows name PadButton::South only because the button field comes before the axis in
    // the aggregate. It has no meaning there, and samePad ignores it.
    static const std::vector<PadName> names = {
        {{K::Button, PadButton::South}, "A"},
        {{K::Button, PadButton::East}, "B"},
        {{K::Button, PadButton::West}, "X"},
        {{K::Button, PadButton::North}, "Y"},
        {{K::Button, PadButton::Back}, "Back"},
        {{K::Button, PadButton::Guide}, "Guide"},
        {{K::Button, PadButton::Start}, "Start"},
        {{K::Button, PadButton::LeftStick}, "LeftStickPress"},
        {{K::Button, PadButton::RightStick}, "RightStickPress"},
        {{K::Button, PadButton::LeftShoulder}, "LeftShoulder"},
        {{K::Button, PadButton::RightShoulder}, "RightShoulder"},
        {{K::Button, PadButton::DpadUp}, "DpadUp"},
        {{K::Button, PadButton::DpadDown}, "DpadDown"},
        {{K::Button, PadButton::DpadLeft}, "DpadLeft"},
        {{K::Button, PadButton::DpadRight}, "DpadRight"},
        {{K::AxisNegative, PadButton::South, PadAxis::LeftX}, "LeftStickLeft"},
        {{K::AxisPositive, PadButton::South, PadAxis::LeftX}, "LeftStickRight"},
        {{K::AxisNegative, PadButton::South, PadAxis::LeftY}, "LeftStickUp"},
        {{K::AxisPositive, PadButton::South, PadAxis::LeftY}, "LeftStickDown"},
        {{K::AxisNegative, PadButton::South, PadAxis::RightX}, "RightStickLeft"},
        {{K::AxisPositive, PadButton::South, PadAxis::RightX}, "RightStickRight"},
        {{K::AxisNegative, PadButton::South, PadAxis::RightY}, "RightStickUp"},
        {{K::AxisPositive, PadButton::South, PadAxis::RightY}, "RightStickDown"},
        {{K::AxisPositive, PadButton::South, PadAxis::TriggerLeft}, "LeftTrigger"},
        {{K::AxisPositive, PadButton::South, PadAxis::TriggerRight}, "RightTrigger"},
    };
    return names;
}

// Compares just the field that the kind makes meaningful, unlike PadInput's own ==, which also
// compares the unused one. An axis input whose button field differs from the table's filler
// therefore still finds its name.
bool samePad(const PadInput& a, const PadInput& b) {
    if (a.kind != b.kind) return false;
    return a.kind == PadInput::Kind::Button ? a.button == b.button : a.axis == b.axis;
}

// The line of the first place `token` appears in `text`: where a bad name stands.
int lineOf(const std::string& text, const std::string& token) {
    const size_t at = text.find(token);
    return at == std::string::npos ? 1 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

}  // namespace

// table_ copies the member defaults_, not the moved-from parameter. This depends on defaults_
// being declared before table_ in the class, since members are initialised in that order.
Bindings::Bindings(Table defaults) : defaults_(std::move(defaults)), table_(defaults_) {}

// Linear search by exact name. The control must be one that the defaults list: neither set nor
// load adds entries, so the set of names is fixed at construction.
Binding& Bindings::find(std::string_view control) {
    auto it = std::find_if(table_.begin(), table_.end(), [&](const auto& e) { return e.first == control; });
    return it->second;
}

const Binding& Bindings::get(std::string_view control) const { return const_cast<Bindings*>(this)->find(control); }

// Replaces the keys and the controller inputs together; to change one of them, copy the current
// binding, edit it and pass it back.
void Bindings::set(std::string_view control, Binding binding) { find(control) = std::move(binding); }

// Keys are tried first and work without a controller. Thresholds come from the caller, so
// different controls can use different dead zones.
bool Bindings::held(std::string_view control, float trigger, float stick) const {
    const Binding& b = get(control);
    if (std::any_of(b.keys.begin(), b.keys.end(), [](Key k) { return Input::getKey(k); })) return true;
    const GamepadState& pad = Input::gamepad();
    if (!pad.connected) return false;
    return std::any_of(b.pad.begin(), b.pad.end(), [&](const PadInput& p) {
        if (p.kind == PadInput::Kind::Button) return pad.held[static_cast<size_t>(p.button)];
        const float v = pad.axis[static_cast<size_t>(p.axis)];
        const bool isTrigger = p.axis == PadAxis::TriggerLeft || p.axis == PadAxis::TriggerRight;
        // The comparison is strict. With stick = 0.4, an AxisNegative input at -0.5 counts because
        // -0.5 < -0.4, while exactly -0.4 does not.
        const float past = isTrigger ? trigger : stick;
        return p.kind == PadInput::Kind::AxisPositive ? v > past : v < -past;
    });
}

bool Bindings::down(std::string_view control) const {
    const Binding& b = get(control);
    if (std::any_of(b.keys.begin(), b.keys.end(), [](Key k) { return Input::getKeyDown(k); })) return true;
    const GamepadState& pad = Input::gamepad();
    // Axis inputs never count here, because Input records down edges for buttons but only a
    // current value for axes. A control bound just to a trigger is seen through held alone.
    return pad.connected && std::any_of(b.pad.begin(), b.pad.end(), [&](const PadInput& p) {
               return p.kind == PadInput::Kind::Button && pad.down[static_cast<size_t>(p.button)];
           });
}

std::string Bindings::keyName(Key k) {
    for (const KeyName& n : keyNames())
        if (n.key == k) return n.name;
    return "None";
}

// The match is exact and case-sensitive: "Escape" is found, "escape" gives nullopt.
std::optional<Key> Bindings::keyNamed(std::string_view name) {
    for (const KeyName& n : keyNames())
        if (name == n.name) return n.key;
    return std::nullopt;
}

std::string Bindings::padName(const PadInput& p) {
    for (const PadName& n : padNames())
        if (samePad(n.input, p)) return n.name;
    return "None";
}

std::optional<PadInput> Bindings::padNamed(std::string_view name) {
    for (const PadName& n : padNames())
        if (name == n.name) return n.input;
    return std::nullopt;
}

bool Bindings::load(const std::filesystem::path& file, std::string* error) {
    // Resetting first means that controls the file omits get their defaults, not whatever an
    // earlier load or set left behind.
    table_ = defaults_;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buf;
    buf << in.rdbuf();
    const std::string text = buf.str();
    // Entries are changed while the file is being walked, so a fault in the tenth control comes
    // after nine may have been replaced. Restoring the defaults here undoes them, which keeps a
    // load all or nothing.
    auto fail = [&](int line, const std::string& what) {
        if (error) *error = file.string() + ":" + std::to_string(line) + ": " + what + "; the default controls are used";
        table_ = defaults_;
        return false;
    };
    // Tests the file stream, which is in a failed state if the open failed. An empty file passes
    // this check and goes on to the parser.
    if (!in) return fail(1, "cannot be read");
    std::string why;
    const std::optional<nlohmann::json> j = JsonText::parse(text, file.string(), &why);
    // The table still holds the defaults at this point, so only the message needs setting.
    if (!j) {
        if (error) *error = why + "; the default controls are used";
        return false;
    }
    if (!j->is_object()) return fail(1, "expected {\"keyboard\": {...}, \"controller\": {...}}");
    for (const auto& [section, controls] : j->items()) {
        if (section != "keyboard" && section != "controller") return fail(lineOf(text, '"' + section + '"'), "unknown section \"" + section + "\"");
        if (!controls.is_object()) return fail(lineOf(text, '"' + section + '"'), "\"" + section + "\" is not an object");
        for (const auto& [control, names] : controls.items()) {
            // (clang 14 lets no lambda capture a structured binding.)
            auto it = std::find_if(table_.begin(), table_.end(), [&name = control](const auto& e) { return e.first == name; });
            if (it == table_.end()) return fail(lineOf(text, '"' + control + '"'), "unknown control \"" + control + "\"");
            if (!names.is_array()) return fail(lineOf(text, '"' + control + '"'), "\"" + control + "\" is not a list of names");
            // Names are gathered into fresh lists and stored after the whole array is accepted.
            // The file's list replaces the default instead of extending it, so "throttle": []
            // leaves that control with no keys.
            std::vector<Key> keys;
            std::vector<PadInput> pad;
            for (const nlohmann::json& n : names) {
                // An entry that is not a string is dumped as JSON just for the message: a bare 5
                // is reported as unknown key "5".
                const std::string name = n.is_string() ? n.get<std::string>() : n.dump();
                if (section == "keyboard") {
                    const std::optional<Key> k = n.is_string() ? keyNamed(name) : std::nullopt;
                    if (!k) return fail(lineOf(text, '"' + control + '"'), "unknown key \"" + name + "\" for " + control);
                    keys.push_back(*k);
                } else {
                    const std::optional<PadInput> p = n.is_string() ? padNamed(name) : std::nullopt;
                    if (!p) return fail(lineOf(text, '"' + control + '"'), "unknown controller input \"" + name + "\" for " + control);
                    pad.push_back(*p);
                }
            }
            // Only the half belonging to this section changes; a control listed under "keyboard"
            // alone keeps its default controller inputs.
            if (section == "keyboard") it->second.keys = std::move(keys);
            else it->second.pad = std::move(pad);
        }
    }
    return true;
}

bool Bindings::save(const std::filesystem::path& file, std::string* error) const {
    // ordered_json keeps insertion order, so the controls appear in the file in table order; plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json keyboard = nlohmann::ordered_json::object(), controller = nlohmann::ordered_json::object();
    for (const auto& [control, b] : table_) {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array(), pad = nlohmann::ordered_json::array();
        for (Key k : b.keys) keys.push_back(keyName(k));
        for (const PadInput& p : b.pad) pad.push_back(padName(p));
        keyboard[control] = keys;
        controller[control] = pad;
    }
    const std::string text = nlohmann::ordered_json{{"keyboard", keyboard}, {"controller", controller}}.dump(2) + "\n";
    std::error_code ec;
    // The result is not checked here: if the directory is absent, opening the temporary file fails
    // and is reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a crash never leaves half a file.
    const std::filesystem::path tmp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename, which matters on Windows, where an
        // open file generally cannot be renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered data out so that a write error, such as a full disk, shows in the stream
        // state tested next.
        out.flush();
        if (!out) {
            if (error) *error = file.string() + ": cannot be written";
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message must be taken before the cleanup, because remove overwrites ec.
        if (error) *error = file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
