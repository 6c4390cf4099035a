// The eject on macOS (written, never compiled nor run here): diskutil unmounts every volume of
// the disk and ejects it.

#include "cards/host/CardEjectPlatform.h"

namespace tov::detail {

Ejected EjectPlatform(const cards::Card& card) {
    std::string output;
    if (RunProgram("diskutil", {"eject", QString::fromStdString(card.mountPoint)}, output)) {
        return Removable();
    }
    if (output.find("in use") != std::string::npos) {
        return Busy(output);
    }
    return Failed(output);
}

}  // namespace tov::detail
