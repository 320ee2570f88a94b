#include "tools/host/PluginDiscovery.h"

namespace kv::host {

// The Windows names with the shared-object suffix, so that the native build
// finds its plug-ins the same way.
PluginFileConvention HostPluginConvention()
{
    return {sizeof(void*) == 8 ? "P64I" : "PI", ".SO"};
}

} // namespace kv::host
