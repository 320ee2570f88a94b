// The application object's system side: the thread's message pump and
// message boxes owned and made modal as the host's own dialogs are.
#include "ui/win32/WindowsApi.h"

#include <vector>

#include "os/win32/ThreadWindows.h"
#include "ui/Application.h"
#include "ui/win32/MessagePump.h"
#include "ui/win32/Module.h"

namespace kv::ui::backend {

void Startup()
{
    win32::FormClassName();
    win32::CustomControlClassName();
    win32::SolidBrush(clBtnFace);
}

void NotifyOwner(void* ownerWindow, const char16_t* name, intptr_t value)
{
    const auto owner = static_cast<HWND>(ownerWindow);
    // A null or already destroyed owner gets no notice. A registered message has the same id for
    // the same name throughout the session, so the owner can register the name too and recognise
    // it; value travels in wParam.
    if (owner && ::IsWindow(owner))
        ::SendMessageW(owner, ::RegisterWindowMessageW(reinterpret_cast<const wchar_t*>(name)),
                       static_cast<WPARAM>(value), 0);
}

bool ProcessMessages()
{
    return win32::DispatchPendingMessages();
}

int32_t MessageBox(void* ownerWindow, const std::u16string& text, const std::u16string& caption, uint32_t flags)
{
    // The thread's active window owns the box; failing that, the given owner's last active popup,
    // which is the owner itself when it has none open.
    HWND owner = ::GetActiveWindow();
    if (!owner && ownerWindow)
        owner = ::GetLastActivePopup(static_cast<HWND>(ownerWindow));
    // Held for the whole MessageBoxW call, which returns only when the box is closed.
    const os::win32::DisabledThreadWindows disabled;
    return ::MessageBoxW(owner, reinterpret_cast<const wchar_t*>(text.c_str()),
                         reinterpret_cast<const wchar_t*>(caption.c_str()), flags);
}

} // namespace kv::ui::backend
