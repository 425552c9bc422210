// Soak of the save store against what kills saves: long campaigns with counts, beside the
// tests that show each fault once. An event is what one race result writes: five keys that
// all carry the event's number, committed by one save. After every trial the store is opened
// fresh and checked: it was not moved aside, its keys agree on one event (none torn), and no
// event a save reported committed is missing.
//   bench_soak_save [TRIALS]   (default 300 kills; the other campaigns scale from it)
// Campaigns: kills aimed at each commit (the store's commit hook) and at random moments
// (SIGKILL from outside); a full disk at start and in the middle of a run (a tiny tmpfs,
// skipped without the right to mount); another program holding the store's lock for up to
// 1.5 s; two copies of the game started at once on one save folder. Exit 1 on any loss.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "../tests/unit/prefs/MovedAside.h"
#include "../tests/unit/prefs/TinyDisk.h"
#include "engine/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

const char* const kKeys[] = {"event", "starCount", "coinCount", "smallMapLessTime03", "smallMapSutiation03"};

void writeEvent(PlayerPrefs& p, int n) {
    p.setInt(kKeys[0], n);
    p.setInt(kKeys[1], n % 181);
    p.setInt(kKeys[2], n * 7);
    p.setFloat(kKeys[3], 30.f + static_cast<float>(n % 1000) * 0.25f);
    p.setInt(kKeys[4], n % 8);
}

// The event the store holds, or -1 when its keys disagree (a torn event).
int readEvent(const PlayerPrefs& p) {
    const int n = p.getInt(kKeys[0], 0);
    const bool whole = p.getInt(kKeys[1], 0) == n % 181 && p.getInt(kKeys[2], 0) == n * 7 &&
                       p.getFloat(kKeys[3], 30.f) == 30.f + static_cast<float>(n % 1000) * 0.25f &&
                       p.getInt(kKeys[4], 0) == n % 8;
    return whole ? n : -1;
}

struct Tally {
    const char* name;
    int trials = 0, lost = 0, torn = 0, setAside = 0, skipped = 0;
    long events = 0;
    void check(const fs::path& dir, int committed) {
        ++trials;
        PlayerPrefs p(dir);
        const int n = readEvent(p);
        if (n < 0) ++torn;
        else if (n < committed) ++lost;
        if (anythingMovedAside(dir)) ++setAside;
    }
    bool print() const {
        std::printf("%-34s trials %5d  events %7ld  lost %d  torn %d  moved aside %d%s\n", name, trials, events, lost, torn,
                    setAside, skipped ? "  (skipped: cannot mount a tmpfs)" : "");
        return lost == 0 && torn == 0 && setAside == 0;
    }
};

// A child that writes events from `from` on, telling the parent each one committed; returns
// the last event the parent heard of.
template <class Before> int killedRun(const fs::path& dir, int from, Before arm, int killAfterMicros, long& events) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return from - 1;
    pid_t child = fork();
    if (child == 0) {
        close(pipeFd[0]);
        arm();
        PlayerPrefs p(dir);
        for (int n = from;; ++n) {
            writeEvent(p, n);
            if (p.save() && write(pipeFd[1], &n, sizeof n) != sizeof n) _exit(2);
        }
    }
    close(pipeFd[1]);
    if (killAfterMicros >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros));
        kill(child, SIGKILL);
    }
    int last = from - 1, n = 0;
    while (read(pipeFd[0], &n, sizeof n) == sizeof n) {
        last = n;
        ++events;
    }
    close(pipeFd[0]);
    waitpid(child, nullptr, 0);
    return last;
}

bool kills(int trials, std::mt19937& rng) {
    ScratchDir scratch;
    const fs::path dir = scratch.path / "save";
    Tally aimed{"kill at a chosen commit"}, random{"SIGKILL at a random moment"};
    int committed = 0;
    for (int t = 0; t < trials; ++t) {
        const int killAt = 1 + static_cast<int>(rng() % 6);
        committed = std::max(committed, killedRun(
                                            dir, committed + 1,
                                            [killAt] {
                                                PlayerPrefs::beforeCommit = [killAt, commits = 0]() mutable {
                                                    if (++commits == killAt) _exit(9);
                                                };
                                            },
                                            -1, aimed.events));
        aimed.check(dir, committed);
        committed = std::max(committed, killedRun(dir, committed + 1, [] {}, static_cast<int>(rng() % 20000), random.events));
        random.check(dir, committed);
    }
    return aimed.print() & random.print();
}

