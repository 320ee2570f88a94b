// A host whose user closes, resizes or replaces the image while Starnet++
// runs: the host's timer changes what it answers while the plug-in
// dispatches its messages, and the plug-in must write nothing into memory
// that no longer belongs to the image it was given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PluginLibrary.h"
#include "WindowQueries.h"
#include "base/HostCallback.h"
#include "image/uImage.h"
#include "support/Environment.h"
#include "support/ExpectedDialog.h"
#include "support/TempFolder.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kSide = 8;
constexpr std::size_t kCount = kSide * kSide;

struct Image {
    intptr_t handle;
    int32_t width = kSide, height = kSide;
    std::vector<float> planes[3];
    Image(intptr_t h, float value)
        : handle(h), planes{std::vector<float>(kCount, value), std::vector<float>(kCount, value + 1),
                            std::vector<float>(kCount, value + 2)}
    {
    }
    bool Holds(float value) const
    {
        for (int p = 0; p < 3; ++p)
            for (float v : planes[p])
                if (v != value + static_cast<float>(p))
                    return false;
        return true;
    }
};

// The host: two images, the active one's handle (0: none), the commands it
// heard, and the change its timer makes once the press has looked.
struct Host {
    Image a{7, 20000.0f};
    Image b{8, 30000.0f};
    intptr_t active = 7;
    std::vector<int> commands;
    std::function<void(Host&)> change;
};
Host* host = nullptr;

void CALLBACK ApplyChange(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    if (host && host->change)
        host->change(*host);
}

intptr_t KV_STDCALL Answer(uint8_t command, intptr_t value, void* data, intptr_t param)
{
    host->commands.push_back(command);
    Image* image = value == host->a.handle ? &host->a : value == host->b.handle ? &host->b : nullptr;
    switch (command) {
    case HC_GET_ACTIVE_IMAGE:
        return host->active;
    case HC_GET_IMAGE_SIZE:
        if (image) {
            *static_cast<int32_t*>(data) = image->width;
            *reinterpret_cast<int32_t*>(param) = image->height;
        }
        return 1;
    case HC_GET_PLANE:
        *static_cast<float**>(data) = image ? image->planes[param == 0 ? 0 : param - 1].data() : nullptr;
        // The press has looked at the image: the user acts while the tool runs.
        if (param == PLANE_THIRD && host->commands.size() == 5)
            ::SetTimer(nullptr, 0, 50, &ApplyChange);
        return 1;
    default:
        return 1;
    }
}

std::wstring LastLogLine(HWND dialog)
{
    std::wstring text = TextOf(::GetDlgItem(dialog, expected::MemoLog.id));
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    const auto end = text.find_last_of(L'\n');
    return end == std::wstring::npos ? text : text.substr(end + 1);
}

struct Case {
    const char* name;
    std::function<void(Host&)> change;
    std::vector<int> commands;
    bool written; // the result reached image A
    std::wstring lastLine;
};

TEST(ImageChanged, NothingIsWrittenIntoAnImageThatChangedDuringTheRun)
{
    TempFolder temp;
    UseTemporaryFolder(temp.Path());
    TempFolder tool;
    fs::copy_file(KV_SCRIPTED_TOOL, tool / "starnet++.exe");
    std::ofstream(tool / "tool-script.txt", std::ios::binary) << "pause 400\nresult result.tif\n";
    const Image result(0, 1000.0f);
    ASSERT_TRUE(WriteTiff16(result.planes[0].data(), result.planes[1].data(), result.planes[2].data(), 1.0f, kSide,
                            kSide, true, (tool / "result.tif").u16string()));

    PluginLibrary plugin;
    ASSERT_TRUE(plugin.Loaded());
    MainWindow main;
    char name[64], description[64];
    ASSERT_EQ(plugin.Initialize(&Answer, name, description, main.Get()), 1);
    plugin.Activate();
    PumpMessages();
    const auto dialogs = PluginDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    const HWND dialog = dialogs[0];
    ::SetWindowTextW(::GetDlgItem(dialog, expected::EdStarnet.id), tool.Path().wstring().c_str());

    const std::vector<int> secondLook = {16, 1, 0, 0, 0, 16, 1, 0, 0, 0};
    const std::wstring changed = L"ERROR: The image was closed or changed while Starnet++ ran; nothing was written "
                                 L"into it.";
    const Case cases[] = {
        {"undisturbed", nullptr, {16, 1, 0, 0, 0, 16, 1, 0, 0, 0, 8, 2}, true,
         L"WARNING: Minimum image size is 512x512 pixels."},
        {"closed, another of the same size opened", [](Host& h) { h.active = h.b.handle; }, secondLook, false,
         changed},
        {"its planes moved",
         [](Host& h) {
             for (auto& plane : h.a.planes)
                 plane = std::vector<float>(plane);
         },
         secondLook, false, changed},
        {"resized", [](Host& h) { h.a.width = kSide - 1; }, secondLook, false, changed},
        {"closed", [](Host& h) { h.active = 0; }, {16, 1, 0, 0, 0, 16}, false, changed},
    };
    for (const Case& c : cases) {
        Host fake;
        fake.change = c.change;
        host = &fake;
        ::SendMessageW(::GetDlgItem(dialog, expected::ButStart.id), BM_CLICK, 0, 0);
        PumpMessages();
        EXPECT_EQ(fake.commands, c.commands) << c.name;
        EXPECT_EQ(fake.a.Holds(1000.0f), c.written) << c.name;
        if (!c.written)
            EXPECT_TRUE(fake.a.Holds(20000.0f)) << c.name;
        EXPECT_TRUE(fake.b.Holds(30000.0f)) << c.name;
        EXPECT_EQ(LastLogLine(dialog), c.lastLine) << c.name;
        host = nullptr;
    }
    plugin.Finalize();
    PumpMessages();
    for (const auto& entry : fs::directory_iterator(temp.Path()))
        EXPECT_NE(entry.path().extension(), ".tif") << entry.path() << " left behind";
}

} // namespace
} // namespace kv::test
