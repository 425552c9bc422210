/*
 * Turns a whole Ogg Vorbis file in memory into interleaved 16-bit samples. The size and the setup
 * header are checked before the library opens the data, then the blocks are decoded until none are
 * left, and the error state and the last page decide whether the result counts. Samples are
 * appended as they come, so the output is meaningful only when decode returns true.
 */
#include "engine/audio/VorbisDecoder.h"

#include <climits>
#include <memory>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/VorbisSetupCheck.h"

namespace eng {

namespace {
const char* describe(int code) {
    switch (code) {
        case VORBIS_outofmem: return "out of memory";
        case VORBIS_unexpected_eof: return "file is truncated";
        case VORBIS_invalid_setup: return "invalid Vorbis setup header";
        case VORBIS_invalid_stream: return "invalid Ogg stream";
        case VORBIS_missing_capture_pattern: return "missing Ogg capture pattern";
        case VORBIS_invalid_stream_structure_version: return "unsupported Ogg stream version";
        case VORBIS_invalid_first_page: return "invalid first Ogg page";
        case VORBIS_bad_packet_type: return "bad Vorbis packet type";
        case VORBIS_incorrect_stream_serial_number: return "inconsistent stream serial number";
        case VORBIS_cant_find_last_page: return "cannot find the last Ogg page";
        case VORBIS_seek_failed: return "seek failed";
        default: return "not a valid Ogg Vorbis stream";
    }
}
// stb_vorbis plays a file cut short without complaint; a whole stream ends with a complete
// page that carries the end-of-stream flag.
bool endsWithCompleteLastPage(std::string_view b) {
    // The last capture pattern is taken as the start of the last page. Its fixed header is 27
    // bytes, with the flags in byte 5 and the segment count in byte 26, followed by one length
    // byte per segment. Two segments of 255 and 10 bytes need 27 + 2 + 265 = 294 bytes; bytes
    // after that are tolerated.
    size_t at = b.rfind("OggS");
    if (at == std::string_view::npos || b.size() - at < 27) return false;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(b[at + i]); };
    if (!(byte(5) & 0x04)) return false;
    size_t segments = byte(26);
    if (b.size() - at < 27 + segments) return false;
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += byte(27 + i);
    return b.size() - at >= length;
}
// Lets the unique_ptr close the decoder on every return path after a successful open.
struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};
}  // namespace

bool VorbisDecoder::isOgg(std::string_view b) { return b.size() >= 4 && b.substr(0, 4) == "OggS"; }

bool VorbisDecoder::decode(std::string_view b, DecodedAudio& out, std::string& error) {
    // The library takes the length as an int, so a larger size would not survive the cast below.
    if (b.size() > static_cast<size_t>(INT_MAX)) {
        error = "file is too large";
        return false;
    }
    // A damaged setup header can make the library give up with memory it never frees.
    if (!vorbisSetupLooksSound(b, error)) return false;
    int code = 0;
    // The decoder reads the caller's bytes in place, so they must stay valid until it is closed.
    std::unique_ptr<stb_vorbis, Closer> v(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(b.data()),
                                                                 static_cast<int>(b.size()), &code, nullptr));
    if (!v) {
        error = describe(code);
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels != 1 && info.channels != 2) {
        error = "has " + std::to_string(info.channels) + " channels; only mono and stereo are supported";
        return false;
    }
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    out.samples.clear();
    // Decode in blocks: the stream length in the last page may be missing or wrong.
    short block[4096];
    for (;;) {
        // The limit counts shorts but the result counts frames per channel: a stereo block holds
        // at most 2048 frames, which is why the insert multiplies by the channel count.
        int frames = stb_vorbis_get_samples_short_interleaved(v.get(), info.channels, block, 4096);
        if (frames <= 0) break;
        out.samples.insert(out.samples.end(), block, block + frames * info.channels);
    }
    // The loop ends the same way at the end of the stream and on a fault; only the error state
    // tells them apart.
    if (int e = stb_vorbis_get_error(v.get()); e != VORBIS__no_error) {
        error = describe(e);
        return false;
    }
    if (!endsWithCompleteLastPage(b)) {
        error = "file is truncated (no complete end-of-stream page)";
        return false;
    }
    if (out.samples.empty()) {
        error = "has no audio samples";
        return false;
    }
    return true;
}

}  // namespace eng
