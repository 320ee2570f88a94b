/*
 * Supplies POSIX path rules and a per-user temporary folder. The folder is made if needed under
 * $TMPDIR or /tmp, with a name that holds the effective user id. It is then opened without
 * following links and checked on that descriptor.
 */
#include "os/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "os/Utf.h"

namespace kv::os {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

std::string TempBase()
{
    const char* env = std::getenv("TMPDIR");
    std::string base = env && *env ? env : "/tmp";
    // Trailing slashes are dropped so that the join adds exactly one, but a lone "/" is kept.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

char16_t PathDelimiter()
{
    return u'/';
}

bool IsFullPath(const std::u16string& path)
{
    return !path.empty() && path.front() == u'/';
}

TempFolderQuery QueryUserTempFolder()
{
    const uid_t uid = ::geteuid();
    const std::string path = TempBase() + "/kelvoran-" + std::to_string(uid);
    TempFolderQuery query{Utf8ToUtf16(path), TempRefusal::None};
    // EEXIST is accepted because the checks below decide whether the existing entry can be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        query.refusal = TempRefusal::CannotMake;
        return query;
    }
    // Checked through the opened folder itself, so that it cannot be swapped
    // between the check and the use; O_NOFOLLOW refuses a symlink.
    const FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (dir.Get() < 0 || ::fstat(dir.Get(), &st) != 0 || !S_ISDIR(st.st_mode))
        query.refusal = TempRefusal::NotAFolder;
    else if (st.st_uid != uid)
        query.refusal = TempRefusal::OtherOwner;
    else if ((st.st_mode & 077) != 0)
        query.refusal = TempRefusal::OpenToOthers;
    return query;
}

} // namespace kv::os
