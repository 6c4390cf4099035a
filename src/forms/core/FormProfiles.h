#pragma once

#include "common/AppState.h"
#include "common/SettingTexts.h"
#include "forms/Platform.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tov::forms {

/// A form's profiles: Save profile writes the settings Generate would write as a profile of the
/// form's model; Open profile turns one into the bytes the form loads, through the command
/// line's checks; and the settings last written for the model and form are kept after each
/// write (passwords in the keychain only) and offered when the form opens.
class FormProfiles {
public:
    /// The bytes setting texts (in the file's code page) give through the command line's
    /// checks, or why not.
    using FromTexts = std::function<std::optional<std::vector<std::uint8_t>>(const SettingTexts&,
                                                                             std::string& refusal)>;

    FormProfiles(const AppState& state, Platform& platform, std::string_view member,
                 FromTexts fromTexts);

    std::string_view member() const { return m_member; }

    /// Asks where to save and saves `bytes` (what Generate would write) as a profile there;
    /// the message to show, none when cancelled.
    std::optional<std::string> save(std::span<const std::uint8_t> bytes);

    /// The bytes a profile's text gives for this form, with `passwords` over its settings, or
    /// why not (`refusal`).
    struct Opened {
        std::optional<std::vector<std::uint8_t>> bytes;
        std::string refusal;
    };
    Opened open(const std::string& text, const std::string& name,
                const SettingTexts& passwords = {}) const;
    /// Asks for a profile and opens it; the refusal or the line saying it was loaded goes in
    /// `message`; none when cancelled.
    std::optional<Opened> askAndOpen(const std::string& folder, std::string& message) const;

    /// Keeps the settings of the bytes just written as the last written ones.
    void keepLastWritten(std::span<const std::uint8_t> bytes);
    /// The text of the last written settings, if there are any to offer.
    std::optional<std::string> lastWritten() const;
    /// Whether the offer of the last written settings must say passwords are not kept.
    bool passwordsNotKept() const;
    /// The last written settings with the passwords the keychain gives: the bytes to load, and
    /// the keys of the password fields to be left empty for the user (those the keychain did not
    /// give and the settings leave open); or the refusal.
    struct LastWritten {
        Opened opened;
        std::vector<std::string_view> emptied;
        std::vector<std::string_view> notKept;  ///< the passwords no keychain gave
    };
    /// Says which password fields (by their names) stay empty as no password was kept for them.
    std::string notFilledMessage(const std::string& names) const;
    LastWritten useLastWritten(const std::string& text) const;

private:
    std::filesystem::path lastSettingsPath() const;
    /// The keychain's key of a password of the last written settings.
    std::string lastSecretKey(std::string_view key) const;

    const AppState& m_state;
    Platform& m_platform;
    std::string m_member;
    FromTexts m_fromTexts;
};

}  // namespace tov::forms
