// A host that destroys its main window before it calls pi_finalize: Windows
// destroys the dialog the main window owns, and the dialog's release must
// still find, and save, what the user typed and checked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PluginDialog.h"
#include "support/Environment.h"
#include "support/ExpectedDialog.h"
#include "support/TempFolder.h"

namespace kv::test {
namespace {

intptr_t KV_STDCALL NoImage(uint8_t, intptr_t, void*, intptr_t) { return 0; }

TEST(HostTeardown, MainWindowDestroyedBeforeFinalizeKeepsTheSettings)
{
    TempFolder temp;
    UseTemporaryFolder(temp.Path());
    PluginLibrary plugin;
    ASSERT_TRUE(plugin.Loaded());
    std::optional<MainWindow> main(std::in_place);
    HWND dialog = OpenPluginDialog(plugin, &NoImage, main->Get());
    ASSERT_NE(dialog, nullptr);
    ::SetWindowTextW(::GetDlgItem(dialog, expected::EdStarnet.id), L"C:\\Tools\\Starnet\\");
    ::SendMessageW(::GetDlgItem(dialog, expected::CBScale8bit.id), BM_CLICK, 0, 0);
    PumpMessages();
    ASSERT_EQ(::SendMessageW(::GetDlgItem(dialog, expected::CBScale8bit.id), BM_GETCHECK, 0, 0), BST_CHECKED);

    // The host tears its main window down first; the dialog goes with it.
    main.reset();
    PumpMessages();
    EXPECT_FALSE(::IsWindow(dialog));
    plugin.Finalize();
    PumpMessages();
    EXPECT_TRUE(std::filesystem::exists(temp / "Kelvoran2.ini"));

    // The next session finds the folder and the box as they were.
    main.emplace();
    dialog = OpenPluginDialog(plugin, &NoImage, main->Get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextOf(::GetDlgItem(dialog, expected::EdStarnet.id)), L"C:\\Tools\\Starnet\\");
    EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, expected::CBScale8bit.id), BM_GETCHECK, 0, 0), BST_CHECKED);
    plugin.Finalize();
    PumpMessages();
}

} // namespace
} // namespace kv::test
