// The host ended outright while its tool runs (killed from the Task Manager,
// or crashed): the command interpreter and the tool end with it, since they
// belong to the plug-in's job object, whose last handle goes with the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RoundTrip.h"
#include "os/Clock.h"
#include "os/Pipe.h"
#include "os/Process.h"
#include "os/Utf.h"

namespace {

namespace fs = std::filesystem;

TEST(StartKilledHost, TheToolEndsWithTheHost)
{
    kv::test::RoundTrip trip;
    trip.Script("args started.txt\npause 4000\nargs went-on.txt\ncopy\n");
    const auto image = kv::test::PatternImage(8, 6, 3, 20000.0f);
    std::vector<std::u16string> args;
    for (const std::string& arg : trip.PressArguments(image, trip.ToolFolder()))
        args.push_back(kv::os::Utf8ToUtf16(arg));

    kv::os::Pipe out;
    kv::os::Pipe err;
    ASSERT_TRUE(out.Create() && err.Create());
    kv::os::ChildProcess host;
    ASSERT_TRUE(host.StartProgram(kv::os::Utf8ToUtf16(KV_HOST_EXE), args, trip.File("").u16string(), out, err));
    out.CloseWrite();
    err.CloseWrite();

    // The tool has begun once it has written its arguments.
    bool started = false;
    for (int i = 0; i < 600 && !started; ++i) {
        kv::os::SleepMilliseconds(100);
        started = fs::exists(trip.ToolFile("started.txt"));
    }
    if (!started)
        host.Kill();
    ASSERT_TRUE(started) << "the tool never started";
    host.Kill();
    host.Wait();

    // Past the end of the tool's pause: had it lived on, it would have written this.
    kv::os::SleepMilliseconds(6000);
    EXPECT_FALSE(fs::exists(trip.ToolFile("went-on.txt"))) << "the tool went on after the host was killed";
}

} // namespace
