#include "tools/host/HostRun.h"

#include <cstdio>
#include <functional>
#include <vector>

#include "os/ModuleFolder.h"
#include "os/Utf.h"
#include "tools/host/DialogDriver.h"
#include "tools/host/HostCallback.h"
#include "tools/host/ImageFile.h"
#include "tools/host/PluginDiscovery.h"
#include "tools/host/RawPlanes.h"

namespace kv::host {

namespace {

// A line about something the host left out, on its way.
void Warn(const std::string& line)
{
    std::fprintf(stderr, "kelvoran-host: %s\n", line.c_str());
}

int Fail(const std::string& error)
{
    Warn(error);
    return 1;
}

// Shows the chosen plug-in's dialog (if one is chosen) for its lifetime;
// then releases every registered plug-in, as the host does when it closes,
// and lets the releases happen, whichever way the run ends.
class ActivePlugins {
public:
    // released: the chosen plug-in was released (and unloaded) already.
    ActivePlugins(const std::vector<LoadedPlugin>& plugins, const LoadedPlugin* chosen, DialogDriver& driver,
                  const bool& released)
        : plugins_(plugins), chosen_(chosen), driver_(driver), released_(released)
    {
        if (chosen != nullptr) {
            chosen->exports.activate(0, 0);
            driver_.ProcessMessages();
        }
    }
    ~ActivePlugins()
    {
        for (const LoadedPlugin& plugin : plugins_)
            if (!(released_ && &plugin == chosen_))
                plugin.exports.finalize(0);
        driver_.ProcessMessages();
    }
    ActivePlugins(const ActivePlugins&) = delete;
    ActivePlugins& operator=(const ActivePlugins&) = delete;

private:
    const std::vector<LoadedPlugin>& plugins_;
    const LoadedPlugin* chosen_;
    DialogDriver& driver_;
    const bool& released_;
};

// --release-during-run: the plug-in released and unloaded once, from inside
// the run.
struct MidRunRelease {
    std::function<void()> release;
    bool released = false;
};

// Lines end in LF whatever the dialog used, and the last one too.
std::string NormaliseLines(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    if (!out.empty() && out.back() != '\n')
        out += '\n';
    return out;
}

struct GaugeEvent {
    int32_t value;
    bool startEnabled;
    int ticks;
    int paints;
};

// What --print-gauge reports.
struct GaugeRecord {
    std::vector<GaugeEvent> events;
    bool startEnabledAfter = false;
    bool failed = false;
    bool pictureTaken = false;
    std::string pictureError;
};

// The steps done while the dialog is up: the user's actions, then the log.
bool DriveDialog(const HostOptions& options, DialogDriver& driver, GaugeRecord& gauge, MidRunRelease& midRun,
                 std::string& error)
{
    if (options.printState) {
        std::string folder;
        bool eightBit = false;
        if (!driver.ReadState(folder, eightBit, error))
            return false;
        std::printf("folder: %s\neight-bit: %d\n", folder.c_str(), eightBit ? 1 : 0);
    }
    if (options.printGauge || options.screenshot || options.releaseDuringRun) {
        const bool watching = driver.WatchGauge(
            [&options, &driver, &gauge, &midRun](int32_t value) {
                if (options.releaseDuringRun) {
                    if (!midRun.released)
                        midRun.release();
                    return;
                }
                bool enabled = false;
                std::string ignored;
                gauge.failed |= !driver.StartEnabled(enabled, ignored);
                gauge.events.push_back({value, enabled, driver.TimerTicks(), driver.GaugePaints()});
                // The gauge has just repainted: the picture shows the run part-way.
                if (options.screenshot && !gauge.pictureTaken && value >= 25 && value <= 75)
                    gauge.pictureTaken = driver.SaveDialogPicture(*options.screenshot, gauge.pictureError);
            },
            error);
        if (!watching)
            return false;
    }
    if (options.folder && !driver.SetFolder(*options.folder, error))
        return false;
    if (options.eightBit && !driver.SetEightBit(*options.eightBit, error))
        return false;
    if (options.start) {
        if (!driver.ClickStart(error))
            return false;
        // The plug-in is gone: nothing more is asked of it.
        if (midRun.released) {
            std::printf("released during run\n");
            return true;
        }
        driver.ProcessMessages();
    }
    if (options.printGauge && !driver.StartEnabled(gauge.startEnabledAfter, error))
        return false;
    if (options.interactive && !driver.RunInteractive(error))
        return false;
    if (options.printLog) {
        std::string log;
        if (!driver.ReadLog(log, error))
            return false;
        std::fputs(NormaliseLines(log).c_str(), stdout);
    }
    return true;
}

} // namespace

int RunHost(const HostOptions& options)
{
    std::string error;
    HostImage image;
    if (options.image && !ReadImageFile(*options.image, image, error))
        return Fail(error);
    if (options.raw && !ReadRawImage(*options.raw, image, error))
        return Fail(error);

    // Declared before the driver: the windows go before the code behind them.
    std::vector<LoadedPlugin> plugins;
    if (!options.plugin.empty()) {
        LoadedPlugin plugin;
        if (!LoadPlugin(options.plugin, options.plugin, plugin, error))
            return Fail(error);
        plugins.push_back(std::move(plugin));
    } else {
        const std::string folder = os::Utf16ToUtf8(os::ExecutableFolder());
        plugins = LoadPluginsIn(folder, HostPluginConvention(), Warn);
        if (plugins.empty())
            return Fail("no plug-in found in " + folder + " (" + HostPluginConvention().prefix + "*" +
                        HostPluginConvention().extension + ")");
    }
    const auto driver = MakeDialogDriver(options.interactive, error);
    if (!driver)
        return Fail(error);

    HostSession session(&image);
    SetCallbackSession(&session);
    struct Detach {
        ~Detach() { SetCallbackSession(nullptr); }
    } detach;

    // Registered as the host registers them, each with its reported name; one
    // that refuses is left out (a plug-in given by path ends the run).
    for (auto it = plugins.begin(); it != plugins.end();) {
        // Buffers far larger than any name; the plug-in does not check their size.
        char name[1024] = {};
        char description[1024] = {};
        const int32_t registered = it->exports.initialize(&HostCallbackEntry, name, description, driver->MainWindow());
        const std::string refused = "the plug-in refused to register (pi_initialize returned " +
                                    std::to_string(registered) + ")";
        if (registered == 1) {
            it->name = name;
            ++it;
        } else if (!options.plugin.empty()) {
            return Fail(refused);
        } else {
            Warn("skipped " + it->file + ": " + refused);
            it = plugins.erase(it);
        }
    }
    std::vector<std::string> names;
    for (const LoadedPlugin& plugin : plugins)
        names.push_back(plugin.name);
    // The interactive host may open with several plug-ins and no dialog: its menu lists them all.
    const bool chooseNone = options.interactive && !options.pluginName && names.size() > 1;
    const LoadedPlugin* chosen = nullptr;
    if (!chooseNone) {
        const auto index = ChoosePlugin(names, options.pluginName, error);
        if (!index)
            return Fail(error);
        chosen = &plugins[*index];
        if (!driver->Attach(*chosen->library, error))
            return Fail(error);
    }
    if (options.printPlugins) {
        for (const LoadedPlugin& plugin : plugins)
            std::printf("plug-in %s: %s\n", plugin.file.c_str(), plugin.name.c_str());
        if (chosen != nullptr)
            std::printf("using %s\n", chosen->file.c_str());
        std::fflush(stdout);
    }

    GaugeRecord gauge;
    {
        InteractiveSession interactive{image, {}, session};
        for (const LoadedPlugin& plugin : plugins)
            interactive.plugins.push_back({plugin.name, plugin.exports});
        if (options.interactive)
            driver->AttachInteractive(interactive);
        MidRunRelease midRun;
        midRun.release = [&] {
            midRun.released = true;
            chosen->exports.finalize(0);
            chosen->library->Close();
        };
        const ActivePlugins active(plugins, chosen, *driver, midRun.released);
        if (chosen != nullptr && !DriveDialog(options, *driver, gauge, midRun, error))
            return Fail(error);
        if (chosen == nullptr && !driver->RunInteractive(error))
            return Fail(error);
    }
    if (gauge.failed)
        return Fail("cannot read the state of Start while the gauge changed");

    if (options.save && !SaveTiff16(*options.save, image, error))
        return Fail(error);
    if (options.saveRaw && !WriteRawImage(*options.saveRaw, image, error))
        return Fail(error);
    if (options.printCommands)
        for (const CommandRecord& record : session.Commands())
            std::printf("%d\n", record.command);
    if (options.screenshot && !gauge.pictureTaken)
        std::fprintf(stderr, "kelvoran-host: no picture of the dialog: %s\n",
                     gauge.pictureError.empty() ? "the gauge never showed 25 to 75 %" : gauge.pictureError.c_str());
    if (options.printGauge) {
        for (const GaugeEvent& e : gauge.events)
            std::printf("gauge %d start %d ticks %d paints %d\n", e.value, e.startEnabled ? 1 : 0, e.ticks, e.paints);
        std::printf("after start %d\n", gauge.startEnabledAfter ? 1 : 0);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace kv::host
