// The eject on Linux: through UDisks2 where it runs and knows the card's device (its module,
// opened on the first eject), else umount, or fusermount for a FUSE mount of another user.

#include "cards/core/CardMessages.h"
#include "cards/core/MountTable.h"
#include "cards/host/CardEjectPlatform.h"
#include "cards/host/UdisksModule.h"

#include "common/ProgramModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tov::detail {
namespace {

// The module's entry point; none where the module cannot be opened (then umount does it).
TovUdisksEjectCall UdisksCall() {
    static const TovUdisksEjectCall call = []() -> TovUdisksEjectCall {
        // Never closed: Qt D-Bus keeps threads and static objects for the process's life.
        void* module = OpenProgramModule(kUdisksModule);
        return module == nullptr
                   ? nullptr
                   : reinterpret_cast<TovUdisksEjectCall>(::dlsym(module, kUdisksEjectSymbol));
    }();
    return call;
}

bool StillMounted(const std::string& mountPoint) {
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    for (const cards::MountEntry& mount : cards::ParseMountInfo(text.str())) {
        if (mount.mountPoint == mountPoint) {
            return true;
        }
    }
    return false;
}

Ejected UnmountEject(const cards::Card& card) {
    const QString where = QString::fromStdString(card.mountPoint);
    std::string output;
    bool done = RunProgram("umount", {where}, output);
    if (!done && output.find("busy") == std::string::npos) {
        std::string fuseOutput;
        done = RunProgram("fusermount3", {"-u", where}, fuseOutput) ||
               RunProgram("fusermount", {"-u", where}, fuseOutput);
    }
    if (done && !StillMounted(card.mountPoint)) {
        ::sync();
        return Removable();
    }
    if (output.find("busy") != std::string::npos) {
        return Busy(output);
    }
    return Failed(output.empty() ? "it is still mounted" : output);
}

}  // namespace

Ejected EjectPlatform(const cards::Card& card) {
    const TovUdisksEjectCall call = UdisksCall();
    TovUdisksEjected ejected{kTovUdisksNotManaged, {}};
    if (call != nullptr) {
        call(card.device.c_str(), &ejected);
    }
    switch (ejected.outcome) {
    case kTovUdisksRemovable:
        return Removable();
    case kTovUdisksReaderOff:
        return Removable(cards::text::kReaderOff);
    case kTovUdisksReaderStillOn:
        return Removable(cards::text::kReaderStillOn);
    case kTovUdisksBusy:
        return Busy(ejected.detail);
    case kTovUdisksFailed:
        return Failed(ejected.detail);
    default:
        return UnmountEject(card);
    }
}

}  // namespace tov::detail
