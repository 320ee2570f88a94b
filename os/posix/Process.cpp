#include "os/Process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "os/Clock.h"
#include "os/Utf.h"

namespace kv::os {

namespace {

constexpr char16_t kInterpreterPrefix[] = u"cmd.exe /C ";

// Everything the child needs, made before fork: after it only
// async-signal-safe calls are allowed.
struct Launch {
    std::vector<std::string> argv;
    std::string folder;
    int out = -1;
    int err = -1;
    bool ownGroup = false; // the child leads a process group of its own
};

// The process groups of the commands started, while any of their members
// may still run. Stopped when the library is unloaded or the process exits.
class CommandGroups {
public:
    ~CommandGroups() { StopAll(); }
    void Add(pid_t group)
    {
        // Groups whose members have all ended are forgotten first.
        std::erase_if(groups_, [](pid_t g) { return ::kill(-g, 0) != 0 && errno == ESRCH; });
        groups_.push_back(group);
    }
    void StopAll()
    {
        for (pid_t g : groups_)
            ::kill(-g, SIGKILL);
        groups_.clear();
    }

private:
    std::vector<pid_t> groups_;
};

CommandGroups& Groups()
{
    static CommandGroups groups;
    return groups;
}

// Forks and execs; the child reports a failed chdir or exec through a
// close-on-exec pipe, so the parent learns whether the program started.
pid_t Spawn(const Launch& launch)
{
    std::vector<char*> argv;
    for (const auto& a : launch.argv)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        int failure = 0;
        if (launch.ownGroup)
            ::setpgid(0, 0);
        if (::dup2(launch.out, 1) < 0 || ::dup2(launch.err, 2) < 0)
            failure = errno;
        else if (!launch.folder.empty() && ::chdir(launch.folder.c_str()) != 0)
            failure = errno;
        else {
            ::execv(argv[0], argv.data());
            failure = errno;
        }
        (void)!::write(report[1], &failure, sizeof failure);
        ::_exit(127);
    }
    ::close(report[1]);
    // Also here, so that the group exists before this function returns.
    if (pid > 0 && launch.ownGroup)
        ::setpgid(pid, pid);
    if (pid < 0) {
        ::close(report[0]);
        return -1;
    }
    int failure = 0;
    ssize_t n;
    do
        n = ::read(report[0], &failure, sizeof failure);
    while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n > 0) { // the child did not reach the program: reap it
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return -1;
    }
    return pid;
}

// The command line is written for cmd.exe, which keeps what stands in double
// quotes together and expands nothing there but %VAR%; a POSIX shell would
// still expand $, ` and \ inside double quotes. So each double-quoted part
// goes to the shell single-quoted; single-quoted parts (the shell's own) pass
// as they are.
std::u16string ShellQuoted(std::u16string_view tail)
{
    std::u16string out;
    char16_t open = 0; // the quote the text stands in, or 0
    for (char16_t c : tail) {
        if (open == u'"') {
            if (c == u'"') {
                out += u'\'';
                open = 0;
            } else {
                out += c == u'\'' ? std::u16string(u"'\\''") : std::u16string(1, c);
            }
            continue;
        }
        if (open == u'\'') {
            open = c == u'\'' ? 0 : open;
            out += c;
            continue;
        }
        if (c == u'"') {
            open = c;
            out += u'\'';
            continue;
        }
        if (c == u'\'')
            open = c;
        out += c;
    }
    return out;
}

int DecodeStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ChildProcess::~ChildProcess() { Release(); }

void ChildProcess::Release()
{
    // Nothing to close for a pid; a child not waited for stays the system's
    // until this process ends.
    process_ = kInvalid;
}

bool ChildProcess::StartCommand(const std::u16string& commandLine, const std::u16string& folder, const Pipe& output)
{
    Release();
    std::u16string_view tail = commandLine;
    if (tail.starts_with(kInterpreterPrefix))
        tail.remove_prefix(std::char_traits<char16_t>::length(kInterpreterPrefix));
    Launch launch;
    launch.argv = {"/bin/sh", "-c", Utf16ToUtf8(ShellQuoted(tail))};
    launch.folder = Utf16ToUtf8(folder);
    launch.out = launch.err = static_cast<int>(output.NativeWrite());
    launch.ownGroup = true;
    const pid_t pid = Spawn(launch);
    if (pid < 0)
        return false;
    Groups().Add(pid);
    process_ = pid;
    exitCode_ = -1;
    return true;
}

bool ChildProcess::StartProgram(const std::u16string& program, const std::vector<std::u16string>& args,
                                const std::u16string& folder, const Pipe& out, const Pipe& err)
{
    Release();
    Launch launch;
    launch.argv.push_back(Utf16ToUtf8(program));
    for (const auto& a : args)
        launch.argv.push_back(Utf16ToUtf8(a));
    launch.folder = Utf16ToUtf8(folder);
    launch.out = static_cast<int>(out.NativeWrite());
    launch.err = static_cast<int>(err.NativeWrite());
    const pid_t pid = Spawn(launch);
    if (pid < 0)
        return false;
    process_ = pid;
    exitCode_ = -1;
    return true;
}

void ChildProcess::Wait()
{
    if (!Started())
        return;
    int status = 0;
    pid_t r;
    do
        r = ::waitpid(static_cast<pid_t>(process_), &status, 0);
    while (r < 0 && errno == EINTR);
    exitCode_ = r > 0 ? DecodeStatus(status) : -1;
    process_ = kInvalid;
}

bool ChildProcess::WaitFor(int timeoutMs)
{
    if (!Started())
        return true;
    const uint32_t start = TickCount();
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(static_cast<pid_t>(process_), &status, WNOHANG);
        if (r > 0 || (r < 0 && errno != EINTR)) {
            exitCode_ = r > 0 ? DecodeStatus(status) : -1;
            process_ = kInvalid;
            return true;
        }
        if (TickCount() - start >= static_cast<uint32_t>(timeoutMs))
            return false;
        SleepMilliseconds(5);
    }
}

void ChildProcess::Kill()
{
    if (Started())
        ::kill(static_cast<pid_t>(process_), SIGKILL);
}

void StopStartedCommands() { Groups().StopAll(); }

const std::u16string& InterpreterMetacharacters()
{
    // The shell's own, besides those cmd.exe knows (& | < > ^ " %).
    static const std::u16string chars = u"&|<>^\"%;$`'\\*?[]{}()~#!";
    return chars;
}

} // namespace kv::os
