// Start on the headless dialog with a fake host and a small shell-script
// tool, for what can happen while the tool runs (the host's messages are
// dispatched then): the image closed or replaced, a second press, and result
// files of an earlier run lying under this run's names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "base/HostCallback.h"
#include "dialog/Messages.h"
#include "dialog/TempNames.h"
#include "dialog/Unit1.h"
#include "image/uImage.h"
#include "os/Clock.h"
#include "support/ChangingHost.h"
#include "support/Files.h"
#include "support/TempFolder.h"
#include "ui/Application.h"
#include "ui/headless/PostedWork.h"

namespace {

namespace fs = std::filesystem;

using kv::test::ChangingHost;
using kv::test::FakeImage;
constexpr int32_t kSide = kv::test::kChangingSide;

ChangingHost* host = nullptr;

intptr_t KV_STDCALL Answer(uint8_t command, intptr_t value, void* data, intptr_t param)
{
    return host->Answer(command, value, data, param);
}

// The change comes at the first dispatch of messages after the press has
// looked at the image, that is while the tool runs.
void DuringRun(ChangingHost& h, std::function<void(ChangingHost&)> change)
{
    h.afterFirstLook = [&h, change] { kv::ui::headless::Post(&h, [&h, change] { change(h); }); };
}

// A result file of the host's size holding value (and value + 1, + 2 in the
// other planes).
void WriteResult(const fs::path& path, float value)
{
    const FakeImage image(0, value);
    ASSERT_TRUE(WriteTiff16(image.planes[0].data(), image.planes[1].data(), image.planes[2].data(), 1.0f, kSide,
                            kSide, true, path.u16string()));
}

// A tool folder whose starnet++.exe is a shell script (natively the command
// line runs through /bin/sh).
void WriteTool(const kv::test::TempFolder& folder, const std::string& body)
{
    const fs::path tool = folder / "starnet++.exe";
    const std::string text = "#!/bin/sh\n" + body + "\n";
    kv::test::WriteBytes(tool, std::vector<uint8_t>(text.begin(), text.end()));
    ASSERT_EQ(::chmod(tool.c_str(), 0755), 0);
}

const std::vector<int> kPressWithRun = {16, 1, 0, 0, 0, 16, 1, 0, 0, 0, 8, 2};

class StartRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = &fake_;
        kv::HostCallback = &Answer;
        form_ = new kv::TForm1(&kv::ui::Application());
        form_->TempDir = temp_.Path().u16string() + u"/";
        form_->EdStarnet->SetText(tool_.Path().u16string());
        // The tool pauses, so the press dispatches messages while it waits.
        WriteTool(tool_, "sleep 0.3\ncp \"" + (tool_ / "result.tif").string() + "\" \"$2\"");
        WriteResult(tool_ / "result.tif", 1000.0f);
    }
    void TearDown() override
    {
        delete form_;
        kv::HostCallback = nullptr;
        host = nullptr;
    }
    std::vector<std::u16string> Log() const { return form_->MemoLog->Lines().Lines(); }
    std::vector<fs::path> LeftOver() const
    {
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(temp_.Path()))
            left.push_back(entry.path().filename());
        return left;
    }

    ChangingHost fake_;
    kv::test::TempFolder tool_;
    kv::test::TempFolder temp_;
    kv::TForm1* form_ = nullptr;
};

TEST_F(StartRun, UndisturbedRunLooksAgainBeforeWriting)
{
    form_->ButStartClick(nullptr);
    EXPECT_EQ(fake_.commands, kPressWithRun);
    EXPECT_TRUE(fake_.a.Holds(1000.0f));
    EXPECT_EQ(Log(), (std::vector<std::u16string>{kv::msg::kOpeningTool, kv::msg::kSmallImage}));
    EXPECT_EQ(LeftOver(), std::vector<fs::path>{});
}

struct ChangeCase {
    const char* name;
    std::function<void(ChangingHost&)> change;
    std::vector<int> commands;
};

