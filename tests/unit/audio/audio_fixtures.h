// Sound data built in code for the audio tests: WAV files of any layout and sine clips.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// Appends the low 16 bits with the low byte first, so 0x1234 goes in as 34 12. Higher bits are
// dropped, and put32 relies on this order when it writes its low half before its high half.
inline void put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xffff);
    put16(s, v >> 16);
}

struct WavSpec {
    uint16_t tag = 1;          ///< 1 PCM, 3 float, 0xFFFE extensible
    uint16_t subTag = 1;       ///< sub-format of an extensible file
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    std::string payload;       ///< raw sample bytes
    bool withFmt = true;
    bool withData = true;
    // Changes only the size declared for the data chunk: with 100 the header promises 100 bytes
    // more than follow, and a negative value promises fewer. The RIFF size still matches the bytes
    // present.
    int dataSizeExtra = 0;     ///< lie about the data size
    std::string extraChunk;    ///< a chunk placed before "fmt "
};

inline WavSpec spec(void (*edit)(WavSpec&)) {
    WavSpec w;
    edit(w);
    return w;
}

inline std::string wav(const WavSpec& w) {
    std::string body = "WAVE" + w.extraChunk;
    if (w.withFmt) {
        bool ext = w.tag == 0xFFFE;
        body += "fmt ";
        // The extensible form adds 24 bytes to the basic 16: a 2-byte extension size, 2 for the
        // bits, 4 zero bytes, 2 for subTag and 14 of fixed tail. The 22 written below counts what
        // follows that size field.
        put32(body, ext ? 40 : 16);
        put16(body, w.tag);
        put16(body, w.channels);
        put32(body, w.rate);
        put32(body, w.rate * w.channels * w.bits / 8);
        put16(body, static_cast<uint16_t>(w.channels * w.bits / 8));
        put16(body, w.bits);
        if (ext) {
            put16(body, 22);
            put16(body, w.bits);
            put32(body, 0);
            put16(body, w.subTag);
            // The explicit length is needed because the literal starts with a zero byte, where a
            // plain C string would end.
            body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
    }
    if (w.withData) {
        body += "data";
        put32(body, static_cast<uint32_t>(static_cast<int>(w.payload.size()) + w.dataSizeExtra));
        body += w.payload;
    }
    std::string out = "RIFF";
    put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

inline std::string pcm16(std::initializer_list<int16_t> v) {
    std::string s;
    for (int16_t x : v) put16(s, static_cast<uint16_t>(x));
    return s;
}
inline std::string float32(std::initializer_list<float> v) {
    std::string s;
    for (float f : v) {
        uint32_t b;
        // Copies the bit pattern rather than converting the value, so 1.0f is stored as 0x3F800000
        // and not as 1.
        std::memcpy(&b, &f, 4);
        put32(s, b);
    }
    return s;
}

// Mono sine at `hz`, amplitude `amp` of full scale.
inline std::shared_ptr<eng::AudioClip> sine(float hz, float seconds, int rate = 44100, float amp = 0.5f) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(std::lround(amp * 32767.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate)));
    return std::make_shared<eng::AudioClip>("sine", 1, rate, std::move(s));
}

}  // namespace audiotest
