// A host whose user closes, resizes or replaces the image while Starnet++
// runs: the host's timer changes what it answers while the plug-in
// dispatches its messages, and the plug-in must write nothing into memory
// that no longer belongs to the image it was given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PluginDialog.h"
#include "image/uImage.h"
#include "support/ChangingHost.h"
#include "support/Environment.h"
#include "support/ExpectedDialog.h"
#include "support/TempFolder.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The result TIFF below is written at this side, the same side the fake host's images have, so a
// size mismatch can only come from a case's change.
constexpr int32_t kSide = kChangingSide;

// Answer and ApplyChange are plain callbacks with no context argument, so they reach the case's
// host through this pointer; it is set for each case and cleared after it.
ChangingHost* host = nullptr;
// The change the timer applies, at most once per case: ApplyChange takes it and leaves null
// behind.
std::function<void(ChangingHost&)> pendingChange;

// A thread timer (null window) that kills itself on its first tick, so each armed change fires
// once even though SetTimer repeats.
void CALLBACK ApplyChange(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // std::exchange clears the pending change before calling it, so a second tick or a reentrant
    // call finds nothing to apply; with host already null the change is dropped.
    if (host && pendingChange)
        std::exchange(pendingChange, nullptr)(*host);
}

// Forwards every plug-in callback to the current case's host; host must be set whenever the
// plug-in calls back.
intptr_t KV_STDCALL Answer(uint8_t command, intptr_t value, void* data, intptr_t param)
{
    return host->Answer(command, value, data, param);
}

// Trailing CR and LF are stripped first, so a log ending in a line break still yields its last
// text line: "a\r\nb\r\n" becomes "a\r\nb", the last '\n' is at 2, and "b" is returned; a log with
// no '\n' comes back whole.
std::wstring LastLogLine(HWND dialog)
{
    std::wstring text = TextOf(::GetDlgItem(dialog, expected::MemoLog.id));
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    const auto end = text.find_last_of(L'\n');
    return end == std::wstring::npos ? text : text.substr(end + 1);
}

// commands is the exact sequence of command numbers the host records; lastLine is the log's final
// line after the press.
struct Case {
    const char* name;
    std::function<void(ChangingHost&)> change;
    std::vector<int> commands;
    bool written; // the result reached image A
    std::wstring lastLine;
};

TEST(ImageChanged, NothingIsWrittenIntoAnImageThatChangedDuringTheRun)
{
    TempFolder temp;
    UseTemporaryFolder(temp.Path());
    TempFolder tool;
    // The scripted tool stands in under the name the dialog runs; its script pauses 400 ms before
    // naming result.tif, which leaves the 50 ms timer time to fire while the plug-in waits and
    // dispatches messages.
    fs::copy_file(KV_SCRIPTED_TOOL, tool / "starnet++.exe");
    std::ofstream(tool / "tool-script.txt", std::ios::binary) << "pause 400\nresult result.tif\n";
    // A result whose values image A holds only if the plug-in copied it in.
    const FakeImage result(0, 1000.0f);
    ASSERT_TRUE(WriteTiff16(result.planes[0].data(), result.planes[1].data(), result.planes[2].data(), 1.0f, kSide,
                            kSide, true, (tool / "result.tif").u16string()));

    PluginLibrary plugin;
    ASSERT_TRUE(plugin.Loaded());
    MainWindow main;
    const HWND dialog = OpenPluginDialog(plugin, &Answer, main.Get());
    ASSERT_NE(dialog, nullptr);
    ::SetWindowTextW(::GetDlgItem(dialog, expected::EdStarnet.id), tool.Path().wstring().c_str());

    // Every disturbed run sees the same ten commands and then stops; only the undisturbed run goes
    // on with 8 and 2.
    const std::vector<int> secondLook = {16, 1, 0, 0, 0, 16, 1, 0, 0, 0};
    const std::wstring changed = L"ERROR: The image was closed or changed while Starnet++ ran; nothing was written "
                                 L"into it.";
    const Case cases[] = {
        {"undisturbed", nullptr, {16, 1, 0, 0, 0, 16, 1, 0, 0, 0, 8, 2}, true,
         L"WARNING: Minimum image size is 512x512 pixels."},
        {"closed, another of the same size opened", [](ChangingHost& h) { h.active = h.b.handle; }, secondLook, false,
         changed},
        {"its planes moved",
         [](ChangingHost& h) {
             // Each plane keeps its values but gets a buffer allocated while the old one still
             // lived, so its address differs and only the planes' addresses show the change.
             for (auto& plane : h.a.planes)
                 plane = std::vector<float>(plane);
         },
         secondLook, false, changed},
        {"resized", [](ChangingHost& h) { h.a.width = kSide - 1; }, secondLook, false, changed},
        {"closed", [](ChangingHost& h) { h.active = 0; }, {16, 1, 0, 0, 0, 16}, false, changed},
    };
    // One plug-in and dialog serve every case in turn; each case gets a fresh host.
    for (const Case& c : cases) {
        ChangingHost fake;
        host = &fake;
        // The user acts, through the host's timer, while the tool runs.
        pendingChange = c.change;
        if (c.change)
            fake.afterFirstLook = [] { ::SetTimer(nullptr, 0, 50, &ApplyChange); };
        ::SendMessageW(::GetDlgItem(dialog, expected::ButStart.id), BM_CLICK, 0, 0);
        PumpMessages();
        EXPECT_EQ(fake.commands, c.commands) << c.name;
        // A holds 1000 only when the result was written; otherwise it must still hold its own
        // 20000.
        EXPECT_EQ(fake.a.Holds(1000.0f), c.written) << c.name;
        if (!c.written) {
            EXPECT_TRUE(fake.a.Holds(20000.0f)) << c.name;
        }
        // B, the other image, must never receive the result, not even when it became the active
        // one.
        EXPECT_TRUE(fake.b.Holds(30000.0f)) << c.name;
        EXPECT_EQ(LastLogLine(dialog), c.lastLine) << c.name;
        host = nullptr;
    }
    plugin.Finalize();
    PumpMessages();
    // After finalize no temporary TIFF may remain in the plug-in's temporary folder, from any of
    // the cases.
    for (const auto& entry : fs::directory_iterator(temp.Path()))
        EXPECT_NE(entry.path().extension(), ".tif") << entry.path() << " left behind";
}

} // namespace
} // namespace kv::test
