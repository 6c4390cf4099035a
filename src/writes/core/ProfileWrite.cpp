/*
 * Saves a profile's JSON through the atomic file writer, turning its password flag into owner-only
 * permissions, and builds the note shown after the saved path. The note reads the WriteResult of
 * that write, so it can only be built once the write has returned.
 */
#include "writes/core/ProfileWrite.h"

#include "common/AppState.h"

#include <cstdint>
#include <span>

namespace tov::writes {

WriteResult WriteProfileFile(const std::filesystem::path& target, std::string_view json,
                             bool secret, bool replaceReadOnly) {
    // The text's json.size() bytes are handed over unchanged, with no terminating zero. `secret`
    // alone decides ownerOnly.
    return WriteFileAtomically(
        target, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()),
        {.ownerOnly = secret, .replaceReadOnly = replaceReadOnly});
}

std::string ProfileSecrecyNote(const WriteResult& written, bool secret, int languageIndex) {
    if (!secret) {
        return {};
    }
    constexpr MessagePair kModesIgnored{
        "（含密码；此文件系统不保存权限，由挂载决定谁可读取）",
        " (holds passwords; this file system keeps no permissions: the mount decides who may "
        "read it)"};
    constexpr MessagePair kOwnerOnly{"（含密码，仅所有者可读）",
                                     " (holds passwords; only its owner may read it)"};
    // The result's modesIgnored picks the file-system wording over the owner-only one.
    // languageIndex then picks one text of that pair.
    return std::string(
        PickMessage(written.modesIgnored ? kModesIgnored : kOwnerOnly, languageIndex));
}

}  // namespace tov::writes