TEST_F(StartRun, ImageChangedDuringTheRunIsLeftAlone)
{
    const std::vector<int> secondLook = {16, 1, 0, 0, 0, 16, 1, 0, 0, 0};
    const ChangeCase cases[] = {
        // Closed, and another image of the same size opened: the host gives
        // it a new handle.
        {"another image", [](ChangingHost& h) { h.active = h.b.handle; }, secondLook},
        // The same handle, its planes moved by the host.
        {"planes moved",
         [](ChangingHost& h) {
             for (auto& plane : h.a.planes)
                 plane = std::vector<float>(plane);
         },
         secondLook},
        {"resized", [](ChangingHost& h) { h.a.height = kSide - 1; }, secondLook},
        {"closed", [](ChangingHost& h) { h.active = 0; }, {16, 1, 0, 0, 0, 16}},
    };
    for (const ChangeCase& c : cases) {
        fake_ = ChangingHost{};
        DuringRun(fake_, c.change);
        form_->ButStartClick(nullptr);
        EXPECT_EQ(fake_.commands, c.commands) << c.name;
        EXPECT_TRUE(fake_.a.Holds(20000.0f)) << c.name;
        EXPECT_TRUE(fake_.b.Holds(30000.0f)) << c.name;
        const auto log = Log();
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.back(), kv::msg::kImageChanged) << c.name;
        EXPECT_EQ(LeftOver(), std::vector<fs::path>{}) << c.name;
        EXPECT_TRUE(form_->ButStart->Enabled()) << c.name;
    }
}

TEST_F(StartRun, PressDuringARunDoesNothing)
{
    // A click that reaches Start's handler while Start is disabled, as a
    // message sent to the button does.
    DuringRun(fake_, [this](ChangingHost&) { form_->ButStart->OnClick(form_->ButStart); });
    form_->ButStartClick(nullptr);
    EXPECT_EQ(fake_.commands, kPressWithRun);
    EXPECT_TRUE(fake_.a.Holds(1000.0f));
    EXPECT_EQ(Log(), (std::vector<std::u16string>{kv::msg::kOpeningTool, kv::msg::kSmallImage}));
    EXPECT_TRUE(form_->ButStart->Enabled());
    EXPECT_EQ(LeftOver(), std::vector<fs::path>{});
}

struct StaleCase {
    const char* name;
    std::u16string folder;
    std::string toolBody;
    std::u16string lastLine;
};

TEST_F(StartRun, ResultOfAnEarlierRunIsNeverTaken)
{
    const StaleCase cases[] = {
        {"folder refused", tool_.Path().u16string() + u"/a b", "", kv::msg::kPathHasSpaces},
        {"no tool in the folder", (tool_ / "empty").u16string(), "",
         kv::msg::kToolNotFound + (tool_ / "empty").u16string() + u"/"},
        {"tool writes nothing", tool_.Path().u16string(), "exit 0", kv::msg::kNoResult},
    };
    fs::create_directory(tool_ / "empty");
    for (const StaleCase& c : cases) {
        fake_ = ChangingHost{};
        if (!c.toolBody.empty())
            WriteTool(tool_, c.toolBody);
        form_->EdStarnet->SetText(c.folder);
        // Results of an earlier run under every name the next few seconds give.
        std::vector<fs::path> stale;
        const uint32_t now = kv::os::TickCount();
        for (uint32_t k = 0; k < 400; ++k) {
            const std::u16string name =
                kv::TempImageName(form_->ScreenLeft(), form_->ScreenTop(), now + 16 * k);
            stale.push_back(temp_.Path() / fs::path(u"Out" + name));
            WriteResult(stale.back(), 500.0f);
        }
        form_->ButStartClick(nullptr);
        EXPECT_TRUE(fake_.a.Holds(20000.0f)) << c.name;
        const auto log = Log();
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.back(), c.lastLine) << c.name;
        for (const auto& path : stale)
            fs::remove(path);
        EXPECT_EQ(LeftOver(), std::vector<fs::path>{}) << c.name;
    }
}

} // namespace
