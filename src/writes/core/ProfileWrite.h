#pragma once

#include "common/SafeFileWriter.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace tov::writes {

/// Writes a profile's JSON text as `target`, owner-only from the temporary file's creation when
/// it holds passwords (`secret`), so that no moment passes in which others may read it; an
/// existing link, device or pipe there is refused and left as it was.
WriteResult WriteProfileFile(const std::filesystem::path& target, std::string_view json,
                             bool secret, bool replaceReadOnly = false);

/// What follows the saved profile's path: empty without passwords; otherwise that only its owner
/// may read it, or that the file system keeps no permissions and the mount decides.
std::string ProfileSecrecyNote(const WriteResult& written, bool secret, int languageIndex);

}  // namespace tov::writes
