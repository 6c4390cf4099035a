#pragma once

#include "cli/CliOptions.h"
#include "common/AppState.h"
#include "common/LocalDateTime.h"
#include "common/SettingTexts.h"
#include "profiles/core/FileKinds.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tov::cli {

/// A file checked and built, ready for the safe output.
struct PreparedFile {
    std::string_view fileName;
    std::vector<std::uint8_t> bytes;
    bool holdsPasswords = false;  ///< created owner-only
    std::optional<std::string> confirmation;
};

/// The kind's file from setting texts already in the file's code page, checked as the form
/// checks them, at the clock reading `now`; a refusal goes to `err` and there is no value, a
/// note (the clock held to the camera's years) goes there too.
std::optional<PreparedFile> PrepareFile(const profiles::FileKind& kind, const SettingTexts& texts,
                                        const AppState& state, const LocalDateTime& now,
                                        std::ostream& err);

}  // namespace tov::cli
