// Modality for the system's modal windows (message boxes, the folder
// browser): they disable their owner only, and the plug-in's dialog is not
// the owner, so its buttons could be pressed underneath.
#pragma once

#include <windows.h>

#include <vector>

namespace kv::os::win32 {

// Disables the thread's enabled, visible top-level windows for one scope;
// enables them again, and gives back activation and focus, at its end.
class DisabledThreadWindows {
public:
    DisabledThreadWindows();
    ~DisabledThreadWindows();
    DisabledThreadWindows(const DisabledThreadWindows&) = delete;
    DisabledThreadWindows& operator=(const DisabledThreadWindows&) = delete;

private:
    HWND active_;
    HWND focus_;
    std::vector<HWND> windows_;
};

} // namespace kv::os::win32
