/*
 * Disables the calling thread's enabled, visible windows for one scope and restores them. The
 * constructor records the active and focused windows, collects the others through Collect and
 * disables them. The destructor re-enables those that still exist, then gives back activation and
 * focus.
 */
#include "os/win32/ThreadWindows.h"

namespace kv::os::win32 {
namespace {

BOOL CALLBACK Collect(HWND w, LPARAM list)
{
    if (::IsWindowVisible(w) && ::IsWindowEnabled(w))
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
    return TRUE;
}

} // namespace

DisabledThreadWindows::DisabledThreadWindows() : active_(::GetActiveWindow()), focus_(::GetFocus())
{
    ::EnumThreadWindows(::GetCurrentThreadId(), &Collect, reinterpret_cast<LPARAM>(&windows_));
    for (HWND w : windows_)
        ::EnableWindow(w, FALSE);
}

DisabledThreadWindows::~DisabledThreadWindows()
{
    for (HWND w : windows_)
        if (::IsWindow(w))
            ::EnableWindow(w, TRUE);
    if (active_ && ::IsWindow(active_))
        ::SetActiveWindow(active_);
    if (focus_ && ::IsWindow(focus_))
        ::SetFocus(focus_);
}

} // namespace kv::os::win32
