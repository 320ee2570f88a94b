// The headless plug-in has no windows: its automation exports stand in for
// the window messages a Windows host would send.
#include "tools/host/DialogDriver.h"

#include <algorithm>

#include "dialog/DialogIdentity.h"
#include "entry/Automation.h"
#include "os/Utf.h"

namespace kv::host {

namespace {

namespace id = dialog_identity;

// Binds the plug-in's automation exports to function pointers in Attach, then forwards each dialog
// operation to them and looks every control up by name on each call. The required pointers are
// called without a null test, so every operation that uses them assumes Attach returned true.
class AutomationDriver final : public DialogDriver {
public:
    bool Attach(const PluginLibrary& library, std::string& error) override
    {
        // Kept for ReadState's late lookup of kv_auto_get_checked, so the library must stay loaded
        // while the driver is in use.
        library_ = &library;
        // The && chain stops at the first required export that ResolveExport rejects and leaves
        // the later pointers null. The two optional lookups always return true and keep whatever
        // Symbol gave.
        return ResolveExport(library, "kv_auto_find", find_, error) &&
               ResolveExport(library, "kv_auto_set_text", setText_, error) &&
               ResolveExport(library, "kv_auto_set_checked", setChecked_, error) &&
               ResolveExport(library, "kv_auto_click", click_, error) &&
               ResolveExport(library, "kv_auto_get_text", getText_, error) &&
               ResolveExport(library, "kv_auto_process_messages", process_, error) &&
               Optional(library, "kv_auto_is_enabled", isEnabled_) && Optional(library, "kv_auto_watch_progress", watch_);
    }

    // The headless build has no window, so callers always get null.
    void* MainWindow() const override { return nullptr; }

    bool SetFolder(const std::string& text, std::string& error) override
    {
        void* edit = Find(id::EdStarnet, error);
        // Find reports a missing control; a zero result from the export becomes the fixed message
        // through Check.
        return edit != nullptr && Check(setText_(edit, text.c_str()), "cannot type into EdStarnet", error);
    }

    bool SetEightBit(bool checked, std::string& error) override
    {
        void* box = Find(id::CBScale8bit, error);
        return box != nullptr && Check(setChecked_(box, checked ? 1 : 0), "cannot set CBScale8bit", error);
    }

    bool ClickStart(std::string& error) override
    {
        void* button = Find(id::ButStart, error);
        return button != nullptr && Check(click_(button), "ButStart did not take the click (disabled or hidden)", error);
    }

    bool ReadState(std::string& folder, bool& eightBit, std::string& error) override
    {
        // Looked up only here, so that plug-ins without it still serve the other options.
        if (!getChecked_ && !ResolveExport(*library_, "kv_auto_get_checked", getChecked_, error))
            return false;
        void* edit = Find(id::EdStarnet, error);
        // The box is looked up only after the edit box was found, so error names the first missing
        // control and a null box covers both failures.
        void* box = edit ? Find(id::CBScale8bit, error) : nullptr;
        if (box == nullptr)
            return false;
        folder = Text(edit);
        // A negative result means no checked state; 1 is checked and any other non-negative value
        // reads as cleared. folder and eightBit are written before that test.
        const int checked = getChecked_(box);
        eightBit = checked == 1;
        return Check(checked >= 0 ? 1 : 0, "CBScale8bit has no checked state", error);
    }

    bool ReadLog(std::string& text, std::string& error) override
    {
        void* memo = Find(id::MemoLog, error);
        if (memo == nullptr)
            return false;
        text = Text(memo);
        return true;
    }

    bool WatchGauge(std::function<void(int32_t)> observer, std::string& error) override
    {
        if (watch_ == nullptr) {
            error = "the plug-in has no export 'kv_auto_watch_progress'";
            return false;
        }
        // Stored before registering, so any call to Forward finds it. The driver's own address is
        // the context, so the driver must outlive the registration.
        observer_ = std::move(observer);
        return Check(watch_(&Forward, this), "cannot watch the gauge (no dialog)", error);
    }

    bool StartEnabled(bool& enabled, std::string& error) override
    {
        void* button = Find(id::ButStart, error);
        if (button == nullptr)
            return false;
        // The button is looked up first, so a missing control is reported ahead of a missing
        // export.
        if (isEnabled_ == nullptr) {
            error = "the plug-in has no export 'kv_auto_is_enabled'";
            return false;
        }
        enabled = isEnabled_(button) != 0;
        return true;
    }

    void ProcessMessages() override { process_(); }

    bool RunInteractive(std::string& error) override
    {
        error = "--interactive needs a build with windows (this one is headless)";
        return false;
    }

private:
    std::string Text(void* control)
    {
        // The first call, with a one-char buffer, is taken as the full text length. The second
        // fills a buffer one larger, and the string is cut to the smaller of its room and the
        // count returned, so a text that grew in between is truncated. E.g. a first count of 5
        // gives a 6-char buffer and a final size of 5.
        char probe[1];
        std::string text(getText_(control, probe, sizeof probe) + 1, '\0');
        text.resize(std::min(text.size() - 1, getText_(control, text.data(), text.size())));
        return text;
    }

    void* Find(const dialog_identity::ControlIdentity& identity, std::string& error)
    {
        // The identity's name is UTF-16, and the export takes a UTF-8 C string.
        const std::string name = os::Utf16ToUtf8(identity.name);
        void* control = find_(name.c_str());
        if (control == nullptr)
            error = "the dialog has no control '" + name + "'";
        return control;
    }

    // Exports that only some uses need: missing ones are reported when used.
    template <typename F>
    static bool Optional(const PluginLibrary& library, const char* name, F& function)
    {
        // Symbol's result is stored as it is; WatchGauge and StartEnabled test for null before
        // calling.
        function = reinterpret_cast<F>(library.Symbol(name));
        return true;
    }

    static void Forward(void* self, int value)
    {
        // self is the driver passed to watch_; a value that arrives while no observer is set is
        // dropped.
        auto* driver = static_cast<AutomationDriver*>(self);
        if (driver->observer_)
            driver->observer_(value);
    }

    static bool Check(int ok, const char* message, std::string& error)
    {
        if (ok == 0)
            error = message;
        return ok != 0;
    }

    decltype(&kv_auto_find) find_ = nullptr;
    decltype(&kv_auto_set_text) setText_ = nullptr;
    decltype(&kv_auto_set_checked) setChecked_ = nullptr;
    decltype(&kv_auto_click) click_ = nullptr;
    decltype(&kv_auto_get_text) getText_ = nullptr;
    decltype(&kv_auto_process_messages) process_ = nullptr;
    decltype(&kv_auto_is_enabled) isEnabled_ = nullptr;
    decltype(&kv_auto_watch_progress) watch_ = nullptr;
    std::function<void(int32_t)> observer_;
    decltype(&kv_auto_get_checked) getChecked_ = nullptr;
    const PluginLibrary* library_ = nullptr;
};

} // namespace

// Both parameters go unused, since nothing here can fail before Attach.
std::unique_ptr<DialogDriver> MakeDialogDriver(bool, std::string&)
{
    return std::make_unique<AutomationDriver>();
}

} // namespace kv::host
