#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tov {

/// What the form's card row and profile buttons may do to the form they stand in: its
/// destination folder, showing what it holds, and loading a file's bytes into it.
class FormSurface {
public:
    /// The folder the next file goes to, as the form holds it.
    virtual std::string& destination() = 0;
    /// Shows the held values (the folder among them) in the fields.
    virtual void showHeld() = 0;
    /// Fills the form from a file's bytes as loading it from the card does.
    virtual void loadBytes(std::span<const std::uint8_t> bytes) = 0;
    /// Empties the text fields of `keys` (passwords for the user to type).
    virtual void emptyFields(const std::vector<std::string_view>& keys) = 0;
    /// The names (as screen readers say them) of the fields of `keys` that take typing and are
    /// empty, joined by ", "; empty when none is.
    virtual std::string openEmptyFields(const std::vector<std::string_view>& keys) const = 0;

protected:
    FormSurface() = default;
    FormSurface(const FormSurface&) = default;
    FormSurface& operator=(const FormSurface&) = default;
    ~FormSurface() = default;
};

}  // namespace tov
