/*
 * Wraps the system temporary-folder query so that a non-empty folder ends in a delimiter, and
 * reduces any refusal to an empty path for callers that want only a folder.
 */
#include "os/TempDirectory.h"

namespace kv {

std::u16string IncludeTrailingPathDelimiter(const std::u16string& path)
{
    if (path.empty() || path.back() == os::PathDelimiter())
        return path;
    return path + os::PathDelimiter();
}

os::TempFolderQuery QueryTempDirectory()
{
    os::TempFolderQuery query = os::QueryUserTempFolder();
    // Applied to a refused folder too, so callers can name it; the empty folder of NoPath stays
    // empty.
    query.folder = IncludeTrailingPathDelimiter(query.folder);
    return query;
}

std::u16string GetTempDirectory()
{
    const os::TempFolderQuery query = QueryTempDirectory();
    return query.refusal == os::TempRefusal::None ? query.folder : std::u16string();
}

} // namespace kv
