// The reader beside the FreeImage bridge: a message handler that the host
// set on the same FreeImage stays the host's, so nothing of FreeImage points
// into the plug-in once it is gone, and the host still hears its messages.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image/uImage.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

int heard = 0;
void WINAPI HostHandler(int, const char*) { ++heard; }

using SetOutputMessageFn = void(WINAPI*)(void(WINAPI*)(int, const char*));

TEST(FreeImageHandler, ReaderLeavesTheHostsHandlerAlone)
{
    const HMODULE freeImage = ::LoadLibraryW(reinterpret_cast<const wchar_t*>(KV_TEST_FREEIMAGE_DLL));
    ASSERT_NE(freeImage, nullptr);
    const auto setHandler =
        reinterpret_cast<SetOutputMessageFn>(::GetProcAddress(freeImage, KV_TEST_SET_OUTPUT_MESSAGE));
    ASSERT_NE(setHandler, nullptr);
    setHandler(&HostHandler);

    // A strip cut short: FreeImage loads it and says so to the handler.
    kv::test::TempFolder folder;
    const std::vector<float> a = {1, 2, 3, 4};
    ASSERT_TRUE(WriteTiff16(a.data(), a.data(), a.data(), 1.0f, 2, 2, true, folder.File("ok.tif")));
    std::vector<uint8_t> cut = kv::test::ReadBytes(folder / "ok.tif");
    cut.resize(cut.size() - 6);
    kv::test::WriteBytes(folder / "cut.tif", cut);
    std::vector<float> p(4, -1.0f);
    LoadTiffPlanes(folder.File("cut.tif"), p.data(), p.data(), p.data(), 1.0f, 4);
    EXPECT_GT(heard, 0);
}

} // namespace
