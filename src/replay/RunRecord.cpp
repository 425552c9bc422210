/*
 * Keeps a finished or failed ride as one file: a text header line, the input track as text, a
 * marker line, then the poses. toBytes and parse mirror each other, so a change to the layout must
 * be made in both. save writes through a temporary file, and offerBest loads the kept run to
 * decide whether a new one takes its place.
 */
#include "replay/RunRecord.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Number.h"

namespace fs = std::filesystem;

namespace {

// "key=value" from a header line, or empty when absent.
std::string field(const std::string& line, const std::string& key) {
    // The leading space keeps a key from matching the tail of a longer one: "time" does not find "
    // race_time=41.5".
    const std::string k = " " + key + "=";
    size_t at = line.find(k);
    if (at == std::string::npos) return {};
    at += k.size();
    // For the last key find gives npos, and the oversized count is cut at the end of the line.
    return line.substr(at, line.find(' ', at) - at);
}

// write may take only part of the bytes, so it goes on from where it stopped, and an interrupted
// call is repeated. A result of 0 counts as failure, which avoids looping for ever.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// An equal time is not better, so the older run stays.
bool RunRecord::betterThan(const RunRecord& kept) const {
    if (!finished) return false;
    return !kept.finished || raceTime < kept.raceTime;
}

std::string RunRecord::toBytes() const {
    char head[160];
    // Nine significant digits bring a float back exactly when it is read.
    std::snprintf(head, sizeof head, "%s %d level=%d-%d motor=%d finished=%d race_time=%.9g\n", MAGIC, FORMAT, bigMap,
                  smallMap, motorIndex, finished ? 1 : 0, static_cast<double>(raceTime));
    std::string out = head;
    out += inputs.toText();
    out += POSES;
    out += '\n';
    poses.write(out);
    return out;
}

bool RunRecord::parse(const std::string& bytes, const std::string& fileName, RunRecord& out, std::string& error) {
    // Clears old contents first. After a failure out may be partly filled and must not be used.
    out = RunRecord{};
    auto fail = [&](const std::string& what) {
        error = fileName + ": " + what;
        return false;
    };
    const size_t eol = bytes.find('\n');
    const std::string head = bytes.substr(0, eol);
    if (head.rfind(std::string(MAGIC) + " ", 0) != 0) return fail(std::string("not a recorded run (it must start with \"") + MAGIC + "\")");
    // The space is compared too, so that a reader of format 1 does not accept 12.
    if (head.compare(std::strlen(MAGIC) + 1, std::to_string(FORMAT).size() + 1, std::to_string(FORMAT) + " ") != 0)
        return fail("recorded run of another format (this build reads format " + std::to_string(FORMAT) + ")");
    int big = -1, small = -1;
    if (std::sscanf(field(head, "level").c_str(), "%d-%d", &big, &small) != 2 || big < 0 || small < 0)
        return fail("the header names no level (level=B-S)");
    out.bigMap = big;
    out.smallMap = small;
    bool numbers = eng::parseWhole(field(head, "race_time"), out.raceTime);
    try {
        out.motorIndex = std::stoi(field(head, "motor"));
        out.finished = field(head, "finished") == "1";
    } catch (const std::exception&) {
        numbers = false;
    }
    if (!numbers) return fail("the header's motor=, finished= or race_time= is missing or not a number");
    const std::string marker = std::string("\n") + POSES + "\n";
    // The search starts on the header's own newline, so a marker right after the header is found
    // as well.
    const size_t posesAt = eol == std::string::npos ? std::string::npos : bytes.find(marker, eol);
    if (posesAt == std::string::npos) return fail("the poses are missing (cut off?)");
    // Hands over the text from after the header up to and including the newline that begins the
    // marker. With eol 60 and posesAt 200 that is 140 bytes from offset 61.
    if (!InputTrack::parse(std::string_view(bytes).substr(eol + 1, posesAt + 1 - (eol + 1)), fileName, out.inputs, error))
        return false;
    size_t pos = posesAt + marker.size();
    std::string why;
    if (!out.poses.read(bytes, pos, why)) return fail(why);
    return true;
}

bool RunRecord::load(const fs::path& file, RunRecord& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the recorded run";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string(), out, error);
}

bool RunRecord::save(const fs::path& file, std::string& error) const {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // In the same folder as the target, so that rename can replace it in one step; the process id
    // keeps two programs from sharing a temporary file.
    const fs::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = tmp.string() + ": cannot write the recorded run (" + std::strerror(errno) + ")";
        return false;
    }
    // Synced before the rename, so the name does not come to stand for data that has not reached
    // the disk.
    const bool written = writeAll(fd, toBytes()) && ::fsync(fd) == 0;
    // Noted now, because close may change errno.
    const int writeErrno = errno;
    ::close(fd);
    if (!written || std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": cannot write the recorded run (" + std::strerror(written ? errno : writeErrno) + ")";
        fs::remove(tmp, ec);
        return false;
    }
    // The rename itself lasts once the folder is synced.
    if (int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

fs::path RunRecord::bestFile(const fs::path& saveDir, int bigMap, int smallMap) {
    return saveDir / "runs" / ("motor" + std::to_string(bigMap) + "_" + std::to_string(smallMap) + ".run");
}

// True only when the run was stored. False with error untouched means it was unfinished or no
// faster than the kept one.
bool RunRecord::offerBest(const fs::path& saveDir, const RunRecord& run, std::string& error) {
    if (!run.finished) return false;
    const fs::path file = bestFile(saveDir, run.bigMap, run.smallMap);
    std::error_code ec;
    if (fs::exists(file, ec)) {
        RunRecord kept;
        std::string why;
        if (RunRecord::load(file, kept, why)) {
            if (!run.betterThan(kept)) return false;
        } else {
            // An unreadable kept run does not block a new one. If the save succeeds, the result is
            // true with this message still set.
            error = why + "; replaced by this run";
        }
    }
    std::string why;
    if (!run.save(file, why)) {
        error = why;
        return false;
    }
    return true;
}
