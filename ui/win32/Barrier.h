// The edge of every entry point the system calls (window procedures, the
// message hook): nothing a handler throws (a std::bad_alloc, say) may unwind
// through the system's dispatch, which is no C++ and belongs to the host's
// process; it would end that process. What is lost is the one message.
#pragma once

#include <windows.h>

namespace kv::ui::win32 {

template <class Handler>
LRESULT CatchAll(HWND hwnd, UINT message, Handler&& handler) noexcept
{
    try {
        return handler();
    } catch (...) {
        // A paint request left unanswered would come back at once, for ever.
        if (message == WM_PAINT)
            ::ValidateRect(hwnd, nullptr);
        return 0;
    }
}

} // namespace kv::ui::win32
