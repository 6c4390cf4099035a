#pragma once

#include "cli/CliOptions.h"
#include "cli/PreparedFile.h"
#include "cli/SettingInput.h"
#include "profiles/core/FileKinds.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace tov::cli {

/// What the menu, mms and smtp commands are given.
struct FileCommandOptions {
    const CommonOptions& common;
    const std::string& outDir;
    const SettingSources& settings;
    const std::optional<std::string>& clock;  ///< not given: the local clock
};

/// The one course of the menu, mms and smtp commands for `kind`: the settings file (from a
/// profile, the kind's member), the model (refused where its forms do not write the file),
/// the passwords given as `--set KEY=-`, the settings collected over the destination's with
/// --update, the file built through the form's checks, and its write. `fixed`, when set,
/// gives the file in place of the settings (menu --factory).
int RunFileCommand(const profiles::FileKind& kind, const FileCommandOptions& options,
                   CliEnvironment& env, std::ostream& out, std::ostream& err,
                   const std::function<PreparedFile(const AppState&)>& fixed = {});

}  // namespace tov::cli
