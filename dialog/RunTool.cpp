// TForm1::RunTool: the folder's checks, the tool's command line, the run.
#include <string>

#include "dialog/Messages.h"
#include "dialog/RunCaptured.h"
#include "dialog/ToolOutput.h"
#include "os/AnsiText.h"
#include "dialog/Unit1.h"
#include "os/FileSystem.h"
#include "os/Paths.h"
#include "os/Process.h"

namespace kv {

namespace {

constexpr char16_t kToolName[] = u"starnet++.exe";

// The first character of path that would make the interpreter run
// something other than the tool, or 0: a control character gives 1.
char16_t UnsafeCharacter(const std::u16string& path)
{
    for (char16_t c : path) {
        if (c < 32)
            return 1;
        if (os::InterpreterMetacharacters().find(c) != std::u16string::npos)
            return c;
    }
    return 0;
}

// The line that refuses the folder, or empty when it can go to the interpreter.
std::u16string FolderProblem(const std::u16string& folder)
{
    if (folder.find(u' ') != std::u16string::npos)
        return msg::kPathHasSpaces;
    // Unquoted in the command line: each of these would make the interpreter
    // run something other than the tool.
    if (const char16_t c = UnsafeCharacter(folder))
        return c == 1 ? std::u16string(msg::kPathHasControl) : msg::kPathHasCharacter + std::u16string(1, c);
    // The existence check would look from the host's working folder, the
    // interpreter from the folder itself.
    if (!os::IsFullPath(folder))
        return msg::kPathNotFull + folder;
    return {};
}

// The line that refuses an exchange file's path, or empty. The paths stand
// in quotes, which keep blanks together but not what the interpreter expands
// inside them (a %VAR%, and for a POSIX shell $ and `).
std::u16string TempPathProblem(const std::u16string& path)
{
    if (const char16_t c = UnsafeCharacter(path))
        return c == 1 ? std::u16string(msg::kTempPathHasControl) : msg::kTempPathHasCharacter + std::u16string(1, c);
    return {};
}

std::u16string Decimal(int32_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

void TForm1::RunTool()
{
    ToolRan = false;
    ToolStarted = false;
    std::u16string folder = TrimControls(EdStarnet->Text());
    const char16_t delimiter = os::PathDelimiter();
    if (folder.empty() || folder.back() != delimiter)
        folder += delimiter;
    auto& log = MemoLog->Lines();
    log.Clear();
    if (const std::u16string problem = FolderProblem(folder); !problem.empty()) {
        log.Add(problem);
        return;
    }
    // The tool reads its arguments in the ANSI code page: a path outside it
    // goes in its short form.
    std::u16string toolPaths[2];
    for (int i = 0; i < 2; ++i) {
        const std::u16string& path = i == 0 ? InputFile : OutputFile;
        if (const std::u16string problem = TempPathProblem(path); !problem.empty()) {
            log.Add(problem);
            return;
        }
        toolPaths[i] = os::PathForAnsiProgram(path);
        if (toolPaths[i].empty()) {
            log.Add(msg::kTempPathNotAnsi + path);
            return;
        }
    }
    if (!os::FileExists(folder + kToolName)) {
        log.Add(msg::kToolNotFound + folder);
        return;
    }
    Gauge->SetProgress(0);
    log.Add(msg::kOpeningTool);
    const std::u16string arguments = std::u16string(kToolName) + u" \"" + toolPaths[0] + u"\" \"" + toolPaths[1] + u"\"";
    if (TooSmall)
        log.Add(msg::kSmallImage);
    // From here on the host's messages are dispatched: the image may change.
    ToolStarted = true;
    int32_t exitCode = 0;
    const int32_t result = RunCaptured(folder + arguments, folder, log, *Gauge, &exitCode);
    if (StopRequested) { // stopped on purpose: the press says so
        Gauge->SetProgress(0);
        return;
    }
    if (result == RUN_NOT_STARTED)
        log.Add(msg::kCannotLaunch);
    else if (result == RUN_BROKEN_OFF)
        log.Add(msg::kCannotCommunicate);
    else if (exitCode != 0) // the tool failed: whatever it wrote is no result
        log.Add(msg::kToolExitCode + Decimal(exitCode) + msg::kExitCodeEnd);
    ToolRan = result == RUN_DONE && exitCode == 0;
    Gauge->SetProgress(0);
}

} // namespace kv
