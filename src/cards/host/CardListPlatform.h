#pragma once

// What each system's card list (CardList{Linux,Windows,Mac}.cpp, one chosen by CMake) gives the
// shared part, which finishes every card the same way.

#include "cards/core/CardContents.h"

#include <QStorageInfo>

#include <string>
#include <vector>

namespace tov::detail {

/// A card from what Qt knows of its volume; `typeName` is the file system's name as the
/// system gives it.
cards::Card CardFromStorage(const QStorageInfo& storage, const std::string& typeName);

/// The system's cards, each with its mount point, device, sizes and file system.
std::vector<cards::Card> ListPlatformCards();

}  // namespace tov::detail
