// A look at an Ogg Vorbis stream's setup header before stb_vorbis reads it. stb_vorbis keeps
// a sparse codebook's working tables in memory it frees only when the whole codebook reads
// well: a damaged header that makes it give up there leaks them (4.8 MB for one the fuzzer
// made), and the declared size of that table is not checked against the header. So the
// codebooks are read here first, bit for bit as the library reads them, and a header with a
// codebook the library would give up on (more entries than the header has bits, a code length
// of 32, codes that do not fit a prefix code) is refused before the library allocates anything.
#pragma once
#include <string>
#include <string_view>

namespace eng {

// True when the stream's codebooks read whole (or the stream ends before its setup header:
// the library then stops before any codebook). False with `why` naming the codebook and fault.
bool vorbisSetupLooksSound(std::string_view ogg, std::string& why);

}  // namespace eng
