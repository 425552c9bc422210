// A process killed with SIGKILL in the middle of a stream of saves leaves a store that opens
// and holds the last save that returned (or the one in flight, whole, never half of it).
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "../state/ScratchDir.h"
#include "engine/prefs/PlayerPrefs.h"

using eng::PlayerPrefs;

namespace {

// Child: saves counter n together with a text derived from it, and reports n on the pipe
// only after save returned.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int fd) {
    PlayerPrefs p(dir);
    for (int n = 1;; ++n) {
        p.setInt("counter", n);
        p.setString("check", "n=" + std::to_string(n) + std::string(static_cast<size_t>(n % 300), '.'));
        p.setFloat("half", static_cast<float>(n) / 2.f);
        if (!p.save()) _exit(3);
        if (write(fd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

TEST(PlayerPrefsDurability, KillDuringSavesLosesNothingThatWasAcknowledged) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ScratchDir dir;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(dir.path, fds[1]);
        }
        close(fds[1]);
        // Let it get going, then kill it at a point that differs from round to round.
        int acked = 0, n = 0;
        int target = 20 + round * 37;
        while (acked < target && read(fds[0], &n, sizeof n) == sizeof n) acked = n;
        usleep(static_cast<useconds_t>(round * 1700));
        kill(child, SIGKILL);
        while (read(fds[0], &n, sizeof n) == sizeof n) acked = n;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with status " << status;
        ASSERT_GE(acked, target);

        testing::internal::CaptureStderr();
        PlayerPrefs p(dir.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(p.movedAside().empty());
        int counter = p.getInt("counter", -1);
        // The save in flight at the kill may or may not have committed.
        EXPECT_TRUE(counter == acked || counter == acked + 1) << counter << " vs acknowledged " << acked;
        EXPECT_EQ(p.getString("check"), "n=" + std::to_string(counter) + std::string(static_cast<size_t>(counter % 300), '.'));
        EXPECT_EQ(p.getFloat("half"), static_cast<float>(counter) / 2.f);
    }
}

}  // namespace
