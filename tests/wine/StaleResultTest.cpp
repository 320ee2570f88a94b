// A result of an earlier run that cannot be deleted (read-only) under the
// name this press's tool writes to: it must never pass for this run's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PluginDialog.h"
#include "dialog/TempNames.h"
#include "image/uImage.h"
#include "support/ChangingHost.h"
#include "support/Environment.h"
#include "support/ExpectedDialog.h"
#include "support/TempFolder.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The plain callback has no context argument, so it finds the host through this pointer, set
// before the dialog opens and cleared at the end.
ChangingHost* host = nullptr;

intptr_t KV_STDCALL Answer(uint8_t command, intptr_t value, void* data, intptr_t param)
{
    return host->Answer(command, value, data, param);
}

TEST(StaleResult, ResultThatCannotBeDeletedIsNeverTaken)
{
    TempFolder temp;
    UseTemporaryFolder(temp.Path());
    TempFolder tool;
    fs::copy_file(KV_SCRIPTED_TOOL, tool / "starnet++.exe");
    // The tool, if it ran at all, would print this line; the log is checked for its absence.
    std::ofstream(tool / "tool-script.txt", std::ios::binary) << "write Nothing written\n";

    PluginLibrary plugin;
    ASSERT_TRUE(plugin.Loaded());
    MainWindow main;
    ChangingHost fake;
    host = &fake;
    const HWND dialog = OpenPluginDialog(plugin, &Answer, main.Get());
    ASSERT_NE(dialog, nullptr);
    ::SetWindowTextW(::GetDlgItem(dialog, expected::EdStarnet.id), tool.Path().wstring().c_str());

    // Read-only results of an earlier run under every name the next seconds give.
    RECT r{};
    ::GetWindowRect(dialog, &r);
    const FakeImage stale(0, 500.0f);
    std::vector<fs::path> planted;
    // The plug-in names its temporary image from the dialog's position and a tick count, so the
    // same rectangle and tick give the very name it will choose.
    const DWORD now = ::GetTickCount();
    // 400 names with ticks 16 apart from now cover about 6.4 seconds, enough for the press that
    // follows.
    for (DWORD k = 0; k < 400; ++k) {
        // "/" binds before "+=", so this is (temp / "Out") with the name appended without a
        // separator: a file named "Out" plus the temporary name in the temporary folder.
        planted.push_back(temp / "Out" += fs::path(TempImageName(r.left, r.top, now + 16 * k)));
        ASSERT_TRUE(WriteTiff16(stale.planes[0].data(), stale.planes[1].data(), stale.planes[2].data(), 1.0f,
                                kChangingSide, kChangingSide, true, planted.back().u16string()));
        ::SetFileAttributesW(planted.back().c_str(), FILE_ATTRIBUTE_READONLY);
    }

    ::SendMessageW(::GetDlgItem(dialog, expected::ButStart.id), BM_CLICK, 0, 0);
    PumpMessages();
    // Image A keeps its own 20000, so none of the planted 500s reached it.
    EXPECT_TRUE(fake.a.Holds(20000.0f));
    const std::wstring log = TextOf(::GetDlgItem(dialog, expected::MemoLog.id));
    // The plug-in must refuse to run and name the temporary folder in its error.
    EXPECT_NE(log.find(L"ERROR: Cannot write the temporary image " + temp.Path().wstring()), std::wstring::npos)
        << std::string(log.begin(), log.end());
    EXPECT_EQ(log.find(L"Nothing written"), std::wstring::npos) << "the tool was not to run";

    plugin.Finalize();
    PumpMessages();
    // Cleared before the planted files lose their read-only flag.
    host = nullptr;
    // Normal attributes again, so the planted files can be deleted.
    for (const auto& path : planted)
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace kv::test
