// Which of the 32 layers collide with which: symmetric, all pairs collide until ignored.
#pragma once
#include <array>
#include <bit>

namespace eng {

class LayerMatrix {
public:
    LayerMatrix() { collides_.fill(~0u); }

    // False for a layer outside 0..31 (nothing changes).
    bool setIgnore(int a, int b, bool ignore) {
        if (!valid(a) || !valid(b)) return false;
        unsigned before = collides_[a];
        set(a, b, !ignore);
        set(b, a, !ignore);
        return before != collides_[a];
    }
    bool ignored(int a, int b) const { return valid(a) && valid(b) && !(collides_[a] & (1u << b)); }
    // Bits of the layers that `layer` collides with.
    unsigned collidesWith(int layer) const { return valid(layer) ? collides_[layer] : 0u; }
    // Whether any layer of set A collides with any layer of set B.
    bool anyCollide(unsigned layersA, unsigned layersB) const {
        for (unsigned rest = layersA; rest; rest &= rest - 1)   // set bits only: called for every pair
            if (collides_[std::countr_zero(rest)] & layersB) return true;
        return false;
    }
    unsigned collidesWithAny(unsigned layers) const {
        unsigned m = 0;
        for (int l = 0; l < 32; ++l)
            if (layers & (1u << l)) m |= collides_[l];
        return m;
    }

private:
    static bool valid(int l) { return l >= 0 && l < 32; }
    void set(int a, int b, bool on) {
        if (on)
            collides_[a] |= 1u << b;
        else
            collides_[a] &= ~(1u << b);
    }
    std::array<unsigned, 32> collides_;
};

}  // namespace eng
