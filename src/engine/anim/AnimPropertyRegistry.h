// What animation clips can drive: properties by (component type name, property name).
// A clip names a field of a property group, "localPosition.x" or "color.a"; the group is read
// and written whole, once per sample, so a quaternion or a rectangle is set consistently.
// Built in: "Transform" localPosition.{x,y,z}, localRotation.{x,y,z,w}, localEulerAngles.{x,y,z}
// (degrees), localScale.{x,y,z}; "GameObject" active (discrete: on above 0.5).
// Other modules register their own, for example
//   AnimPropertyRegistry::add<GUITexture>("GUITexture", "pixelInset", {"x", "y", "width", "height"},
//       [](const GUITexture& t, AnimValues& v) { ... }, [](GUITexture& t, const AnimValues& v) { ... });
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

using AnimValues = std::array<float, 4>;

class AnimPropertyRegistry {
public:
    struct Property {
        std::string type, group;
        std::vector<std::string> fields;   ///< empty: a single value named by the group alone
        bool discrete = false;             ///< switched, not blended (on/off states)
        // Read/write the group on an object; get returns false when the object lacks the component.
        std::function<bool(GameObject&, AnimValues&)> get;
        std::function<void(GameObject&, const AnimValues&)> set;
    };

    // A property of components of type C, found on the animated object with getComponent<C>().
    template <class C>
    static void add(std::string typeName, std::string group, std::vector<std::string> fields,
                    std::function<void(const C&, AnimValues&)> get, std::function<void(C&, const AnimValues&)> set,
                    bool discrete = false) {
        Property p{std::move(typeName), std::move(group), std::move(fields), discrete,
                   [get](GameObject& go, AnimValues& v) {
                       const C* c = go.getComponent<C>();
                       if (c) get(*c, v);
                       return c != nullptr;
                   },
                   [set](GameObject& go, const AnimValues& v) {
                       if (C* c = go.getComponent<C>()) set(*c, v);
                   }};
        addProperty(std::move(p));
    }
    static void addProperty(Property p);   ///< replaces one of the same type and group

    // The property that `propertyName` ("pixelInset.x", "active") of `typeName` belongs to, and the
    // field's index in its group; nullptr when nothing by that name is registered.
    static const Property* resolve(std::string_view typeName, std::string_view propertyName, int& field);
};

}  // namespace eng
