/*
 * Runs the write command. It reads a profile from --settings, resolves the state and the clock,
 * and applies --set over the profile. It then prepares every file the profile holds and writes the
 * files in order to the out folder. Every file is prepared and checked before any is written, so a
 * single refusal stops the whole write. Once writing starts, the first failure leaves each later
 * file unwritten and reported as such. ApplySetters and CheckCardColumns set keys over a profile
 * through SetOverProfile, using the family of the state's model.
 */
#include "cli/WriteCommand.h"

#include "cli/FileOutput.h"
#include "cli/SettingInput.h"
#include "common/Models.h"
#include "common/Text.h"
#include "profiles/core/Csv.h"

#include <sstream>

namespace tov::cli {
namespace {

// Every line of `text` led by `prefix`.
void Prefixed(const std::string& prefix, const std::string& text, std::ostream& err) {
    // The text is split at newlines. An empty text prints nothing, and a final newline adds no
    // empty line.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        err << prefix << line << "\n";
    }
}

}  // namespace

bool ApplySetters(profiles::Profile& profile, const std::vector<std::string>& setters,
                  const AppState& state, const std::string& where, std::ostream& err) {
    // The profile is changed in place, so a refusal leaves the setters before it already applied.
    for (const std::string& setter : setters) {
        const auto equals = setter.find('=');
        if (equals == std::string::npos || equals == 0) {
            err << where
                << state.message({Quoted(setter) + " 不是 KEY=VALUE 的形式",
                                  Quoted(setter) + " is not of the form KEY=VALUE"})
                << "\n";
            return false;
        }
        const std::string key = setter.substr(0, equals);
        // SetOverProfile returns false when the key is a setting of no file in the profile.
        if (!profiles::SetOverProfile(profile, key, setter.substr(equals + 1),
                                      FamilyOf(state.modelIndex))) {
            err << where
                << state.message({Quoted(key) + " 不是配置文件中任何文件的设置",
                                  Quoted(key) + " is a setting of no file the profile holds"})
                << "\n";
            return false;
        }
    }
    return true;
}

bool CheckCardColumns(const profiles::Profile& profile, const std::vector<std::string>& header,
                      const AppState& state, const std::string& where, std::ostream& err) {
    // Column names are checked as a whole first. Column 0 holds no key, so the loop starts at 1.
    if (const std::string refusal = profiles::ColumnNamesRefusal(header); !refusal.empty()) {
        err << where << refusal << "\n";
        return false;
    }
    // A column no file takes would be read over on every row whose cell is empty, and refused
    // only on the first row that fills it, after the cards before it were written.
    profiles::Profile trial = profile;
    for (std::size_t c = 1; c < header.size(); ++c) {
        // Columns are numbered from 1 in the message, so header[1] is told as column 2.
        const std::string key(TrimSpaces(header[c]));
        if (!profiles::SetOverProfile(trial, key, "", FamilyOf(state.modelIndex))) {
            err << where
                << state.message({"第 " + std::to_string(c + 1) + " 列 " + Quoted(key) +
                                      " 不是配置文件中任何文件的设置",
                                  "column " + std::to_string(c + 1) + " " + Quoted(key) +
                                      " is a setting of no file the profile holds"})
                << "\n";
            return false;
        }
    }
    return true;
}

