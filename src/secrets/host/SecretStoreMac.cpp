// The keychain on macOS (written, never compiled nor run here): QtKeychain on the system's
// keychain, linked into the programs, as it brings no D-Bus there.

#include "secrets/host/KeychainCalls.h"

namespace tov::secrets::detail {

const TovKeychainCalls* KeychainCalls() {
    return tov_keychain_calls();
}

}  // namespace tov::secrets::detail
