/*
 * Builds the key help for the SMTP file, limited to models with an email form, and runs the SMTP
 * file command through the shared file-command path, with no clock given.
 */
#include "cli/SmtpCommand.h"

#include "cli/FileCommand.h"
#include "cli/KeysHelp.h"
#include "common/Models.h"
#include "smtp/core/SmtpFields.h"
#include "smtp/core/SmtpFile.h"

namespace tov::cli {

std::string SmtpKeysHelp() {
    // Only models whose hasEmailForm is set pass the filter.
    return KeysHelp(
               SmtpFieldTable(), [](const ModelInfo& model) { return model.hasEmailForm; },
               "country and operator in Auto mode, apn, account and gprsPassword in Manual "
               "mode") +
           SecretKeysHelp(SecretKeys(SmtpFieldTable()));
}

int RunSmtpCommand(const SmtpOptions& options, CliEnvironment& env, std::ostream& out,
                   std::ostream& err) {
    // The kind lookup is dereferenced unchecked, so kSmtpFileName must name a known file kind.
    return RunFileCommand(*profiles::FileKindByName(kSmtpFileName),
                          {options.common, options.outDir, options.settings, std::nullopt}, env,
                          out, err);
}

}  // namespace tov::cli
