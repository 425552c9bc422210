#include "engine/audio/VorbisSetupCheck.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// The stream's third packet (the setup header), joined across pages; what there is of it when
// the stream ends inside it. False when the stream ends before it begins.
bool setupPacket(std::string_view b, std::string& out) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    std::string packet;
    int index = 0;
    size_t at = 0;
    while (at + 27 <= b.size() && b.substr(at, 4) == "OggS") {
        const size_t segments = byte(at + 26);
        if (at + 27 + segments > b.size()) break;
        size_t data = at + 27 + segments;
        for (size_t s = 0; s < segments; ++s) {
            const size_t length = byte(at + 27 + s);
            const size_t have = data < b.size() ? std::min(length, b.size() - data) : 0;
            if (index == 2) packet.append(b.substr(data, have));
            data += length;
            if (have < length) break;
            if (length < 255) {
                if (index == 2) {
                    out = std::move(packet);
                    return true;
                }
                ++index;
            }
        }
        at = data;
    }
    if (index < 2) return false;
    out = std::move(packet);
    return true;
}

// Bits as the Vorbis setup header packs them: least significant first.
struct BitReader {
    std::string_view data;
    size_t pos = 0;   ///< in bits
    bool ended = false;
    size_t left() const { return data.size() * 8 - pos; }
    uint32_t get(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i, ++pos) {
            if (pos >= data.size() * 8) {
                ended = true;
                return 0;
            }
            v |= static_cast<uint32_t>((static_cast<unsigned char>(data[pos / 8]) >> (pos % 8)) & 1u) << i;
        }
        return v;
    }
};

int ilog(int n) {
    int bits = 0;
    for (; n > 0; n >>= 1) ++bits;
    return bits;
}

// The library's own count of a lookup-type-1 codebook's values, in its own float arithmetic.
int lookup1Values(int entries, int dim) {
    const float perDim = static_cast<float>(std::log(static_cast<double>(static_cast<float>(entries)))) / static_cast<float>(dim);
    int r = static_cast<int>(std::floor(std::exp(static_cast<double>(perDim))));
    if (static_cast<int>(std::floor(std::pow(static_cast<double>(static_cast<float>(r) + 1), dim))) <= entries) ++r;
    if (std::pow(static_cast<double>(static_cast<float>(r) + 1), dim) <= entries) return -1;
    if (static_cast<int>(std::floor(std::pow(static_cast<double>(static_cast<float>(r)), dim))) > entries) return -1;
    return r;
}

}  // namespace

bool vorbisSetupLooksSound(std::string_view ogg, std::string& why) {
    std::string packet;
    if (!setupPacket(ogg, packet)) return true;
    // The library refuses a packet of another kind before it reads a codebook.
    if (packet.size() < 7 || packet[0] != 5 || packet.substr(1, 6) != "vorbis") return true;
    BitReader r{std::string_view(packet).substr(7)};
    const int count = static_cast<int>(r.get(8)) + 1;
    for (int i = 0; i < count; ++i) {
        auto fail = [&](const std::string& what) {
            why = "invalid Vorbis setup header (codebook " + std::to_string(i) + " " + what + ")";
            return false;
        };
        if (r.get(8) != 0x42 || r.get(8) != 0x43 || r.get(8) != 0x56) return fail("has no sync pattern");
        const int dimensions = static_cast<int>(r.get(16));
        const int entries = static_cast<int>(r.get(24));
        const bool ordered = r.get(1) != 0;
        const bool sparse = !ordered && r.get(1) != 0;
        if (r.ended) return fail("is cut short");
        if (dimensions == 0 && entries != 0) return fail("has no dimensions");
        if (ordered) {
            int current = 0;
            int length = static_cast<int>(r.get(5)) + 1;
            while (current < entries) {
                const int n = static_cast<int>(r.get(ilog(entries - current)));
                if (r.ended) return fail("is cut short");
                if (length >= 32) return fail("has a code of 32 bits");
                if (current + n > entries) return fail("has more codes than entries");
                current += n;
                ++length;
            }
        } else {
            // Every entry takes a bit at least: the declared count sizes the library's table.
            if (static_cast<size_t>(entries) > r.left())
                return fail("declares " + std::to_string(entries) + " entries in " + std::to_string(r.left()) + " bits");
            std::vector<int> lengths;
            for (int j = 0; j < entries; ++j) {
                if (sparse && !r.get(1)) continue;
                const int length = static_cast<int>(r.get(5)) + 1;
                if (length == 32) return fail("has a code of 32 bits");
                lengths.push_back(length);
            }
            if (r.ended) return fail("is cut short");
            // A sparse book the library keeps sparse builds its codes in its working tables:
            // they must make a prefix code (the library's assignment fails exactly when the
            // lengths so far claim more than the whole code space).
            if (sparse && static_cast<int>(lengths.size()) < (entries >> 2)) {
                uint64_t used = 0;
                for (int length : lengths) {
                    used += uint64_t{1} << (32 - length);
                    if (used > (uint64_t{1} << 32)) return fail("has codes that overfill a prefix code");
                }
            }
        }
        const uint32_t lookup = r.get(4);
        if (lookup > 2) return fail("has an unknown lookup type");
        if (lookup > 0) {
            r.get(32);
            r.get(32);
            const int valueBits = static_cast<int>(r.get(4)) + 1;
            r.get(1);
            uint64_t values = 0;
            if (lookup == 1) {
                const int v = entries > 0 && dimensions > 0 ? lookup1Values(entries, dimensions) : -1;
                if (v < 0) return fail("has an impossible lookup table");
                values = static_cast<uint64_t>(v);
            } else {
                values = static_cast<uint64_t>(entries) * static_cast<uint64_t>(dimensions);
            }
            if (values == 0 || values * static_cast<uint64_t>(valueBits) > r.left()) return fail("has a lookup table past the header");
            r.pos += static_cast<size_t>(values) * static_cast<size_t>(valueBits);
        }
        if (r.ended) return fail("is cut short");
    }
    return true;
}

}  // namespace eng
