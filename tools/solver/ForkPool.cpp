/*
 * Forks one child per job and gathers each child's bytes through its own pipe. The parent tops up
 * the running children to the width, polls their pipes, and reaps a child once its pipe ends,
 * storing the bytes under the job's index. A job that fails leaves its slot empty and the others
 * carry on.
 */
#include "ForkPool.h"

#include <cerrno>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
struct Running {
    int job;
    pid_t pid;
    int fd;
    std::string data;
};

bool writeAll(int fd, const std::string& data) {
    // A pipe may accept only part of a large result, so the rest is written in further rounds.
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

std::vector<std::optional<std::string>> ForkPool::runBytes(int count, const std::function<std::string(int)>& job,
                                                           std::string* error) const {
    std::vector<std::optional<std::string>> out(static_cast<size_t>(count));
    std::vector<Running> running;
    int next = 0;
    // Only the first reason is kept, and only if the caller's string starts out empty.
    auto fail = [&](const std::string& why) {
        if (error && error->empty()) *error = why;
    };
    while (next < count || !running.empty()) {
        while (next < count && static_cast<int>(running.size()) < width_) {
            int fds[2];
            if (::pipe(fds) != 0) {
                fail(std::string("pipe: ") + std::strerror(errno));
                ++next;
                continue;
            }
            pid_t pid = ::fork();
            if (pid < 0) {
                fail(std::string("fork: ") + std::strerror(errno));
                ::close(fds[0]);
                ::close(fds[1]);
                ++next;
                continue;
            }
            if (pid == 0) {
                ::close(fds[0]);
                // The job runs in the child, so changes it makes to ordinary memory never reach
                // the parent; only the returned bytes do.
                bool ok = writeAll(fds[1], job(next));
                // No exit handlers: the copy shares its parent's files and must not flush them.
                ::_exit(ok ? 0 : 1);
            }
            ::close(fds[1]);
            // The parent has closed its write end by now; while it stayed open, the read below
            // would never see the end of the data.
            running.push_back(Running{next, pid, fds[0], {}});
            ++next;
        }
        std::vector<pollfd> polls;
        for (const Running& r : running) polls.push_back(pollfd{r.fd, POLLIN, 0});
        if (::poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) {
            fail(std::string("poll: ") + std::strerror(errno));
            break;
        }
        // Going backwards keeps polls[i] and running[i] paired, as an erase shifts only entries
        // already visited. After an interrupted poll, revents is still 0 and nothing is read.
        for (size_t i = polls.size(); i-- > 0;) {
            if (!polls[i].revents) continue;
            Running& r = running[i];
            char buf[65536];
            ssize_t n = ::read(r.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                r.data.append(buf, static_cast<size_t>(n));
                continue;
            }
            ::close(r.fd);
            int status = 0;
            // Waiting comes only after the pipe has ended, since a child with more output than the
            // pipe holds blocks until it is drained.
            while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) out[static_cast<size_t>(r.job)] = std::move(r.data);
            else fail("job " + std::to_string(r.job) + " died (status " + std::to_string(status) + ")");
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return out;
}
