// The plug-in registered with a host's callback and main window, its
// dialog shown: the dialog's window, or null unless there is exactly one.
#pragma once

#include "PluginLibrary.h"
#include "WindowQueries.h"

namespace kv::test {

inline HWND OpenPluginDialog(PluginLibrary& plugin, HostCallbackFn callback, HWND mainWindow)
{
    char name[64], description[64];
    if (plugin.Initialize(callback, name, description, mainWindow) != 1)
        return nullptr;
    plugin.Activate();
    PumpMessages();
    const auto dialogs = PluginDialogs();
    return dialogs.size() == 1 ? dialogs[0] : nullptr;
}

} // namespace kv::test
