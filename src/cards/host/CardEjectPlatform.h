#pragma once

// What each system's eject (CardEject{Linux,Windows,Mac}.cpp, one chosen by CMake) gives the
// shared part, which puts it in words.

#include "cards/core/CardContents.h"
#include "common/AppState.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tov::detail {

/// What the system did with the card.
struct Ejected {
    enum Kind { kRemovable, kStillOpen, kFailed } kind;
    std::string detail;  ///< the system's own words, if any
    MessagePair how{};   ///< how the reader took it, for a removable card
};

inline Ejected Removable(MessagePair how = {}) {
    return {Ejected::kRemovable, {}, how};
}

inline Ejected Busy(const std::string& detail) {
    return {Ejected::kStillOpen, detail};
}

inline Ejected Failed(const std::string& detail) {
    return {Ejected::kFailed, detail};
}

/// Ejects the card the system's way.
Ejected EjectPlatform(const cards::Card& card);

/// Runs `program` for at most 30 seconds; true when it exited with 0. `output` gets what it
/// wrote (standard error first), trimmed, or why it did not run.
bool RunProgram(const QString& program, const QStringList& args, std::string& output);

}  // namespace tov::detail
