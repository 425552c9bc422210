// A tiny tmpfs mounted on a scratch folder, to meet a full disk or a read-only file system
// for real (as root, file permissions do not stop writes). Needs the right to mount: a test
// skips itself when `mounted` is false.
#pragma once
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

#include "../state/ScratchDir.h"

struct TinyDisk {
    ScratchDir dir;
    bool mounted = false;
    explicit TinyDisk(int kilobytes) {
        std::string options = "size=" + std::to_string(kilobytes) + "k";
        mounted = ::mount("tmpfs", dir.path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyDisk() {
        if (mounted) ::umount2(dir.path.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool setReadOnly(bool readOnly) {
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", dir.path.c_str(), "tmpfs", flags, nullptr) == 0;
    }
    // Takes every free byte; `unfill` gives them back.
    void fill() {
        int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) return;
        static const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        while (::write(fd, block.data(), 1) > 0) {}
        ::close(fd);
    }
    void unfill() { ::unlink(filler().c_str()); }

private:
    std::string filler() const { return (dir.path / "filler").string(); }
};
