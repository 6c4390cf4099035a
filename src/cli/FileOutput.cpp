/*
 * Turns an `--out` value into a destination, writes a file there through writes::RunWrite, and
 * reports the outcome on `out` and `err` with an exit code. ResolveOutFolder maps the word "card"
 * to the only usable card, and WriteContextFor gathers the backups folder, clock, user, language,
 * card lister and a change describer. WriteConfigFileStep runs the write and prints either the
 * failure or the confirmation, changes, backup and path. For --update, StartingSettings reads the
 * destination's current file beneath the settings file's values, and UserFilePath anchors bare
 * names in the current folder.
 */
#include "cli/FileOutput.h"

#include "cards/core/ChangedSettings.h"
#include "cards/core/WrittenRegister.h"
#include "cli/CliOptions.h"
#include "common/ConfigFile.h"
#include "common/FieldMessages.h"
#include "common/FilePath.h"
#include "common/InputFile.h"
#include "common/Models.h"
#include "common/Text.h"
#include "profiles/core/FileSettings.h"

#include <cstdlib>

namespace tov::cli {
std::optional<writes::Destination> ResolveOutFolder(const std::string& outDir, CliEnvironment& env,
                                                    std::ostream& err) {
    if (outDir != kOutCard) {
        return writes::Destination{outDir, std::nullopt};
    }
    // Without a card lister the list is empty, so OnlyUsableCard finds no card and its problem
    // text is printed.
    const std::vector<cards::Card> found =
        env.listCards ? env.listCards() : std::vector<cards::Card>{};
    const cards::CardChoice choice = cards::OnlyUsableCard(found);
    if (choice.card == nullptr) {
        err << "--out card: " << Printable(choice.problem) << "\n";
        return std::nullopt;
    }
    // The chosen card stays in the destination so the write can check it against the cards listed
    // then.
    return writes::Destination{choice.card->mountPoint, *choice.card};
}

writes::WriteContext WriteContextFor(const AppState& state, CliEnvironment& env,
                                     std::string_view fileName) {
    writes::WriteContext context;
    context.backupsFolder = env.backupsFolder;
    context.now = env.localTime();
    const char* user = std::getenv("USER");
    // An unset USER leaves the user empty.
    context.user = user != nullptr ? user : "";
    context.languageIndex = state.languageIndex;
    context.listCards = env.listCards;
    // The change describer is set only for a file name that a known kind matches; other names
    // leave `changes` at its default.
    if (const profiles::FileKind* kind = profiles::FileKindByName(fileName)) {
        const std::optional<int> model = state.modelIndex;
        const int language = state.languageIndex;
        // The model and language are captured by value, so the callback holds no reference to
        // `state`.
        context.changes = [decode = kind->decode, model,
                           language](std::span<const std::uint8_t> before,
                                     std::span<const std::uint8_t> after) {
            // Both versions are decoded with the flag that inspect passes as showSecrets, set here
            // to true.
            return cards::ChangesBetween(decode(before, model, true), decode(after, model, true),
                                         language);
        };
    }
    return context;
}

int WriteConfigFileStep(const writes::Destination& destination, std::string_view fileName,
                        std::span<const std::uint8_t> bytes,
                        const std::optional<std::string>& confirmation, const AppState& state,
                        CliEnvironment& env, bool dryRun, std::ostream& out, std::ostream& err,
                        WriteOptions options) {
    // The read-only permission is passed as its own field next to the whole options.
    const writes::WriteRequest request{
        destination, fileName, bytes, options, dryRun, options.replaceReadOnly, state.modelIndex};
    const writes::WriteOutcome done =
        writes::RunWrite(request, WriteContextFor(state, env, fileName));
    // A dry run that would succeed prints the path and the predicted outcome and returns 0; one
    // that would fail falls through to the failure report below.
    if (dryRun && done.failure == writes::WriteFailure::None) {
        out << Printable(done.path) << ": " << done.dryRun << "\nnothing was written (--dry-run)\n";
        return kExitOk;
    }
    if (!done.ok) {
        // A failed backup is reported on its own, because the write is not attempted without it.
        if (done.failure == writes::WriteFailure::Backup) {
            err << "Could not keep a backup of " << Printable(done.path) << " in "
                << Printable(PathText(env.backupsFolder)) << ": " << done.problem
                << "; nothing was written\n";
            return kExitWriteFailed;
        }
        err << WriteFailureMessage(done.path, done.result, state.languageIndex) << "\n";
        if (!done.card.empty()) {
            err << state.message({"存储卡：", "Memory card: "}) << Printable(done.card) << "\n";
        }
        if (done.result.readOnly) {
            err << state.message({"用 --force 可替换只读文件", "--force replaces a read-only file"})
                << "\n";
        }
        if (dryRun) {
            err << "nothing was written (--dry-run)\n";
        }
        // A link, device or pipe standing at the target is the user's input to change, hence exit
        // 2; every other failure is exit 1.
        return done.failure == writes::WriteFailure::NotRegular ? kExitBadInput : kExitWriteFailed;
    }
    // Success prints in a fixed order: confirmation, then changes only when a file was replaced,
    // then the backup id, and the path last.
    if (confirmation) {
        out << *confirmation << "\n";
    }
    if (done.replaced) {
        out << done.changes << "\n";
    }
    if (done.backup) {
        out << "the previous file is kept as backup " << Printable(done.backup->id) << "\n";
    }
    out << Printable(done.path) << "\n";
    return kExitOk;
}

int WriteConfigFileStep(const std::string& outDir, std::string_view fileName,
                        std::span<const std::uint8_t> bytes,
                        const std::optional<std::string>& confirmation, const AppState& state,
                        CliEnvironment& env, bool dryRun, std::ostream& out, std::ostream& err,
                        WriteOptions options) {
    // A folder or card that cannot be resolved ends with the bad-input exit before anything is
    // written.
    const std::optional<writes::Destination> destination = ResolveOutFolder(outDir, env, err);
    if (!destination) {
        return kExitBadInput;
    }
    return WriteConfigFileStep(*destination, fileName, bytes, confirmation, state, env, dryRun, out,
                               err, options);
}

std::optional<SettingTexts> StartingSettings(bool update, const SettingTexts& fromFile,
                                             const profiles::FileKind& kind,
                                             const std::string& outDir, const AppState& state,
                                             CliEnvironment& env, std::ostream& err) {
    const std::string_view fileName = kind.fileName;
    // Without --update the destination is never resolved, and the settings file's texts are
    // returned as they are.
    if (!update) {
        return fromFile;
    }
    const std::optional<writes::Destination> destination = ResolveOutFolder(outDir, env, err);
    if (!destination) {
        return std::nullopt;
    }
    const std::string path = PathText(ConfigFilePath(destination->folder, fileName));
    // Reading stops at 64 KiB; a file that is truncated at that limit or cannot be read is
    // refused.
    const InputFile input = ReadInputFile(path, 64 * 1024, false);
    if (!input.error.empty() || input.truncated) {
        err << "--update: " << Printable(path) << ": "
            << (input.truncated ? std::string("larger than a configuration file")
                                : Printable(input.error))
            << "; there is no file of the tool's to start from\n";
        return std::nullopt;
    }
    // The file does not say its family; the tool noted which model it wrote it for.
    const std::optional<int> writtenFor =
        cards::WrittenRegister(env.backupsFolder)
            .ModelOf(writes::BackupCardOf(*destination), fileName, input.bytes);
    if (writtenFor && FamilyOf(*writtenFor) != FamilyOf(state.modelIndex)) {
        err << "--update: " << Printable(path) << " was written for a "
            << ModelDisplayName(*writtenFor) << ", whose settings a "
            << ModelDisplayName(state.modelIndex) << " reads differently; give --model "
            << ShortModelName(ModelFor(*writtenFor)) << "\n";
        return std::nullopt;
    }
    // Passwords are read as well, so the ones already in the file carry over to the new file.
    const profiles::FileSettings held = profiles::SettingsOfFile(
        kind.member, input.bytes, {.modelIndex = state.modelIndex, .withSecrets = true}, env.codec);
    if (!held.refusal.empty()) {
        err << "--update: " << Printable(path) << ": " << Printable(held.refusal) << "\n";
        return std::nullopt;
    }
    // The settings file's values win: if the file holds A=1 and B=2 and the settings file gives
    // B=3, the result is A=1, B=3.
    SettingTexts texts = held.texts;
    for (const auto& [key, value] : fromFile) {
        texts[key] = value;
    }
    return texts;
}

std::filesystem::path UserFilePath(const std::string& given) {
    std::filesystem::path path = std::filesystem::u8path(given);
    // "log.txt" becomes "./log.txt", while "dir/log.txt" is left unchanged.
    if (path.parent_path().empty()) {
        path = std::filesystem::path(".") / path;
    }
    return path;
}

}  // namespace tov::cli
