// Start on the headless dialog with a fake host and a small shell-script
// tool, for what can happen while the tool runs (the host's messages are
// dispatched then): the image closed or replaced, a second press, and result
// files of an earlier run lying under this run's names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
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
#include "ui/headless/MessageBoxLog.h"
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

// ---- Stopping the tool ------------------------------------------------------

// A tool that would mark that it went on after its pause.
void WriteSlowTool(const kv::test::TempFolder& folder)
{
    WriteTool(folder, "sleep 1\ntouch \"" + (folder / "went-on").string() + "\"\ncp \"" +
                          (folder / "result.tif").string() + "\" \"$2\"");
}

// Whether the tool went on after the press (it pauses one second first).
bool ToolWentOn(const kv::test::TempFolder& folder)
{
    kv::os::SleepMilliseconds(1500);
    return fs::exists(folder / "went-on");
}

struct CloseCase {
    const char* name;
    int32_t answer; // the button the question is answered with
    bool stopped;
};

TEST_F(StartRun, ClosingTheDialogDuringARunAsksWhetherToStopTheTool)
{
    const CloseCase cases[] = {{"Yes", 6, true}, {"No", 7, false}};
    for (const CloseCase& c : cases) {
        fake_ = ChangingHost{};
        fs::remove(tool_ / "went-on");
        WriteSlowTool(tool_);
        kv::ui::headless::RecordedMessageBoxes().clear();
        kv::ui::headless::MessageBoxAnswer() = c.answer;
        DuringRun(fake_, [this](ChangingHost&) { form_->Close(); });
        form_->ButStart->Click();
        kv::ui::headless::MessageBoxAnswer() = 1;
        const auto& boxes = kv::ui::headless::RecordedMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, kv::msg::kStopQuestion) << c.name;
        EXPECT_FALSE(form_->Visible()) << c.name;
        EXPECT_EQ(fake_.a.Holds(20000.0f), c.stopped) << c.name;
        EXPECT_EQ(fake_.a.Holds(1000.0f), !c.stopped) << c.name;
        EXPECT_EQ(fake_.commands, (c.stopped ? std::vector<int>{16, 1, 0, 0, 0} : kPressWithRun)) << c.name;
        EXPECT_EQ(Log().back(), c.stopped ? std::u16string(kv::msg::kToolStopped) : kv::msg::kSmallImage) << c.name;
        EXPECT_TRUE(form_->ButStart->Enabled()) << c.name;
        EXPECT_EQ(LeftOver(), std::vector<fs::path>{}) << c.name;
        EXPECT_EQ(ToolWentOn(tool_), !c.stopped) << c.name;
    }
}

TEST_F(StartRun, ClosingTheDialogWithoutARunAsksNothing)
{
    kv::ui::headless::RecordedMessageBoxes().clear();
    form_->Show();
    form_->Close();
    EXPECT_TRUE(kv::ui::headless::RecordedMessageBoxes().empty());
    EXPECT_FALSE(form_->Visible());
}

// The host releases the plug-in while the tool runs: the tool is stopped
// and its files deleted, the image left alone, and the release then happens.
TEST_F(StartRun, ReleaseDuringARunStopsTheTool)
{
    WriteSlowTool(tool_);
    DuringRun(fake_, [this](ChangingHost&) { form_->Release(); });
    form_->ButStart->Click();
    EXPECT_EQ(Log().back(), kv::msg::kToolStopped);
    EXPECT_EQ(fake_.commands, (std::vector<int>{16, 1, 0, 0, 0}));
    EXPECT_TRUE(fake_.a.Holds(20000.0f));
    EXPECT_EQ(LeftOver(), std::vector<fs::path>{});
    kv::ui::Application().ProcessMessages(); // the release, held while the press ran
    form_ = nullptr;
    EXPECT_FALSE(ToolWentOn(tool_));
}

// Exchange files that a host which ended mid-run (a crash) left behind go at
// the next Start; only those, and only when older than this process.
TEST_F(StartRun, ExchangeFilesLeftByAnEarlierProcessAreDeleted)
{
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const struct {
        std::string name;
        bool old;
        bool deleted;
    } files[] = {
        {"Temp0120340567.tif", true, true},     {"OutTemp0120340567.tif", true, true},
        {"Temp9990000000.tif", false, false},   {"Temp0120340567.tif.bak", true, false},
        {"MyTemp0120340567.tif", true, false},  {"Temp-12034005678.tif", true, false},
        {"Temp012034056.tif", true, false},     {"OutTemp01203405x7.tif", true, false},
    };
    for (const auto& f : files) {
        kv::test::WriteBytes(temp_ / f.name, {'x'});
        if (f.old)
            fs::last_write_time(temp_ / f.name, old);
    }
    form_->ButStartClick(nullptr);
    EXPECT_TRUE(fake_.a.Holds(1000.0f));
    for (const auto& f : files)
        EXPECT_EQ(fs::exists(temp_ / f.name), !f.deleted) << f.name;
}

} // namespace
