// The keychain's interface over its C table (KeychainCalls.h), wherever the table comes from.

#include "secrets/host/KeychainCalls.h"
#include "secrets/host/SecretStore.h"

namespace tov::secrets {

bool Available() {
    // A null table means no keychain (on Linux, the module could not be opened), and every call
    // then fails instead of reaching it.
    const TovKeychainCalls* calls = detail::KeychainCalls();
    return calls != nullptr && calls->available() != 0;
}

bool Store(std::string_view key, std::string_view value) {
    const TovKeychainCalls* calls = detail::KeychainCalls();
    return calls != nullptr &&
           calls->store(key.data(), key.size(), value.data(), value.size()) != 0;
}

std::optional<std::string> Read(std::string_view key) {
    const TovKeychainCalls* calls = detail::KeychainCalls();
    std::string value;
    // The lambda has no captures, so it converts to the C function pointer; it copies the bytes
    // into the string passed as `into`, since they are valid only during the call.
    const TovKeychainTake take = [](void* into, const char* bytes, std::size_t size) {
        static_cast<std::string*>(into)->assign(bytes, size);
    };
    if (calls == nullptr || calls->read(key.data(), key.size(), take, &value) == 0) {
        return std::nullopt;
    }
    return value;
}

// The keychain side counts an entry that is already missing as forgotten.
bool Forget(std::string_view key) {
    const TovKeychainCalls* calls = detail::KeychainCalls();
    return calls != nullptr && calls->forget(key.data(), key.size()) != 0;
}

}  // namespace tov::secrets
