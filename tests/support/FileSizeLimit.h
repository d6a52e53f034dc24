#pragma once

#include <sys/resource.h>

#include <csignal>

namespace pelmora::test {

// Lets files of this process reach `bytes` at most while it lives: a write beyond that offset fails
// (EFBIG, "File too large") as a write on a full disk does, whatever the file's length.
class TScopedFileSizeLimit
{
public:
    explicit TScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mPrevious);
        mPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mPrevious;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &mPrevious);
        std::signal(SIGXFSZ, mPreviousHandler);
    }
    TScopedFileSizeLimit(const TScopedFileSizeLimit&) = delete;
    TScopedFileSizeLimit& operator=(const TScopedFileSizeLimit&) = delete;

private:
    rlimit mPrevious{};
    void (*mPreviousHandler)(int) = nullptr;
};

}  // namespace pelmora::test
