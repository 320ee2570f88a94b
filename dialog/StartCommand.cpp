// TForm1::ButStartClick: one press of Start, the whole round trip.
#include "base/HostCallback.h"
#include "base/LibBase.h"
#include "dialog/Messages.h"
#include "dialog/TempNames.h"
#include "dialog/Unit1.h"
#include "image/ResultRead.h"
#include "image/uImage.h"
#include "os/Clock.h"
#include "os/DynamicLibrary.h"
#include "os/FileSystem.h"
#include "os/ModuleFolder.h"

namespace kv {

namespace {

intptr_t Ask(uint8_t command, intptr_t value, void* data, intptr_t param)
{
    return HostCallback ? HostCallback(command, value, data, param) : 0;
}

// The brightest value, searched in storage order up to the first one above 10000.
float PeakOf(const float* plane, int64_t count)
{
    float peak = 0.0f;
    for (int64_t i = 0; i < count; ++i) {
        if (plane[i] > peak) {
            peak = plane[i];
            if (peak > 10000.0f)
                break;
        }
    }
    return peak;
}

// The log line for a result that left the planes as they were.
std::u16string ReadProblem(ResultRead result)
{
    switch (result) {
    case ResultRead::Done:
        return {};
    case ResultRead::NoFile:
        return msg::kNoResult;
    case ResultRead::NoFreeImage:
        return FreeImageProblem();
    case ResultRead::WrongType:
        return msg::kResultWrongType;
    case ResultRead::WrongSize:
        return msg::kResultWrongSize;
    case ResultRead::CutShort:
        return msg::kResultCutShort;
    case ResultRead::GreyForColour:
        return msg::kResultIsGrey;
    case ResultRead::Unreadable:
        break;
    }
    return msg::kResultUnreadable;
}

// Start is off for exactly the tool's run, and back on however it ends.
class StartDisabled {
public:
    explicit StartDisabled(ui::TControl* start) : start_(start) { start_->SetEnabled(false); }
    ~StartDisabled() { start_->SetEnabled(true); }
    StartDisabled(const StartDisabled&) = delete;
    StartDisabled& operator=(const StartDisabled&) = delete;

private:
    ui::TControl* start_;
};

// The active image as the host describes it: commands 16, 1 and 0 (three times).
struct ImageLook {
    intptr_t image = 0;
    int32_t width = 0;
    int32_t height = 0;
    float* plane0 = nullptr;
    float* plane2 = nullptr;
    float* plane3 = nullptr;
    bool operator==(const ImageLook&) const = default;
};

ImageLook LookAtActiveImage()
{
    ImageLook look;
    look.image = Ask(HC_GET_ACTIVE_IMAGE, kActiveImageQuery, nullptr, 0);
    if (look.image == 0)
        return look;
    Ask(HC_GET_IMAGE_SIZE, look.image, &look.width, reinterpret_cast<intptr_t>(&look.height));
    Ask(HC_GET_PLANE, look.image, &look.plane0, PLANE_MAIN);
    Ask(HC_GET_PLANE, look.image, &look.plane2, PLANE_SECOND);
    Ask(HC_GET_PLANE, look.image, &look.plane3, PLANE_THIRD);
    return look;
}

// The largest width and height the reader takes back.
constexpr int32_t kMaxResultSide = 24000;

// Marks a press as under way for as long as it lasts.
class Pressing {
public:
    explicit Pressing(bool& flag) : flag_(flag) { flag_ = true; }
    ~Pressing() { flag_ = false; }
    Pressing(const Pressing&) = delete;
    Pressing& operator=(const Pressing&) = delete;

private:
    bool& flag_;
};

// The press's two exchange files: none of either name before the press
// writes, and both deleted when it ends, however it ends.
class ExchangeFiles {
public:
    ExchangeFiles(const std::u16string& input, const std::u16string& output) : input_(input), output_(output)
    {
        Remove();
    }
    ~ExchangeFiles() { Remove(); }
    ExchangeFiles(const ExchangeFiles&) = delete;
    ExchangeFiles& operator=(const ExchangeFiles&) = delete;

private:
    void Remove() const
    {
        os::DeleteFileAt(input_);
        os::DeleteFileAt(output_);
    }

