#include <csignal>

#include "support/Process.h"

namespace kv::test {

// The shell reports a program ended by a signal as 128 + its number.
int CrashedToolExitCode() { return 128 + SIGSEGV; }

// The shell's code for a file it cannot execute.
int UnstartableToolExitCode() { return 126; }

} // namespace kv::test
