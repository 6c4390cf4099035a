// The card list's shared part; the system's own listing is in CardList{Linux,Windows,Mac}.cpp,
// one chosen by CMake.

#include "cards/host/CardList.h"

#include "cards/core/CardFinder.h"
#include "cards/host/CardListPlatform.h"
#include "common/SafeFileWriter.h"

#include <QDir>

namespace tov {
namespace detail {

cards::Card CardFromStorage(const QStorageInfo& storage, const std::string& typeName) {
    cards::Card card;
    card.mountPoint = QDir::toNativeSeparators(storage.rootPath()).toStdString();
    card.label = storage.name().toStdString();
    card.device = storage.device().toStdString();
    card.totalBytes = static_cast<std::uint64_t>(std::max<qint64>(storage.bytesTotal(), 0));
    card.freeBytes = static_cast<std::uint64_t>(std::max<qint64>(storage.bytesAvailable(), 0));
    card.readOnly = storage.isReadOnly();
    card.format = cards::FormatFromTypeName(typeName);
    card.fileSystem = cards::FormatName(card.format, typeName);
    return card;
}

}  // namespace detail
namespace {

void Finish(cards::Card& card) {
    if (card.label.empty()) {
        card.label = QDir(QString::fromStdString(card.mountPoint)).dirName().toStdString();
    }
    // A drive's root ("E:\") has no folder name: the drive's name ("E:") stands in.
    if (card.label.empty()) {
        card.label = card.mountPoint.substr(0, card.mountPoint.find_last_not_of("\\/") + 1);
    }
    cards::ReadCameraContents(card);
}

}  // namespace

std::vector<cards::Card> ListCards() {
    std::vector<cards::Card> cards = detail::ListPlatformCards();
    for (cards::Card& card : cards) {
        Finish(card);
        card.volumeId = VolumeIdOf(std::filesystem::u8path(card.mountPoint));
    }
    return cards;
}

}  // namespace tov