std::optional<std::vector<PreparedFile>>
PrepareProfileFiles(const profiles::Profile& profile, const AppState& state,
                    const std::optional<LocalDateTime>& clock, CliEnvironment& env,
                    std::ostream& err) {
    // A refusal of the profile as a whole stops everything before any file is checked.
    const std::string refusal =
        profiles::ProfileRefusal(profile, state.modelIndex, state.languageIndex);
    if (!refusal.empty()) {
        err << refusal << "\n";
        return std::nullopt;
    }
    // --clock is used if given, otherwise the local time. It is read once, so every file gets the
    // same time.
    const LocalDateTime now = clock.value_or(env.localTime());
    std::vector<PreparedFile> files;
    bool refused = false;
    for (const profiles::FileKind& kind : profiles::FileKinds()) {
        const auto given = profile.files.find(kind.member);
        if (given == profile.files.end()) {
            continue;
        }
        // Each file is checked, so that every refusal is told at once; a clock note is no
        // refusal and is told all the same.
        std::ostringstream why;
        // No setters are passed, since they are already laid over the profile. Messages collect in
        // `why`, then every line is led by the file name.
        const auto texts = CollectSettings(given->second, {}, state, env.codec, why,
                                           kind.secretKeys(), kind.asciiOnlyKeys());
        // PrepareFile runs only when the texts were collected, and its messages join the same
        // buffer.
        auto prepared = texts ? PrepareFile(kind, *texts, state, now, why) : std::nullopt;
        Prefixed(std::string(kind.fileName) + ": ", why.str(), err);
        if (!prepared) {
            refused = true;
            continue;
        }
        files.push_back(std::move(*prepared));
    }
    // Files already prepared are dropped, so nothing is written when any file was refused.
    if (refused) {
        err << state.message({"未写入任何文件", "nothing was written"}) << "\n";
        return std::nullopt;
    }
    return files;
}

int WritePreparedFiles(const std::vector<PreparedFile>& files,
                       const writes::Destination& destination, const AppState& state,
                       const CommonOptions& options, CliEnvironment& env, std::ostream& out,
                       std::ostream& err) {
    int code = kExitOk;
    for (const PreparedFile& file : files) {
        const std::string name(file.fileName);
        // After a failure the later files are only listed as not written; they are not attempted.
        if (code != kExitOk) {
            out << name << ": "
                << state.message(
                       {"未写入（前一个文件失败）", "not written (an earlier file failed)"})
                << "\n";
            continue;
        }
        // With --dry-run the step writes nothing; its return code still decides the status line.
        code = WriteConfigFileStep(destination, file.fileName, file.bytes, file.confirmation, state,
                                   env, options.dryRun, out, err,
                                   FileWriteOptions(options, file.holdsPasswords));
        out << name << ": "
            << (code != kExitOk ? state.message({"未写入", "not written"})
                : options.dryRun ? state.message({"未写入（--dry-run）", "not written (--dry-run)"})
                                 : state.message({"已写入", "written"}))
            << "\n";
    }
    return code;
}

int RunWriteCommand(const ProfileWriteOptions& options, CliEnvironment& env, std::ostream& out,
                    std::ostream& err) {
    // The stored state reads the profile, because the profile's model is known only afterwards and
    // can shape the state.
    auto profile = ReadProfileFile(options.settings, StoredAppState(env), env, err);
    if (!profile) {
        return kExitBadInput;
    }
    const auto state =
        ResolveFileCommandState(options.common, options.outDir, env, err, profile->model);
    if (!state) {
        return kExitBadInput;
    }
    const CheckedOption<LocalDateTime> clock = CheckedOptionalClock(options.clock, *state, err);
    if (!clock.ok) {
        return kExitBadInput;
    }
    // Standard input held the profile: a "-" password cannot come from it too.
    std::vector<std::string> secretNames;
    // Each secret key is listed both bare and led by its member and a dot, so "-" is caught in
    // either form.
    for (const profiles::FileKind& kind : profiles::FileKinds()) {
        for (const std::string_view key : kind.secretKeys()) {
            secretNames.emplace_back(key);
            secretNames.push_back(std::string(kind.member) + "." + std::string(key));
        }
    }
    // The checks run in order: a second claim on standard input, repeated keys, then applying the
    // setters. The first refusal ends the command.
    if (ReadsStandardInputTwice({options.settings, options.setters},
                                {secretNames.begin(), secretNames.end()}, *state, err) ||
        RepeatedSetter(options.setters, *state, err) ||
        !ApplySetters(*profile, options.setters, *state, "--set: ", err)) {
        return kExitBadInput;
    }
    // Every file is prepared before the out folder is resolved, so a refused profile never touches
    // the destination.
    const auto files = PrepareProfileFiles(*profile, *state, clock.value, env, err);
    if (!files) {
        return kExitBadInput;
    }
    const auto destination = ResolveOutFolder(options.outDir, env, err);
    if (!destination) {
        return kExitBadInput;
    }
    // Returns kExitOk, or the code of the first write that failed.
    return WritePreparedFiles(*files, *destination, *state, options.common, env, out, err);
}

}  // namespace tov::cli
