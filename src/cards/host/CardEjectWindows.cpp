// The eject on Windows: lock, dismount and eject the volume. This ejects the card from the
// reader, not the reader from the system.

#include "cards/core/CardMessages.h"
#include "cards/core/WindowsDrive.h"
#include "cards/host/CardEjectPlatform.h"

#include <windows.h>
// clang-format off
#include <winioctl.h>
// clang-format on

namespace tov::detail {
namespace {

// The volume opened for the eject's DeviceIoControl calls.
class Win32Volume final : public cards::VolumeControl {
public:
    explicit Win32Volume(HANDLE handle) : m_handle(handle) {}
    bool Lock() override { return Control(FSCTL_LOCK_VOLUME, nullptr, 0); }
    bool Dismount() override { return Control(FSCTL_DISMOUNT_VOLUME, nullptr, 0); }
    void AllowRemoval() override {
        PREVENT_MEDIA_REMOVAL allow{};
        allow.PreventMediaRemoval = FALSE;
        Control(IOCTL_STORAGE_MEDIA_REMOVAL, &allow, sizeof allow);
    }
    bool EjectMedia() override { return Control(IOCTL_STORAGE_EJECT_MEDIA, nullptr, 0); }
    void Wait(int milliseconds) override { Sleep(static_cast<DWORD>(milliseconds)); }

private:
    bool Control(DWORD code, void* in, DWORD inSize) {
        DWORD returned = 0;
        return DeviceIoControl(m_handle, code, in, inSize, nullptr, 0, &returned, nullptr) != 0;
    }
    HANDLE m_handle;
};

}  // namespace

Ejected EjectPlatform(const cards::Card& card) {
    const std::wstring root = QString::fromStdString(card.mountPoint).toStdWString();
    if (root.size() < 2 || root[1] != L':') {
        return Failed("not a drive letter");
    }
    const std::wstring volume = std::wstring(L"\\\\.\\") + root.substr(0, 2);
    HANDLE handle =
        CreateFileW(volume.c_str(), GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return Failed("the volume cannot be opened (error " + std::to_string(GetLastError()) + ")");
    }
    // Written files reach the card before it goes.
    FlushFileBuffers(handle);
    Win32Volume control(handle);
    const cards::EjectOutcome outcome = cards::EjectVolume(control);
    CloseHandle(handle);
    switch (outcome) {
    case cards::EjectOutcome::Ejected:
        return Removable();
    case cards::EjectOutcome::DismountedOnly:
        return Removable(cards::text::kReaderKeepsIt);
    case cards::EjectOutcome::Busy:
        return Busy("");
    case cards::EjectOutcome::NotDismounted:
        break;
    }
    return Failed("the volume could not be dismounted");
}

}  // namespace tov::detail
