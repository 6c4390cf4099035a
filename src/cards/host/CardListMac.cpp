// The card list on macOS (written, never compiled nor run here): volumes under /Volumes but
// the one the system started from.

#include "cards/host/CardListPlatform.h"

namespace tov::detail {

std::vector<cards::Card> ListPlatformCards() {
    std::vector<cards::Card> found;
    const QStorageInfo boot = QStorageInfo::root();
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (!storage.rootPath().startsWith("/Volumes/") || storage.device() == boot.device()) {
            continue;
        }
        found.push_back(CardFromStorage(storage, storage.fileSystemType().toStdString()));
    }
    return found;
}

}  // namespace tov::detail
