#pragma once
// A real write failure for tests: while an object lives, this process cannot
// write a file past `bytes` (the soft file-size limit, with SIGXFSZ ignored, so
// such a write fails with EFBIG as it would on a full disk; root ignores file
// permissions, but not this).

#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

}  // namespace testing_support
