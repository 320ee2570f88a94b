/*
 * Plug-in files are named P64I or PI by pointer size, with .DLL.
 */
#include "tools/host/PluginDiscovery.h"

namespace kv::host {

PluginFileConvention HostPluginConvention()
{
    return {sizeof(void*) == 8 ? "P64I" : "PI", ".DLL"};
}

} // namespace kv::host
