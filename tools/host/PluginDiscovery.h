// Plug-ins found as the real host finds them: when it starts, it loads every
// library in its own installation folder whose name follows its convention
// (P64I*.DLL in its 64-bit edition, PI*.DLL in its 32-bit one, any case),
// registers each one that has the three exports, and lists it by the name
// pi_initialize reports.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/host/PluginLibrary.h"

namespace kv::host {

struct PluginFileConvention {
    std::string prefix;    // upper case: "P64I" or "PI"
    std::string extension; // upper case, with its dot: ".DLL" (".SO" natively)
};

// The convention of this host: its bitness and the platform's library suffix.
PluginFileConvention HostPluginConvention();

// Whether fileName (no folder) follows the convention, ignoring case. A name
// that is nothing but prefix and extension is no plug-in's.
bool FollowsConvention(const std::string& fileName, const PluginFileConvention& convention);

// A library with its three exports resolved.
struct LoadedPlugin {
    std::string file; // the file name found, or the path given
    std::unique_ptr<PluginLibrary> library;
    PluginExports exports;
    std::string name; // as pi_initialize reported it, once registered
};

// Loads the library at path (UTF-8) and resolves its exports; false with error.
bool LoadPlugin(const std::string& path, const std::string& file, LoadedPlugin& plugin, std::string& error);

// Every library in folder (UTF-8, with or without a trailing delimiter) that
// follows the convention, in the order of their names. One that does not load
// or lacks an export is left out, and skipped hears one line saying which and why.
std::vector<LoadedPlugin> LoadPluginsIn(const std::string& folder, const PluginFileConvention& convention,
                                        const std::function<void(const std::string&)>& skipped);

// Which of the registered plug-ins (their reported names, in order) a run
// uses: the one reporting wanted, or else the only one. Nothing, with error
// set, when none or several fit.
std::optional<std::size_t> ChoosePlugin(const std::vector<std::string>& names, const std::optional<std::string>& wanted,
                                        std::string& error);

} // namespace kv::host
