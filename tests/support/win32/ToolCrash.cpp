#include "support/Process.h"

namespace kv::test {

// The access violation's status, as the tool ends with it.
int CrashedToolExitCode() { return static_cast<int>(0xC0000005u); }

// cmd.exe's code for a command it could not start.
int UnstartableToolExitCode() { return 9009; }

} // namespace kv::test
