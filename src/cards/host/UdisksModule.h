#pragma once

// The eject's UDisks2 part, a module of its own (libtovbrenn-udisks.so, UdisksModule.cpp) that
// the Linux eject opens on its first use: D-Bus and what it brings (libdbus, libsystemd and
// their libraries) are loaded only by a program that ejects, never at every start. A C
// interface, so that the module and the programs share no C++ types.

#include <cstddef>

extern "C" {

/// What UDisks2 did with the card.
enum TovUdisksOutcome {
    kTovUdisksNotManaged = 0,  ///< no UDisks2 answers, or it does not know the device
    kTovUdisksRemovable,       ///< unmounted; the drive cannot be powered off
    kTovUdisksReaderOff,       ///< unmounted and the drive powered off
    kTovUdisksReaderStillOn,   ///< unmounted; the drive could not be powered off
    kTovUdisksBusy,            ///< not unmounted: a program holds a file open
    kTovUdisksFailed,          ///< not unmounted for another reason
};

struct TovUdisksEjected {
    int outcome;       ///< a TovUdisksOutcome
    char detail[512];  ///< UDisks2's own words for Busy and Failed, NUL-terminated
};

/// Unmounts the file system on `device` ("/dev/sdb1") and powers its drive off where the
/// drive says it can be.
using TovUdisksEjectCall = void (*)(const char* device, TovUdisksEjected* result);
}

namespace tov::detail {

/// The module's file name, found through the programs' run path (beside them in the build
/// tree, ../lib/tovbrenn from the installed programs), and its one entry point.
inline constexpr const char* kUdisksModule = "libtovbrenn-udisks.so";
inline constexpr const char* kUdisksEjectSymbol = "tov_udisks_eject";

}  // namespace tov::detail
