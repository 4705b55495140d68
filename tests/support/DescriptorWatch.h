#pragma once

#include <cerrno>
#include <sys/stat.h>

namespace nimbrel::testing {

// Watches a descriptor handed to code that must close it. Its number alone
// says nothing once closed, since any thread may be given the number again at
// once: what it stands for must have changed too.
class DescriptorWatch {
public:
    explicit DescriptorWatch(int fd)
        : fd_(fd)
    {
        struct stat opened {};
        valid_ = ::fstat(fd, &opened) == 0;
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
    }

    bool closed() const
    {
        struct stat now {};
        if (::fstat(fd_, &now) != 0)
            return errno == EBADF;
        return !valid_ || now.st_dev != device_ || now.st_ino != inode_;
    }

private:
    int fd_;
    bool valid_ = false;
    dev_t device_ {};
    ino_t inode_ {};
};

} // namespace nimbrel::testing
