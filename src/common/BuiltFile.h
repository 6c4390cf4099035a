#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tov {

/// A configuration file built from setting texts (in the file's code page) through the form's
/// checks, or why none was: what every file kind's builder gives, whichever front end asks.
struct BuiltFile {
    std::vector<std::uint8_t> bytes;
    /// The first check that failed, led by its key, in the state's language; no bytes then.
    std::optional<std::string> refusal;
    /// What the file holds otherwise than it was given (the clock held to the camera's
    /// years), one line each: no refusal, told all the same.
    std::vector<std::string> notes;
    /// What a written file is confirmed with, for a model that confirms.
    std::optional<std::string> confirmation;
};

}  // namespace tov
