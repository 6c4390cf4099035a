// The card list on Linux: the mount table and sysfs (a block device mounted right under
// /media/USER or on removable, USB or MMC media), with the file system read from the volume's
// boot sector where the mount table says only fuseblk or vfat, else from the udev database.

#include "cards/core/CardFinder.h"
#include "cards/core/MountTable.h"
#include "cards/host/CardListPlatform.h"

#include <QFileInfo>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tov::detail {
namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The volume's own format and serial from its first sector; a FUSE mount says only
// "fuseblk", and "vfat" does not say which FAT. Needs the right to read the device (root, or
// the disk group).
struct BootSectorFacts {
    cards::VolumeFormat format = cards::VolumeFormat::Unknown;
    std::string serial;
};

BootSectorFacts ReadBootSector(const std::string& device) {
    std::ifstream in(device, std::ios::binary);
    std::array<std::uint8_t, 512> sector{};
    if (!in.read(reinterpret_cast<char*>(sector.data()), sector.size())) {
        return {};
    }
    return {cards::FormatFromBootSector(sector), cards::VolumeSerialFromBootSector(sector)};
}

// The udev database entry of a block device ("E:ID_FS_TYPE=exfat"), readable by every user.
std::string UdevEntry(const std::string& deviceName) {
    std::string numbers = ReadText("/sys/class/block/" + deviceName + "/dev");
    while (!numbers.empty() && (numbers.back() == '\n' || numbers.back() == ' ')) {
        numbers.pop_back();
    }
    return numbers.empty() ? std::string() : ReadText("/run/udev/data/b" + numbers);
}

}  // namespace

std::vector<cards::Card> ListPlatformCards() {
    const char* user = std::getenv("USER");
    const std::vector<cards::MountEntry> mounts =
        cards::CardMounts(cards::ParseMountInfo(ReadText("/proc/self/mountinfo")), "/sys",
                          user != nullptr ? user : "");
    std::vector<cards::Card> found;
    for (const cards::MountEntry& mount : mounts) {
        const QStorageInfo storage(QString::fromStdString(mount.mountPoint));
        cards::Card card = CardFromStorage(storage, mount.type);
        card.mountPoint = mount.mountPoint;
        card.device = mount.source;
        card.readOnly = card.readOnly || mount.readOnly;
        const std::string udev = UdevEntry(QFileInfo(QString::fromStdString(mount.source))
                                               .canonicalFilePath()
                                               .section('/', -1)
                                               .toStdString());
        const BootSectorFacts boot = ReadBootSector(mount.source);
        cards::VolumeFormat format = boot.format;
        // udev's UUID of a FAT or exFAT volume is its serial, for users who cannot read the
        // device itself.
        card.serial = !boot.serial.empty() ? boot.serial
                                           : cards::UdevProperty(udev, "ID_FS_UUID").value_or("");
        std::string typeName = mount.type;
        if (format == cards::VolumeFormat::Unknown) {
            typeName = cards::UdevProperty(udev, "ID_FS_TYPE").value_or(mount.type);
            format = cards::FormatFromTypeName(typeName);
        }
        if (format != cards::VolumeFormat::Unknown || card.format == cards::VolumeFormat::Unknown) {
            card.format = format;
            card.fileSystem = cards::FormatName(format, typeName);
        }
        if (card.label.empty()) {
            card.label = cards::UdevProperty(udev, "ID_FS_LABEL").value_or("");
        }
        found.push_back(std::move(card));
    }
    return found;
}

}  // namespace tov::detail
