/*
 * Finds, loads and picks plug-ins. LoadPluginsIn lists the regular files in a folder whose names
 * match the convention, ignoring case, and sorts them. It loads each one through LoadPlugin and
 * hands every failure to the skipped callback rather than stopping. ChoosePlugin then picks among
 * the names the registered plug-ins report, by exact match or as the sole one. Paths pass between
 * UTF-8 strings and filesystem paths through os::Utf8ToUtf16 and u8string.
 */
#include "tools/host/PluginDiscovery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "os/Utf.h"

namespace kv::host {

namespace {

// Only ASCII letters change; other bytes, such as UTF-8 sequences, pass through untouched.
std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// {"a", "b"} gives "'a', 'b'"; an empty list gives an empty string.
std::string Quoted(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "'" : ", '") + n + "'";
    return out;
}

} // namespace

bool FollowsConvention(const std::string& fileName, const PluginFileConvention& convention)
{
    const std::string name = Upper(fileName);
    // Only the upper-cased name is compared, so the convention's parts must be upper case. With
    // "PI" and ".DLL", "PI.DLL" (6 characters, not above 6) fails, while "pix.dll" becomes
    // "PIX.DLL" and passes.
    const std::size_t fixed = convention.prefix.size() + convention.extension.size();
    return name.size() > fixed && name.compare(0, convention.prefix.size(), convention.prefix) == 0 &&
           name.compare(name.size() - convention.extension.size(), std::string::npos, convention.extension) == 0;
}

bool LoadPlugin(const std::string& path, const std::string& file, LoadedPlugin& plugin, std::string& error)
{
    // The library sits behind a unique_ptr, so its address stays put as LoadedPlugin moves between
    // vectors. Exports are resolved only if Open succeeded.
    plugin.file = file;
    plugin.library = std::make_unique<PluginLibrary>();
    return plugin.library->Open(path, error) && ResolveExports(*plugin.library, plugin.exports, error);
}

std::vector<LoadedPlugin> LoadPluginsIn(const std::string& folder, const PluginFileConvention& convention,
                                        const std::function<void(const std::string&)>& skipped)
{
    namespace fs = std::filesystem;
    const fs::path where(os::Utf8ToUtf16(folder));
    std::vector<std::string> files;
    std::error_code ec;
    // Any error ends the listing quietly, including one from is_regular_file. A missing folder
    // yields no files, and a failure part-way keeps the names found so far.
    for (fs::directory_iterator it(where, ec), end; !ec && it != end; it.increment(ec)) {
        const std::u8string name = it->path().filename().u8string();
        const std::string file(name.begin(), name.end());
        if (it->is_regular_file(ec) && FollowsConvention(file, convention))
            files.push_back(file);
    }
    // Sorting is bytewise on the UTF-8 names, which gives the same load order on every run.
    std::sort(files.begin(), files.end());

    std::vector<LoadedPlugin> plugins;
    for (const std::string& file : files) {
        const std::u8string path = (where / fs::path(os::Utf8ToUtf16(file))).u8string();
        LoadedPlugin plugin;
        std::string error;
        if (LoadPlugin(std::string(path.begin(), path.end()), file, plugin, error))
            plugins.push_back(std::move(plugin));
        else
            skipped("skipped " + file + ": " + error);
    }
    return plugins;
}

std::optional<std::size_t> ChoosePlugin(const std::vector<std::string>& names, const std::optional<std::string>& wanted,
                                        std::string& error)
{
    // Names match exactly, with case. {"A", "B"} and no wanted name yields the error "2 plug-ins
    // are registered ('A', 'B'): choose one with --plugin-name".
    if (names.empty()) {
        error = "no plug-in is registered";
        return std::nullopt;
    }
    if (!wanted) {
        if (names.size() == 1)
            return 0;
        error = std::to_string(names.size()) + " plug-ins are registered (" + Quoted(names) +
                "): choose one with --plugin-name";
        return std::nullopt;
    }
    const auto first = std::find(names.begin(), names.end(), *wanted);
    if (first == names.end()) {
        error = "no plug-in reports the name '" + *wanted + "' (registered: " + Quoted(names) + ")";
        return std::nullopt;
    }
    // Only a repeat of the wanted name is refused; other duplicate names do not matter.
    if (std::find(first + 1, names.end(), *wanted) != names.end()) {
        error = "several plug-ins report the name '" + *wanted + "'";
        return std::nullopt;
    }
    return static_cast<std::size_t>(first - names.begin());
}

} // namespace kv::host
