#include <csignal>

#include "support/Process.h"

namespace kv::test {

// The shell reports a program ended by a signal as 128 + its number.
int CrashedToolExitCode() { return 128 + SIGSEGV; }

} // namespace kv::test
