/*
 * Builds the name of one run's exchange image from a position and a tick, and recognises such
 * names, alone or after the tool's "Out" prefix.
 */
#include "dialog/TempNames.h"

#include <cstdio>

namespace kv {

std::u16string TempImageName(int32_t left, int32_t top, uint32_t tick)
{
    char name[64];
    // left 1234, top 56 and tick 160000 give 234, 056 and (160000 >> 4) mod 10000 = 0000, so
    // Temp2340560000.tif.
    std::snprintf(name, sizeof name, "Temp%.3d%.3d%.4u.tif", static_cast<int>(left % 1000), static_cast<int>(top % 1000),
                  static_cast<unsigned>((tick >> 4) % 10000u));
    return std::u16string(name, name + std::char_traits<char>::length(name));
}

bool IsExchangeFileName(const std::u16string& name)
{
    std::u16string_view rest = name;
    if (rest.starts_with(u"Out"))
        rest.remove_prefix(3);
    constexpr std::size_t kDigits = 10;
    if (!rest.starts_with(u"Temp") || !rest.ends_with(u".tif") || rest.size() != 4 + kDigits + 4)
        return false;
    for (char16_t c : rest.substr(4, kDigits))
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace kv
