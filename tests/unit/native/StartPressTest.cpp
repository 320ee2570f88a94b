// Start on the headless dialog with a host whose answers are incomplete: one
// line in the log, the host not told of any change, nothing written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/HostCallback.h"
#include "dialog/Unit1.h"
#include "support/Environment.h"
#include "support/Files.h"
#include "support/TempFolder.h"
#include "ui/Application.h"

namespace {

// What the fake host answers, and what it heard.
struct FakeHost {
    // Handle the fake host gives for the active image; 0 makes the press report that no image is
    // open, as the "no image" case expects.
    intptr_t image = 0;
    // Sent back on the size request; the cases feed a zero width or a negative height here to
    // stand for incomplete image data.
    int32_t width = 0, height = 0;
    bool planes = false;
    std::vector<uint8_t> commands;
    // Only this one buffer of 64 floats (8 x 8, each 20000) exists; every plane request gets its
    // address when planes is true.
    std::vector<float> plane = std::vector<float>(64, 20000.0f);
};
// A global, because Answer is a plain callback with no pointer back to its caller; each test
// points it at a local FakeHost and sets it back to null before that host goes away.
FakeHost* host = nullptr;

// Records each command before answering, so the tests can compare the exact order of requests; any
// command not handled below gets 1.
intptr_t KV_STDCALL Answer(uint8_t command, intptr_t, void* data, intptr_t param)
{
    host->commands.push_back(command);
    switch (command) {
    case HC_GET_ACTIVE_IMAGE:
        return host->image;
    // The caller must pass the width's address as data and the height's address as param, both
    // int32_t.
    case HC_GET_IMAGE_SIZE:
        *static_cast<int32_t*>(data) = host->width;
        *reinterpret_cast<int32_t*>(param) = host->height;
        return 1;
    // With planes false the caller gets a null pointer and 0, not a buffer.
    case HC_GET_PLANE:
        *static_cast<float**>(data) = host->planes ? host->plane.data() : nullptr;
        return host->planes ? 1 : 0;
    default:
        return 1;
    }
}

// Only the four answers are set; plane keeps its 64 default values.
FakeHost Answers(intptr_t image, int32_t width, int32_t height, bool planes)
{
    FakeHost h;
    h.image = image;
    h.width = width;
    h.height = height;
    h.planes = planes;
    return h;
}

struct Case {
    const char* name;
    FakeHost answers;
    std::vector<std::u16string> log;
    std::vector<uint8_t> commands;
};

TEST(StartPress, IncompleteHostAnswersEndThePressWithOneLine)
{
    // Each case gives the log's full contents and the full command order: "no image" stops after
    // the first request, and the other three stop after the same five.
    const Case cases[] = {
        {"no image", Answers(0, 8, 8, true), {u"Please open an image."}, {16}},
        {"no planes", Answers(7, 8, 8, false), {u"ERROR: The host gave no image data."}, {16, 1, 0, 0, 0}},
        {"no pixels", Answers(7, 0, 8, true), {u"ERROR: The host gave no image data."}, {16, 1, 0, 0, 0}},
        {"negative size", Answers(7, 8, -3, true), {u"ERROR: The host gave no image data."}, {16, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // A copy, so each press records into an empty commands list while the cases stay const.
        FakeHost fake = c.answers;
        host = &fake;
        kv::HostCallback = &Answer;
        // A fresh dialog for each case, so the log holds only this press's lines.
        auto* form = new kv::TForm1(&kv::ui::Application());
        form->ButStartClick(nullptr);
        EXPECT_EQ(form->MemoLog->Lines().Lines(), c.log) << c.name;
        EXPECT_EQ(fake.commands, c.commands) << c.name;
        // An empty InputFile and Start enabled again show the press ended before anything was
        // handed on.
        EXPECT_TRUE(form->InputFile.empty()) << c.name;
        EXPECT_TRUE(form->ButStart->Enabled()) << c.name;
        delete form;
    }
    // Cleared so that no later test calls Answer with host pointing at a destroyed FakeHost.
    kv::HostCallback = nullptr;
    host = nullptr;
}

TEST(StartPress, WithoutACallbackThereIsNoImage)
{
    // A null callback gives the same line as a host that answers 0 for the image.
    kv::HostCallback = nullptr;
    auto* form = new kv::TForm1(&kv::ui::Application());
    form->ButStartClick(nullptr);
    EXPECT_EQ(form->MemoLog->Lines().Lines(), std::vector<std::u16string>{u"Please open an image."});
    delete form;
}

namespace fs = std::filesystem;

// The process works in folder for one scope.
class WorkingFolder {
public:
    // Saves the current folder before switching, and the destructor switches back; with copying
    // deleted, that switch back happens only once.
    explicit WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingFolder() { fs::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    fs::path previous_;
};

// Widens each char by its value, which is right only for ASCII text; every expected line here is
// ASCII.
std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

struct RefusedTemp {
    const char* name;
    // Makes the private folder (own, inside base) unusable; base is TMPDIR.
    std::function<void(const fs::path& base, const fs::path& own)> plant;
    std::string line; // followed by the private folder and its delimiter
};

// A refused temporary folder is not replaced by the host's working folder:
// Start says which folder and why and writes nothing, and the settings file
// there is neither read nor written.
TEST(StartPress, ARefusedTemporaryFolderStopsStartWithALineNamingIt)
{
    // Four ways to spoil the private folder; each must stop the press with its own line.
    const RefusedTemp cases[] = {
        {"TMPDIR missing", [](const fs::path& base, const fs::path&) { fs::remove(base); },
         "ERROR: The temporary folder does not exist and cannot be made: "},
        {"a link", [](const fs::path& base, const fs::path& own) {
             // The link's target is owner-only, so being a link is the only thing wrong with own.
             fs::create_directory(base / "elsewhere");
             fs::permissions(base / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
             fs::create_directory_symlink(base / "elsewhere", own);
         },
         "ERROR: The temporary folder is a link or a file, not a folder: "},
        {"a file", [](const fs::path&, const fs::path& own) { kv::test::WriteBytes(own, {'x'}); },
         "ERROR: The temporary folder is a link or a file, not a folder: "},
        {"open to others", [](const fs::path&, const fs::path& own) {
             fs::create_directory(own);
             // 0755 lets group and others read and enter the folder, which is enough for a
             // refusal.
             fs::permissions(own, fs::perms(0755), fs::perm_options::replace);
         },
         "ERROR: The temporary folder is open to other users: "},
    };
    // What a settings file naming a folder holds (the folder box's key).
    const std::string saved = "\xEF\xBB\xBF" "UQ\\Q=FVJbVKVZLe%/from/the/working/folder\r\n";
    for (const RefusedTemp& c : cases) {
        kv::test::TempFolder scratch;
        const fs::path base = scratch / "temp";
        // The same name TempDirectoryTest expects: kelvoran- followed by the effective user id.
        const fs::path own = base / ("kelvoran-" + std::to_string(::geteuid()));
        fs::create_directory(base);
        c.plant(base, own);
        const kv::test::ScopedEnvironment tmpdir("TMPDIR", base.u16string());
        fs::create_directory(scratch / "work");
        // The working folder holds a settings file whose bytes must still be identical after the
        // press.
        kv::test::WriteBytes(scratch / "work" / "Kelvoran2.ini", std::vector<uint8_t>(saved.begin(), saved.end()));
        // Declared after scratch, so it is destroyed first and the process leaves the working
        // folder before scratch is removed.
        const WorkingFolder work(scratch / "work");

        FakeHost fake = Answers(7, 8, 8, true);
        host = &fake;
        kv::HostCallback = &Answer;
        auto* form = new kv::TForm1(&kv::ui::Application());
        // An empty folder box shows that the settings file in the working folder was not read.
        EXPECT_EQ(form->EdStarnet->Text(), u"") << c.name;
        // A typed value that a write into the working folder would contain.
        form->EdStarnet->SetText(u"/typed/folder");
        form->ButStartClick(nullptr);
        EXPECT_EQ(form->MemoLog->Lines().Lines(), std::vector<std::u16string>{Utf16(c.line) + own.u16string() + u"/"})
            << c.name;
        // The same five requests as the incomplete-data cases: the press stops right after looking
        // at the image.
        EXPECT_EQ(fake.commands, (std::vector<uint8_t>{16, 1, 0, 0, 0})) << c.name;
        EXPECT_TRUE(form->ButStart->Enabled()) << c.name;
        delete form;
        kv::HostCallback = nullptr;
        host = nullptr;

        // Listing the folder catches any new file, such as a temporary or backup copy, not only a
        // change to the settings file.
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(scratch / "work"))
            names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<fs::path>{"Kelvoran2.ini"}) << c.name;
        EXPECT_EQ(kv::test::ReadBytes(scratch / "work" / "Kelvoran2.ini"),
                  std::vector<uint8_t>(saved.begin(), saved.end()))
            << c.name;
    }
}

} // namespace