bool fullDisk(int trials) {
    Tally start{"full disk at start"}, middle{"full disk in the middle of a run"};
    for (int t = 0; t < trials; ++t) {
        TinyDisk disk(256);
        if (!disk.mounted) {
            start.skipped = middle.skipped = 1;
            break;
        }
        const fs::path dir = disk.dir.path / "save";
        int committed = 0;
        {
            PlayerPrefs p(dir);
            writeEvent(p, ++committed);
            p.save();
            ++start.events;
        }
        disk.fill();
        {
            PlayerPrefs p(dir);   // the start on a full disk reads the save and keeps it
            writeEvent(p, committed + 1);
            bool saved = p.save();
            disk.unfill();
            if (!saved) saved = p.save();   // retried once there is room
            if (saved) ++committed;
            ++start.events;
        }
        start.check(dir, committed);
        {
            PlayerPrefs p(dir);
            for (int i = 0; i < 4; ++i) {
                if (i == 2) disk.fill();
                writeEvent(p, committed + 1);
                if (p.save()) ++committed;
                ++middle.events;
            }
            disk.unfill();
            if (p.hasPendingChanges() && p.save()) ++committed;
        }
        middle.check(dir, committed);
    }
    return start.print() & middle.print();
}

bool lockedStore(int trials, std::mt19937& rng) {
    ScratchDir scratch;
    const fs::path dir = scratch.path / "save";
    Tally tally{"store locked by another program"};
    int committed = 0, waited = 0, pendingAfterLock = 0;
    {
        PlayerPrefs p(dir);
        writeEvent(p, ++committed);
        p.save();
    }
    for (int t = 0; t < trials; ++t) {
        const int holdMillis = static_cast<int>(rng() % 1500);
        int ready[2];
        if (pipe(ready) != 0) break;
        pid_t holder = fork();
        if (holder == 0) {
            sqlite3* db = nullptr;
            sqlite3_open((dir / PlayerPrefs::kFileName).c_str(), &db);
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
            char c = 1;
            if (write(ready[1], &c, 1) != 1) _exit(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMillis));
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        char c = 0;
        if (read(ready[0], &c, 1) != 1) break;
        {
            PlayerPrefs p(dir);
            writeEvent(p, committed + 1);
            const auto t0 = std::chrono::steady_clock::now();
            bool saved = p.save();
            if (std::chrono::steady_clock::now() - t0 > std::chrono::milliseconds(100)) ++waited;
            waitpid(holder, nullptr, 0);
            if (!saved) {
                ++pendingAfterLock;
                saved = p.save();
            }
            if (saved) ++committed;
            ++tally.events;
        }
        close(ready[0]);
        close(ready[1]);
        tally.check(dir, committed);
    }
    const bool ok = tally.print();
    std::printf("%-34s saves that waited for the lock %d, failed until it was let go %d\n", "", waited, pendingAfterLock);
    return ok;
}

bool twoCopies(int trials) {
    ScratchDir scratch;
    const fs::path dir = scratch.path / "save";
    Tally tally{"two copies at once on one folder"};
    int committed = 0, bothOwned = 0, neitherOwned = 0;
    for (int t = 0; t < trials; ++t) {
        int results[2];
        if (pipe(results) != 0) break;
        pid_t copies[2];
        for (pid_t& c : copies) {
            c = fork();
            if (c == 0) {
                PlayerPrefs p(dir);
                int last = 0, owner = p.problem().empty() ? 1 : 0;
                for (int i = 1; i <= 20; ++i) {
                    writeEvent(p, committed + i);
                    if (p.save()) last = committed + i;
                }
                int report[2] = {owner, last};
                if (write(results[1], report, sizeof report) != sizeof report) _exit(2);
                _exit(0);
            }
        }
        close(results[1]);
        int owners = 0, report[2];
        while (read(results[0], report, sizeof report) == sizeof report) {
            owners += report[0];
            committed = std::max(committed, report[1]);
            tally.events += 20;
        }
        close(results[0]);
        for (pid_t c : copies) waitpid(c, nullptr, 0);
        if (owners > 1) ++bothOwned;
        if (owners == 0) ++neitherOwned;
        tally.check(dir, committed);
    }
    const bool ok = tally.print() && bothOwned == 0;
    std::printf("%-34s both copies saving %d, neither %d\n", "", bothOwned, neitherOwned);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    const int trials = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    std::fclose(stderr);   // every injected fault is reported by the store; the counts say enough
    std::mt19937 rng(1);
    bool ok = kills(trials, rng);
    ok &= fullDisk(std::max(1, trials / 10));
    ok &= lockedStore(std::max(1, trials / 15), rng);
    ok &= twoCopies(std::max(1, trials / 3));
    return ok ? 0 : 1;
}
