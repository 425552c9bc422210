/*
 * Reads a RIFF/WAVE file by walking its chunks, remembering the format and the data, and
 * converting only once both are known. The chunks may therefore come in either order, unknown ones
 * are skipped, and a repeated one replaces the earlier. The output is written only after the
 * checks have passed, so a failed decode leaves it untouched.
 */
#include "engine/audio/WavDecoder.h"

#include <cmath>
#include <cstring>
#include <optional>

namespace eng {

namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian whatever the host. The unsigned casts keep bytes of 0x80 and above from being
// sign-extended: 0x44 0xAC gives 0xAC44, or 44100.
uint16_t u16(const char* p) {
    return static_cast<uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}
uint32_t u32(const char* p) { return static_cast<uint32_t>(u16(p)) | static_cast<uint32_t>(u16(p + 2)) << 16; }

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    uint32_t rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

int16_t fromFloat(float f) {
    // Without this test fmin would drop the NaN and return 1, giving a full-scale sample instead
    // of silence.
    if (!(f == f)) return 0;   // NaN
    f = std::fmax(-1.f, std::fmin(1.f, f));
    // Scaling by 32767 keeps both ends in range: 1 becomes 32767, -1 becomes -32767 and 0.5 rounds
    // to 16384.
    return static_cast<int16_t>(std::lround(f * 32767.f));
}
}  // namespace

bool WavDecoder::isWav(std::string_view b) {
    return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE";
}

bool WavDecoder::decode(std::string_view b, DecodedAudio& out, std::string& error) {
    if (!isWav(b)) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    std::optional<Format> fmt;
    std::optional<std::string_view> data;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string_view id = b.substr(pos, 4);
        uint32_t size = u32(b.data() + pos + 4);
        pos += 8;
        // Compared with the bytes left, which cannot wrap since the loop condition keeps pos
        // within the file.
        if (size > b.size() - pos) {
            error = "chunk \"" + std::string(id) + "\" runs past the end of the file";
            return false;
        }
        const char* p = b.data() + pos;
        if (id == "fmt ") {
            if (size < 16) {
                error = "\"fmt \" chunk is too short";
                return false;
            }
            Format f;
            f.tag = u16(p);
            f.channels = u16(p + 2);
            f.rate = u32(p + 4);
            f.blockAlign = u16(p + 12);
            f.bits = u16(p + 14);
            if (f.tag == kFormatExtensible) {
                if (size < 40) {
                    error = "extensible \"fmt \" chunk is too short";
                    return false;
                }
                f.tag = u16(p + 24);   // first two bytes of the sub-format GUID
            }
            fmt = f;
        } else if (id == "data") {
            data = b.substr(pos, size);
        }
        // Chunks are padded to an even size: one of 5 bytes moves on by 6. If the pad byte is
        // absent at the end of the file, pos lands one past it and the loop simply ends.
        pos += size + (size & 1u);
    }
    if (!fmt) {
        error = "no \"fmt \" chunk";
        return false;
    }
    if (!data) {
        error = "no \"data\" chunk";
        return false;
    }
    const Format& f = *fmt;
    bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format (format tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
                " bits); expected 8/16-bit PCM or 32-bit float";
        return false;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "has " + std::to_string(f.channels) + " channels; only mono and stereo are supported";
        return false;
    }
    if (f.rate == 0 || f.rate > 384000) {
        error = "invalid sample rate " + std::to_string(f.rate);
        return false;
    }
    int bytesPerSample = f.bits / 8;
    // With 1 or 2 channels and 1, 2 or 4 bytes per sample established above, this also guarantees
    // a non-zero divisor for the frame count.
    if (f.blockAlign != f.channels * bytesPerSample) {
        error = "block alignment " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
                " channels of " + std::to_string(f.bits) + " bits";
        return false;
    }
    // For 16-bit stereo, 10 bytes at an alignment of 4 make 2 frames, hence 4 samples.
    size_t frames = data->size() / static_cast<size_t>(f.blockAlign);   // a trailing partial frame is dropped
    if (frames == 0) {
        error = "has no audio samples";
        return false;
    }
    size_t count = frames * static_cast<size_t>(f.channels);
    out.channels = f.channels;
    out.frequency = static_cast<int>(f.rate);
    out.samples.resize(count);
    const char* s = data->data();
    for (size_t i = 0; i < count; ++i) {
        if (f.bits == 8) {
            // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            out.samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(s[i])) - 128) << 8);
        } else if (f.bits == 16) {
            out.samples[i] = static_cast<int16_t>(u16(s + 2 * i));
        } else {
            // The value is assembled from bytes and its bits copied into the float, as the data
            // need not be aligned for a direct read.
            uint32_t bits = u32(s + 4 * i);
            float v;
            std::memcpy(&v, &bits, sizeof v);
            out.samples[i] = fromFloat(v);
        }
    }
    return true;
}

}  // namespace eng
