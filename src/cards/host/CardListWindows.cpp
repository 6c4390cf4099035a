// The card list on Windows: drives of type removable, or fixed ones on a USB, SD or MMC bus,
// never the system drive nor a network, optical or RAM drive.

#include "cards/core/CardFinder.h"
#include "cards/core/WindowsDrive.h"
#include "cards/host/CardListPlatform.h"

#include <QDir>

#include <array>
#include <cstring>

#include <windows.h>
// clang-format off
#include <winioctl.h>
// clang-format on

namespace tov::detail {
namespace {

cards::DriveKind KindOf(const std::wstring& root) {
    switch (GetDriveTypeW(root.c_str())) {
    case DRIVE_REMOVABLE:
        return cards::DriveKind::Removable;
    case DRIVE_FIXED:
        return cards::DriveKind::Fixed;
    case DRIVE_REMOTE:
        return cards::DriveKind::Remote;
    case DRIVE_CDROM:
        return cards::DriveKind::CdRom;
    case DRIVE_RAMDISK:
        return cards::DriveKind::RamDisk;
    default:
        return cards::DriveKind::Unknown;
    }
}

// The drive's bus, as the storage driver says; Unknown where the volume cannot be asked.
cards::DriveBus BusOf(wchar_t letter) {
    const std::wstring volume = std::wstring(L"\\\\.\\") + letter + L":";
    HANDLE handle = CreateFileW(volume.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return cards::DriveBus::Unknown;
    }
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::array<std::uint8_t, 1024> buffer{};
    DWORD returned = 0;
    const bool ok =
        DeviceIoControl(handle, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, buffer.data(),
                        static_cast<DWORD>(buffer.size()), &returned, nullptr) != 0;
    CloseHandle(handle);
    if (!ok || returned < sizeof(STORAGE_DEVICE_DESCRIPTOR)) {
        return cards::DriveBus::Unknown;
    }
    STORAGE_DEVICE_DESCRIPTOR descriptor{};
    std::memcpy(&descriptor, buffer.data(), sizeof descriptor);
    switch (descriptor.BusType) {
    case BusTypeUsb:
        return cards::DriveBus::Usb;
    case BusTypeSd:
        return cards::DriveBus::Sd;
    case BusTypeMmc:
        return cards::DriveBus::Mmc;
    default:
        return cards::DriveBus::Other;
    }
}

}  // namespace

std::vector<cards::Card> ListPlatformCards() {
    std::array<wchar_t, MAX_PATH> windows{};
    const UINT length = GetWindowsDirectoryW(windows.data(), MAX_PATH);
    const std::wstring systemRoot(windows.data(), length < MAX_PATH ? length : 0);
    std::vector<cards::Card> found;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const std::wstring root = QDir::toNativeSeparators(storage.rootPath()).toStdWString();
        const cards::DriveKind kind = KindOf(root);
        // The bus is asked only of fixed drives: a removable one is a card whatever its bus.
        const cards::DriveBus bus = kind == cards::DriveKind::Fixed && !root.empty()
                                        ? BusOf(root[0])
                                        : cards::DriveBus::Unknown;
        if (!storage.isValid() || !storage.isReady() ||
            !cards::IsCardDrive(root, systemRoot, kind, bus)) {
            continue;
        }
        found.push_back(CardFromStorage(storage, storage.fileSystemType().toStdString()));
        found.back().device = "\\\\.\\" + QString::fromStdWString(root.substr(0, 2)).toStdString();
        DWORD serial = 0;
        if (GetVolumeInformationW(root.c_str(), nullptr, 0, &serial, nullptr, nullptr, nullptr,
                                  0)) {
            found.back().serial = cards::VolumeSerialText(serial);
        }
    }
    return found;
}

}  // namespace tov::detail
