// Named controls bound to keys and controller inputs, read from and written to a small JSON
// file (the player's own bindings) over defaults the game gives:
//   {"keyboard": {"throttle": ["Up", "W"], ...}, "controller": {"throttle": ["RightTrigger"], ...}}
// A control the file leaves out keeps its default; a bad file changes nothing and is named,
// with its line, in the error.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace eng {

// A controller input: a button, or one direction of an axis (a trigger pulled, a stick pushed).
struct PadInput {
    enum class Kind { Button, AxisNegative, AxisPositive };
    Kind kind = Kind::Button;
    PadButton button = PadButton::South;
    PadAxis axis = PadAxis::LeftX;
    bool operator==(const PadInput&) const = default;
};

struct Binding {
    std::vector<Key> keys;
    std::vector<PadInput> pad;
    bool operator==(const Binding&) const = default;
};

class Bindings {
public:
    using Table = std::vector<std::pair<std::string, Binding>>;

    explicit Bindings(Table defaults);

    // Reads `file` over the defaults. A missing file is no error. False with `error` naming the
    // file, the line and the fault; the bindings are then the defaults.
    bool load(const std::filesystem::path& file, std::string* error = nullptr);
    // Writes every control (a new file replaces the old one whole); false with `error`.
    bool save(const std::filesystem::path& file, std::string* error = nullptr) const;

    const Binding& get(std::string_view control) const;   ///< a control the game gave
    void set(std::string_view control, Binding binding);
    void resetToDefaults() { table_ = defaults_; }
    const Table& table() const { return table_; }

    // Held: a key held, a button held, or an axis past `trigger` (triggers) or `stick` (sticks).
    bool held(std::string_view control, float trigger, float stick) const;
    // Pressed this frame: a key or a button went down.
    bool down(std::string_view control) const;

    static std::string keyName(Key k);
    static std::optional<Key> keyNamed(std::string_view name);
    static std::string padName(const PadInput& p);
    static std::optional<PadInput> padNamed(std::string_view name);

private:
    Binding& find(std::string_view control);
    Table defaults_, table_;
};

}  // namespace eng
