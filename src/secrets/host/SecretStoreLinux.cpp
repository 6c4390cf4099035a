// The keychain on Linux: the QtKeychain module, opened on the first use of a password.

#include "secrets/host/KeychainCalls.h"

#include "common/ProgramModule.h"

#include <dlfcn.h>

namespace tov::secrets::detail {

const TovKeychainCalls* KeychainCalls() {
    static const TovKeychainCalls* const calls = []() -> const TovKeychainCalls* {
        // Never closed: QtKeychain and Qt D-Bus keep threads and objects for the process's
        // life.
        void* module = OpenProgramModule(kKeychainModule);
        const auto entry =
            module == nullptr ? nullptr
                              : reinterpret_cast<TovKeychainEntry>(::dlsym(module, kKeychainEntry));
        return entry == nullptr ? nullptr : entry();
    }();
    return calls;
}

}  // namespace tov::secrets::detail
