/*
 * Builds one configuration file of a given kind and writes it, returning the bad-input exit at the
 * first check that fails. RunFileCommand reads the settings file, resolves the model and language
 * state, lets the kind refuse the model and checks the optional clock. It then either takes the
 * file from `fixed` or gathers passwords, starting settings and collected texts, which PrepareFile
 * turns into bytes. Every successful path ends at WriteConfigFileStep, whose exit code is returned
 * as it stands.
 */
#include "cli/FileCommand.h"

#include "cli/FileOutput.h"
#include "cli/SecretInput.h"
#include "common/Models.h"

namespace tov::cli {

std::optional<PreparedFile> PrepareFile(const profiles::FileKind& kind, const SettingTexts& texts,
                                        const AppState& state, const LocalDateTime& now,
                                        std::ostream& err) {
    // The kind's builder returns notes, an optional refusal, the bytes and a confirmation; the
    // notes go to `err` first, so they are shown even when the file is then refused.
    BuiltFile built = kind.fromTexts(texts, state, now);
    for (const std::string& note : built.notes) {
        err << note << "\n";
    }
    if (built.refusal) {
        err << *built.refusal << "\n";
        return std::nullopt;
    }
    // Whether the kind holds passwords travels with the bytes, because the write step builds its
    // FileWriteOptions from it.
    return PreparedFile{kind.fileName, std::move(built.bytes), profiles::HoldsPasswords(kind),
                        std::move(built.confirmation)};
}

int RunFileCommand(const profiles::FileKind& kind, const FileCommandOptions& options,
                   CliEnvironment& env, std::ostream& out, std::ostream& err,
                   const std::function<PreparedFile(const AppState&)>& fixed) {
    const auto file =
        ReadSettingsFile(options.settings.settingsFile, kind, StoredAppState(env), env, err);
    if (!file) {
        return kExitBadInput;
    }
    const auto state =
        ResolveFileCommandState(options.common, options.outDir, env, err, file->model);
    if (!state) {
        return kExitBadInput;
    }
    // An empty reason means the kind accepts this model and language; any other text is printed
    // after "--model: ".
    if (const std::string why =
            kind.refusesModel(ModelFor(state->modelIndex), state->languageIndex);
        !why.empty()) {
        err << "--model: " << why << "\n";
        return kExitBadInput;
    }
    const CheckedOption<LocalDateTime> clock = CheckedOptionalClock(options.clock, *state, err);
    if (!clock.ok) {
        return kExitBadInput;
    }

    std::optional<PreparedFile> prepared;
    // With `fixed`, the settings' setters, --update and the clock are never consulted; only the
    // resolved state reaches it.
    if (fixed) {
        prepared = fixed(*state);
    } else {
        const std::vector<std::string_view> secretKeys = kind.secretKeys();
        // Before a password is asked for: a key set twice is refused whatever it holds.
        if (ReadsStandardInputTwice(options.settings, secretKeys, *state, err) ||
            RepeatedSetter(options.settings.setters, *state, err)) {
            return kExitBadInput;
        }
        // Passwords are read only once both repeat checks have passed.
        const auto sources = ReadSecretSetters(options.settings, secretKeys, *state, env, err);
        if (!sources) {
            return kExitBadInput;
        }
        // With --update this also resolves `--out` and reads the file already there, so a missing
        // or mismatched destination stops the command here.
        const auto start = StartingSettings(options.settings.update, file->texts, kind,
                                            options.outDir, *state, env, err);
        if (!start) {
            return kExitBadInput;
        }
        const auto texts = CollectSettings(*start, sources->setters, *state, env.codec, err,
                                           secretKeys, kind.asciiOnlyKeys());
        if (!texts) {
            return kExitBadInput;
        }
        // A --clock value is used when one was given, otherwise the environment's local time.
        prepared = PrepareFile(kind, *texts, *state, clock.value.value_or(env.localTime()), err);
        if (!prepared) {
            return kExitBadInput;
        }
    }
    return WriteConfigFileStep(options.outDir, prepared->fileName, prepared->bytes,
                               prepared->confirmation, *state, env, options.common.dryRun, out, err,
                               FileWriteOptions(options.common, prepared->holdsPasswords));
}

}  // namespace tov::cli
