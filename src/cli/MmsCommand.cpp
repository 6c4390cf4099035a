/*
 * Builds the key help for the MMS file and runs the MMS file command through the shared
 * file-command path, with no clock given.
 */
#include "cli/MmsCommand.h"

#include "cli/FileCommand.h"
#include "cli/KeysHelp.h"
#include "common/Models.h"
#include "mms/core/MmsFields.h"
#include "mms/core/MmsFile.h"

namespace tov::cli {

std::string MmsKeysHelp() {
    // A copy of the access keys gets "bearer CSD" appended, and the copy is listed as
    // Manual-mode-only keys.
    std::vector<std::string_view> access(kMmsAccessKeys.begin(), kMmsAccessKeys.end());
    access.push_back("bearer CSD");
    return KeysHelp(
               MmsFieldTable(), [](const ModelInfo&) { return true; },
               "country and operator: Auto mode only, see `tovbrenn-cli operators mms`; " +
                   JoinedNames(access) + ": Manual mode only") +
           SecretKeysHelp(SecretKeys(MmsFieldTable()));
}

int RunMmsCommand(const MmsOptions& options, CliEnvironment& env, std::ostream& out,
                  std::ostream& err) {
    // Unlike the menu command, no clock is passed (std::nullopt).
    return RunFileCommand(*profiles::FileKindByName(kMmsFileName),
                          {options.common, options.outDir, options.settings, std::nullopt}, env,
                          out, err);
}

}  // namespace tov::cli
