#pragma once

#include "common/AppState.h"
#include "common/BuiltFile.h"
#include "common/FieldTable.h"
#include "common/FileReport.h"
#include "common/FileTextCodec.h"
#include "common/LocalDateTime.h"
#include "common/Models.h"
#include "common/SettingTexts.h"
#include "profiles/core/FileSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tov::profiles {

// The three files the tool writes, each described once: what the command line, profiles,
// inspect, the card's contents, restore and the forms know of a file they look up here.

/// A file kind and every piece of it. The table gives each one by name and a kind lacking one
/// does not compile.
struct FileKind {
    std::string_view fileName;  ///< "menu.dat": on the card, in messages
    std::string_view member;    ///< "menu": the profile's member and the command that writes it
    /// Why the model's forms do not write the file (in the language), empty when they do.
    std::string (*refusesModel)(const ModelInfo& model, int languageIndex);
    /// Inspect's reading: every byte with its meaning, for the model or for every model.
    FileReport (*decode)(std::span<const std::uint8_t> bytes, std::optional<int> model,
                         bool showSecrets);
    /// Setting texts (in the file's code page) to the file the state's model writes through
    /// the form's checks; `now` is the clock reading for a file that holds the camera's clock.
    BuiltFile (*fromTexts)(const SettingTexts& texts, const AppState& state,
                           const LocalDateTime& now);
    /// A sound file that `decode` found without values no form writes (`report`) to the texts
    /// that write it again, or why they cannot.
    FileSettings (*toTexts)(std::span<const std::uint8_t> bytes, const FileReport& report,
                            const ReadingOptions& options, const FileTextCodec& codec);
    /// The keys of passwords: masked, never repeated, kept out of profiles unless asked.
    std::vector<std::string_view> (*secretKeys)();
    /// The keys whose texts reach a network and so are ASCII only.
    std::vector<std::string_view> (*asciiOnlyKeys)();
    /// The records passwords are in, hidden when the file is read as another kind.
    std::vector<std::size_t> (*secretRecords)();
    /// Whether the family's form of the file takes `key` as a setting.
    bool (*takesKey)(std::string_view key, Family family);
};

/// The kinds in the order the tool lists them: menu.dat, setup.dat, smtp.dat.
std::span<const FileKind> FileKinds();
/// The kind a profile member names ("menu"), or null.
const FileKind* FileKindByMember(std::string_view member);
/// The kind a file name names (any case: FAT keeps the case it was given), or null.
const FileKind* FileKindByName(std::string_view fileName);
/// "menu.dat, setup.dat, smtp.dat": for help and messages.
std::string FileKindNames();

/// Whether the model's forms write the kind's file.
inline bool WrittenBy(const FileKind& kind, const ModelInfo& model) {
    return kind.refusesModel(model, kEnglish).empty();
}
/// Whether the file holds passwords: a new one is created owner-only.
inline bool HoldsPasswords(const FileKind& kind) {
    return !kind.secretKeys().empty();
}

}  // namespace tov::profiles
