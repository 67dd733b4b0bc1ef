#pragma once
// Runs a step under a real file-size limit, as a full disk or a quota would
// stop it: a write past `bytes` fails with EFBIG instead of ending the process.
#include <csignal>
#include <sys/resource.h>

namespace wb::test {

template <class Step>
void UnderFileSizeLimit(rlim_t bytes, Step step) {
    struct rlimit old, limit;
    ::getrlimit(RLIMIT_FSIZE, &old);
    limit = old;
    limit.rlim_cur = bytes;
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
        step();
    } catch (...) {
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
        throw;
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
}

} // namespace wb::test
