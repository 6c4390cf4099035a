// The card list on Linux: the mount table and sysfs (a block device mounted right under
// /media/USER or on removable, USB or MMC media, or a FUSE driver of FAT or exFAT there), with
// the file system read from the volume's boot sector where the mount table says only fuseblk
// or vfat, else from the udev database.

#include "cards/core/CardFinder.h"
#include "cards/core/MountTable.h"
#include "cards/host/CardListPlatform.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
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

// The file a FUSE driver mounted at `mountPoint` reads (a card's image, or a device): the
// driver's own command line names it beside the mount point. Only processes of this user can
// be read, which is whose mounts the user may write to anyway. Empty when none is found.
std::string FuseDriverSource(const std::string& mountPoint) {
    std::error_code ec;
    for (const std::filesystem::directory_entry& process :
         std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string line = ReadText((process.path() / "cmdline").string());
        std::vector<std::string> words;
        for (std::size_t start = 0; start < line.size();) {
            const std::size_t end = std::min(line.find('\0', start), line.size());
            words.emplace_back(line, start, end - start);
            start = end + 1;
        }
        if (std::find(words.begin() + (words.empty() ? 0 : 1), words.end(), mountPoint) ==
            words.end()) {
            continue;
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::filesystem::path word(words[i]);
            if (words[i].empty() || words[i] == mountPoint || words[i].starts_with('-') ||
                words[i - 1] == "-o") {
                continue;
            }
            const std::filesystem::path file =
                word.is_absolute() ? word : process.path() / "cwd" / word;
            const std::filesystem::file_status status = std::filesystem::status(file, ec);
            if (!ec && (std::filesystem::is_regular_file(status) ||
                        std::filesystem::is_block_file(status))) {
                return std::filesystem::canonical(file, ec).string();
            }
        }
    }
    return {};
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
        if (!mount.source.starts_with("/dev/")) {
            const std::string source = FuseDriverSource(mount.mountPoint);
            card.device = source.empty() ? mount.source : source;
        }
        card.readOnly = card.readOnly || mount.readOnly;
        const std::string udev = UdevEntry(QFileInfo(QString::fromStdString(card.device))
                                               .canonicalFilePath()
                                               .section('/', -1)
                                               .toStdString());
        const BootSectorFacts boot = ReadBootSector(card.device);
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
