/*
 * Keeps one constant table with a row per file kind. Each row joins the kind's file name and
 * profile member to its functions for refusing a model, decoding, building from texts, reading
 * back to texts, and listing its secret, ASCII-only and password-record fields. The field-table
 * helpers are templates over a table function, so each row holds a plain function pointer.
 * Compile-time checks require every row to fill every piece and to use a name and member no other
 * row uses. Lookups scan the rows in order: by member exactly, by file name ignoring case.
 */
#include "profiles/core/FileKinds.h"

#include "camera/core/CameraFields.h"
#include "camera/core/MenuFile.h"
#include "common/Text.h"
#include "mms/core/MmsFields.h"
#include "mms/core/MmsFile.h"
#include "smtp/core/SmtpFields.h"
#include "smtp/core/SmtpFile.h"
#include "smtp/core/SmtpMessages.h"

#include <algorithm>
#include <array>

namespace tov::profiles {
namespace {

// The pieces every kind takes from its field table, `Table` being its table's function.
template <auto Table>
std::vector<std::string_view> SecretKeysOfTable() {
    // Collects in table order the key of each field marked secret; a table with no such field
    // gives an empty list, which HoldsPasswords reads as a file without passwords.
    std::vector<std::string_view> keys;
    for (const auto& field : Table()) {
        if (field.secret) {
            keys.push_back(field.key);
        }
    }
    return keys;
}

// Same walk as the secret keys, keeping the fields flagged ASCII only.
template <auto Table>
std::vector<std::string_view> AsciiOnlyKeysOfTable() {
    std::vector<std::string_view> keys;
    for (const auto& field : Table()) {
        if (field.asciiOnly) {
            keys.push_back(field.key);
        }
    }
    return keys;
}

template <auto Table>
std::vector<std::size_t> SecretRecordsOfTable() {
    std::vector<std::size_t> records;
    for (const auto& field : Table()) {
        if (field.secret) {
            // The record comes from the field's place for Family::First only, whatever place the
            // field has for another family.
            records.push_back(static_cast<std::size_t>(field.place[Family::First].record));
        }
    }
    return records;
}

template <auto Table>
bool TableTakesKey(std::string_view key, Family family) {
    // A key must both name a field of the table and be a setting key for the family; an unknown
    // key gives false, not an error.
    const auto* field = FindField(Table(), key);
    return field != nullptr && IsSettingKey(*field, family);
}

// An empty refusal means every model's forms write this file.
std::string EveryModel(const ModelInfo&, int) {
    return {};
}

std::string EmailModels(const ModelInfo& model, int languageIndex) {
    // Refuses only models whose info lacks the email form, with the message in the requested
    // language.
    return model.hasEmailForm ? std::string() : NoEmailFormMessage(model, languageIndex);
}

// Row order is the order FileKinds and FileKindNames give. Lambdas adapt the shared signatures:
// the menu row drops decode's third flag, and the mms and smtp rows ignore the clock reading,
// which only the menu builder takes.
constexpr std::array<FileKind, 3> kKinds{{
    {.fileName = kMenuFileName,
     .member = "menu",
     .refusesModel = EveryModel,
     .decode = [](std::span<const std::uint8_t> bytes, std::optional<int> model,
                  bool) { return DecodeMenuFile(bytes, model); },
     .fromTexts = MenuFileFromTexts,
     .toTexts = MenuFileTexts,
     .secretKeys = SecretKeysOfTable<CameraFieldTable>,
     .asciiOnlyKeys = AsciiOnlyKeysOfTable<CameraFieldTable>,
     .secretRecords = SecretRecordsOfTable<CameraFieldTable>,
     .takesKey = TableTakesKey<CameraFieldTable>},
    {.fileName = kMmsFileName,
     .member = "mms",
     .refusesModel = EveryModel,
     .decode = DecodeMmsFile,
     .fromTexts = [](const SettingTexts& texts, const AppState& state,
                     const LocalDateTime&) { return MmsFileFromTexts(texts, state); },
     .toTexts = MmsFileTexts,
     .secretKeys = SecretKeysOfTable<MmsFieldTable>,
     .asciiOnlyKeys = AsciiOnlyKeysOfTable<MmsFieldTable>,
     .secretRecords = SecretRecordsOfTable<MmsFieldTable>,
     .takesKey = TableTakesKey<MmsFieldTable>},
    {.fileName = kSmtpFileName,
     .member = "smtp",
     .refusesModel = EmailModels,
     .decode = DecodeSmtpFile,
     .fromTexts = [](const SettingTexts& texts, const AppState& state,
                     const LocalDateTime&) { return SmtpFileFromTexts(texts, state); },
     .toTexts = SmtpFileTexts,
     .secretKeys = SecretKeysOfTable<SmtpFieldTable>,
     .asciiOnlyKeys = AsciiOnlyKeysOfTable<SmtpFieldTable>,
     .secretRecords = SecretRecordsOfTable<SmtpFieldTable>,
     .takesKey = TableTakesKey<SmtpFieldTable>},
}};

// A piece left out of a row is null or empty: such a table does not compile.
constexpr bool Complete(const FileKind& kind) {
    // Used only by the static_assert below, so a missing pointer or empty name stops the build
    // instead of failing at a lookup.
    return !kind.fileName.empty() && !kind.member.empty() && kind.refusesModel != nullptr &&
           kind.decode != nullptr && kind.fromTexts != nullptr && kind.toTexts != nullptr &&
           kind.secretKeys != nullptr && kind.asciiOnlyKeys != nullptr &&
           kind.secretRecords != nullptr && kind.takesKey != nullptr;
}
// The sanitizers' null checks make comparing a function's address no constant expression:
// the plain build checks the table.
#ifndef __SANITIZE_ADDRESS__
static_assert(std::all_of(kKinds.begin(), kKinds.end(), Complete),
              "every file kind gives every piece");
#endif

// A name or member given twice would make a lookup find the first only.
constexpr bool Distinct() {
    // Each unordered pair is compared once; with three rows that is three comparisons.
    for (std::size_t a = 0; a < kKinds.size(); ++a) {
        for (std::size_t b = a + 1; b < kKinds.size(); ++b) {
            if (kKinds[a].fileName == kKinds[b].fileName || kKinds[a].member == kKinds[b].member) {
                return false;
            }
        }
    }
    return true;
}
static_assert(Distinct(), "every file kind has a name and a member of its own");

}  // namespace

std::span<const FileKind> FileKinds() {
    return kKinds;
}

const FileKind* FileKindByMember(std::string_view member) {
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                     [&](const FileKind& kind) { return kind.member == member; });
    // The pointer is into the static table and stays valid for the whole run; members match
    // exactly, case included.
    return found != kKinds.end() ? found : nullptr;
}

const FileKind* FileKindByName(std::string_view fileName) {
    const auto* found = std::find_if(kKinds.begin(), kKinds.end(), [&](const FileKind& kind) {
        // Unlike the member lookup, file names match ignoring case.
        return SameIgnoringCase(kind.fileName, fileName);
    });
    return found != kKinds.end() ? found : nullptr;
}

std::string FileKindNames() {
    std::string names;
    for (const FileKind& kind : kKinds) {
        // A separator goes before every name but the first: names A, B, C give "A, B, C".
        if (!names.empty()) {
            names += ", ";
        }
        names += kind.fileName;
    }
    return names;
}

}  // namespace tov::profiles
