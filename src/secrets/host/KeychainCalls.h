#pragma once

// The keychain through QtKeychain (SecretStoreKeychain.cpp) behind a C table: on Linux it is
// the module libtovbrenn-keychain.so, opened on the first use of a password (QtKeychain brings
// Qt D-Bus and its libraries, which a start without passwords never needs); on macOS it is
// linked into the programs. The table keeps C++ types out of the module's interface.

#include <cstddef>

extern "C" {

/// Receives a value read: `into` is the caller's, `value` is valid only during the call.
using TovKeychainTake = void (*)(void* into, const char* value, std::size_t size);

struct TovKeychainCalls {
    int (*available)();
    int (*store)(const char* key, std::size_t keySize, const char* value, std::size_t valueSize);
    /// 1 and `take` called with the value when there is one, else 0.
    int (*read)(const char* key, std::size_t keySize, TovKeychainTake take, void* into);
    int (*forget)(const char* key, std::size_t keySize);
};

using TovKeychainEntry = const TovKeychainCalls* (*)();

/// The table (defined by SecretStoreKeychain.cpp).
const TovKeychainCalls* tov_keychain_calls();
}

namespace tov::secrets::detail {

/// The module's file name, found through the programs' run path, and its entry point.
inline constexpr const char* kKeychainModule = "libtovbrenn-keychain.so";
inline constexpr const char* kKeychainEntry = "tov_keychain_calls";

/// The keychain's table, or null where there is none (the module cannot be opened).
const TovKeychainCalls* KeychainCalls();

}  // namespace tov::secrets::detail