    std::u16string input_;
    std::u16string output_;
};

} // namespace

void TForm1::ButStartClick(ui::TObject*)
{
    if (pressing_)
        return;
    const Pressing pressing(pressing_);
    StopRequested = false;
    auto& log = MemoLog->Lines();
    const ImageLook press = LookAtActiveImage();
    if (press.image == 0) {
        log.Clear();
        log.Add(msg::kPleaseOpenImage);
        return;
    }
    const int32_t width = press.width;
    const int32_t height = press.height;
    float* const plane0 = press.plane0;
    float* const plane2 = press.plane2;
    float* const plane3 = press.plane3;
    // Nothing to read from: no plane, or no pixels.
    if (plane0 == nullptr || plane2 == nullptr || plane3 == nullptr || width < 1 || height < 1) {
        log.Clear();
        log.Add(msg::kNoImageData);
        return;
    }
    // The reader refuses such a result: the tool is not run for nothing.
    if (width > kMaxResultSide || height > kMaxResultSide) {
        log.Clear();
        log.Add(msg::kImageTooLarge);
        return;
    }

    IsColor = plane0 != plane2;
    TooSmall = width < 512 || height < 512;
    const int64_t count = static_cast<int64_t>(width) * height;
    const float peak = PeakOf(plane0, count);
    const bool eightBit = CBScale8bit->Checked();
    if (!eightBit && peak <= 10000.0f) {
        log.Clear();
        log.Add(InRangeF(peak, 50.0f, 256.0f) ? msg::kSeemsEightBit : msg::kRangeTooLow);
        return;
    }
    if (eightBit && peak > 259.0f) {
        log.Clear();
        log.Add(msg::kSeemsNotEightBit);
        return;
    }
    const float scale = eightBit ? 256.0f : 1.0f;
    if (!TempProblem.empty()) {
        log.Clear();
        log.Add(TempProblem);
        return;
    }

    // Exchange files of a run that ended with its host (a crash, a kill).
    for (const std::u16string& leftover : os::FilesOlderThanThisProcess(TempDir))
        if (IsExchangeFileName(leftover))
            os::DeleteFileAt(TempDir + leftover);

    const std::u16string name = TempImageName(ScreenLeft(), ScreenTop(), os::TickCount());
    InputFile = TempDir + name;
    OutputFile = TempDir + u"Out" + name;
    // Names repeat: a file left by an earlier run must not pass for this run's.
    const ExchangeFiles files(InputFile, OutputFile);

    ToolRan = false;
    ToolStarted = false;
    // An output file that could not be deleted (read-only, say) would pass
    // for the result of a tool that writes nothing: no run then.
    const bool outputStuck = os::FileExists(OutputFile);
    if (outputStuck || !WriteTiff16(plane0, plane2, plane3, scale, width, height, IsColor, InputFile)) {
        // The tool is not run on a broken file.
        log.Clear();
        log.Add(msg::kCannotWrite + (outputStuck ? OutputFile : InputFile));
    } else {
        if (CBTestImage->Checked())
            os::CopyFileOver(os::ExecutableFolder() + (IsColor ? u"ColorTemp.tif" : u"MonoTemp.tif"), InputFile);
        const StartDisabled disabled(ButStart);
        // The host may unload the library while the run dispatches its
        // messages: the code of this press must stay where it is.
        os::KeepThisLibraryLoaded();
        const Pressing running(running_);
        RunTool();
    }
    if (StopRequested) {
        log.Add(msg::kToolStopped);
        return;
    }

    // While the tool ran the host's messages were dispatched: the image may
    // have been closed (its planes freed) or replaced by another one.
    if (ToolStarted && !(LookAtActiveImage() == press)) {
        log.Add(msg::kImageChanged);
        return;
    }
    Ask(HC_BEFORE_UPDATE, press.image, nullptr, 0);
    // Only a run that started and ended well has a result of this press.
    if (ToolRan) {
        const ResultRead read = LoadResultPlanes(OutputFile, plane0, plane2, plane3, 1.0f / scale, width, height);
        if (read != ResultRead::Done)
            log.Add(ReadProblem(read));
    }
    Ask(HC_AFTER_UPDATE, press.image, reinterpret_cast<void*>(intptr_t{1}), 0);
}

} // namespace kv
