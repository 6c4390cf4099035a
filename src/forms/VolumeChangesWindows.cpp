#include "forms/VolumeChanges.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <windows.h>
// clang-format off
#include <dbt.h>
// clang-format on

namespace tov {
namespace {

// A volume arrived (a card put into a reader, a reader plugged in) or left.
bool IsVolumeChange(const MSG& msg) {
    if (msg.message != WM_DEVICECHANGE || msg.lParam == 0 ||
        (msg.wParam != DBT_DEVICEARRIVAL && msg.wParam != DBT_DEVICEREMOVECOMPLETE)) {
        return false;
    }
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(msg.lParam);
    return header->dbch_devicetype == DBT_DEVTYP_VOLUME;
}

class VolumeChangeFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    VolumeChangeFilter(QObject* owner, std::function<void()> changed)
        : QObject(owner), m_changed(std::move(changed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~VolumeChangeFilter() override {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::instance()->removeNativeEventFilter(this);
        }
    }
    VolumeChangeFilter(const VolumeChangeFilter&) = delete;
    VolumeChangeFilter& operator=(const VolumeChangeFilter&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType == "windows_generic_MSG" &&
            IsVolumeChange(*static_cast<const MSG*>(message))) {
            // Acted on once the broadcast has been answered, when the system lists the volume.
            QTimer::singleShot(0, this, [this] { m_changed(); });
        }
        return false;
    }

private:
    std::function<void()> m_changed;
};

}  // namespace

void WatchVolumeChanges(QObject* owner, std::function<void()> changed) {
    new VolumeChangeFilter(owner, std::move(changed));
}

}  // namespace tov
