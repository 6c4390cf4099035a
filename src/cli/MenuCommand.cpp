/*
 * Builds the key help for the menu file and runs the menu file command through the shared
 * file-command path, with the menu file kind looked up by its name. When options.factory is set, a
 * factory callback goes along that builds the file from the factory menu record rather than from
 * settings.
 */
#include "cli/MenuCommand.h"

#include "camera/core/CameraFields.h"
#include "camera/core/CameraMessages.h"
#include "camera/core/MenuFile.h"
#include "cli/FileCommand.h"
#include "cli/KeysHelp.h"
#include "common/Models.h"

namespace tov::cli {

std::string MenuKeysHelp() {
    // The model filter accepts every model, and no extra note is added.
    return KeysHelp(
        CameraFieldTable(), [](const ModelInfo&) { return true; }, "");
}

int RunMenuCommand(const MenuOptions& options, CliEnvironment& env, std::ostream& out,
                   std::ostream& err) {
    // Left empty unless --factory is given; an empty std::function is passed to RunFileCommand as
    // it is.
    std::function<PreparedFile(const AppState&)> factory;
    if (options.factory) {
        factory = [](const AppState& state) {
            const MenuRecord record = FactoryMenuRecord();
            // The factory file holds the factory record's bytes and no passwords, and its
            // confirmation is built for the model and language of the state given at call time.
            return PreparedFile{
                kMenuFileName,
                {record.begin(), record.end()},
                false,
                MenuConfirmation(ModelFor(state.modelIndex), true, state.languageIndex)};
        };
    }
    // The lookup result is dereferenced unchecked, so kMenuFileName must name a known file kind.
    return RunFileCommand(*profiles::FileKindByName(kMenuFileName),
                          {options.common, options.outDir, options.settings, options.clock}, env,
                          out, err, factory);
}

}  // namespace tov::cli
