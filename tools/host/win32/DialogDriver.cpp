// Drives the dialog with the window messages a user's actions produce, sent
// to the dialog's own windows.
#include "tools/host/DialogDriver.h"

#include <windows.h>

#include "os/Utf.h"
#include "tools/host/win32/DialogPicture.h"
#include "tools/host/win32/DialogWindows.h"
#include "tools/host/win32/GaugeWatch.h"
#include "tools/host/win32/HostWindow.h"
#include "tools/host/win32/InteractiveView.h"
#include "ui/win32/MessagePump.h"

namespace kv::host {

namespace {

namespace id = dialog_identity;

// Finds the dialog by its caption, and its controls afresh, for every operation, so nothing about
// the dialog is cached. window_ is the host's own window, created in the constructor, and it is
// the only thing that persists between calls.
class WindowMessageDriver final : public DialogDriver {
public:
    explicit WindowMessageDriver(bool interactive) : window_(interactive) {}

    // MakeDialogDriver discards the driver when this is false, so no other member runs without a
    // host window.
    bool Ready(std::string& error) const
    {
        if (window_.Handle() == nullptr)
            error = "cannot create the host window (Windows error " + std::to_string(GetLastError()) + ")";
        return window_.Handle() != nullptr;
    }

    void* MainWindow() const override { return window_.Handle(); }

    // The dialog is found by its caption whichever plug-in made it.
    bool Attach(const PluginLibrary&, std::string&) override { return true; }

    bool SetFolder(const std::string& text, std::string& error) override
    {
        // When no dialog is found, Dialog fills error first and Control keeps that message, so the
        // first cause is the one reported.
        HWND edit = Control(FindControl(Dialog(error), id::EdStarnet), "the folder box (EdStarnet)", error);
        if (edit == nullptr)
            return false;
        const std::u16string wide = kv::os::Utf8ToUtf16(text);
        // SendMessageW is synchronous, so wide stays alive for as long as the edit box reads it.
        // wchar_t is 16 bits on Windows, which lets the char16_t text pass as it is.
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        return true;
    }

    bool SetEightBit(bool checked, std::string& error) override
    {
        HWND box = Control(FindControl(Dialog(error), id::CBScale8bit), "the check box \"Image is 8 bit\"", error);
        if (box == nullptr)
            return false;
        // A click is what a user does, and it notifies the dialog; a box that
        // does not change on a click is then set directly.
        const LRESULT wanted = checked ? BST_CHECKED : BST_UNCHECKED;
        if (SendMessageW(box, BM_GETCHECK, 0, 0) != wanted)
            SendMessageW(box, BM_CLICK, 0, 0);
        if (SendMessageW(box, BM_GETCHECK, 0, 0) != wanted)
            SendMessageW(box, BM_SETCHECK, static_cast<WPARAM>(wanted), 0);
        // Only a box that neither the click nor BM_SETCHECK leaves in the wanted state counts as a
        // failure. E.g. when checked is wanted on a cleared box, the click alone makes the second
        // and third reads match.
        if (SendMessageW(box, BM_GETCHECK, 0, 0) != wanted) {
            error = std::string("the check box \"Image is 8 bit\" does not stay ") + (checked ? "checked" : "cleared");
            return false;
        }
        return true;
    }

    bool ClickStart(std::string& error) override
    {
        HWND dialog = Dialog(error);
        HWND button = Control(FindControl(dialog, id::ButStart), "the button \"Start\"", error);
        if (button == nullptr)
            return false;
        // Tested before sending, so that a click that could not take effect is reported instead of
        // sent.
        if (!IsWindowEnabled(button) || !IsWindowVisible(button)) {
            error = "the button \"Start\" is disabled or hidden";
            return false;
        }
        // A click may fail on an inactive dialog.
        SetActiveWindow(dialog);
        SendMessageW(button, BM_CLICK, 0, 0);
        return true;
    }

    bool ReadState(std::string& folder, bool& eightBit, std::string& error) override
    {
        HWND dialog = Dialog(error);
        HWND edit = Control(FindControl(dialog, id::EdStarnet), "the folder box (EdStarnet)", error);
        // The box is looked up only after the edit box was found, so a null box covers both
        // failures and error names the first.
        HWND box = edit ? Control(FindControl(dialog, id::CBScale8bit), "the check box \"Image is 8 bit\"", error) : nullptr;
        if (box == nullptr)
            return false;
        const std::wstring wide = WindowText(edit);
        // WindowText gives UTF-16 in a std::wstring, which is read here as char16_t for the
        // conversion.
        folder = kv::os::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
        // Only BST_CHECKED counts; an indeterminate box reads as cleared.
        eightBit = SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
        return true;
    }

    bool ReadLog(std::string& text, std::string& error) override
    {
        HWND memo = Control(FindControl(Dialog(error), id::MemoLog), "the log (MemoLog)", error);
        if (memo == nullptr)
            return false;
        const std::wstring wide = WindowText(memo);
        text = kv::os::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
        return true;
    }

    bool WatchGauge(std::function<void(int32_t)> observer, std::string& error) override
    {
        HWND dialog = Dialog(error);
        if (dialog == nullptr)
            return false;
        if (!WatchDialog(dialog, std::move(observer))) {
            error = "cannot watch the dialog window";
            return false;
        }
        // The host window's timer starts only once the watch is in place.
        window_.StartTimer();
        return true;
    }

    bool SaveDialogPicture(const std::string& path, std::string& error) override
    {
        HWND dialog = Dialog(error);
        return dialog != nullptr && SaveWindowPicture(dialog, path, error);
    }

    bool StartEnabled(bool& enabled, std::string& error) override
    {
        HWND button = Control(FindControl(Dialog(error), id::ButStart), "the button \"Start\"", error);
        if (button == nullptr)
            return false;
        enabled = IsWindowEnabled(button) != FALSE;
        return true;
    }

    int TimerTicks() const override { return HostWindow::TimerTicks(); }
    int GaugePaints() const override { return DialogPaintCount(); }

    void ProcessMessages() override
    {
        ui::win32::DispatchPendingMessages();
    }

    void AttachInteractive(InteractiveSession& interactive) override
    {
        view_ = std::make_unique<InteractiveView>(window_.Handle(), interactive);
    }

    bool RunInteractive(std::string&) override
    {
        MSG msg;
        // Loops until the host window is gone, or until GetMessageW returns 0 for WM_QUIT or -1
        // for an error; every one of these ends returns true.
        while (IsWindow(window_.Handle()) && GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        return true;
    }

private:
    HWND Dialog(std::string& error)
    {
        HWND dialog = FindDialogWindow();
        if (dialog == nullptr)
            error = "no dialog window with the caption \"" + kv::os::Utf16ToUtf8(dialog_identity::kCaption) + "\"";
        return dialog;
    }

    static HWND Control(HWND control, const char* what, std::string& error)
    {
        // An earlier message, such as a missing dialog, is kept, so only a control missing from a
        // found dialog gets this text.
        if (control == nullptr && error.empty())
            error = std::string("the dialog has no ") + what;
        return control;
    }

    HostWindow window_;
    std::unique_ptr<InteractiveView> view_; // declared after the window: it goes first
};

} // namespace

std::unique_ptr<DialogDriver> MakeDialogDriver(bool interactive, std::string& error)
{
    // interactive goes to the host window. On failure the result is null, with error set by Ready.
    auto driver = std::make_unique<WindowMessageDriver>(interactive);
    if (!driver->Ready(error))
        return nullptr;
    return driver;
}

} // namespace kv::host
