// The eject through UDisks2 on the system bus (Filesystem.Unmount, then Drive.PowerOff where
// the drive says CanPowerOff): the module libtovbrenn-udisks.so, opened by the Linux eject.

#include "cards/host/UdisksModule.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QVariantMap>

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kUdisks = "org.freedesktop.UDisks2";
constexpr const char* kUdisksError = "org.freedesktop.UDisks2.Error.";

// The UDisks2 block object of the card's device, when UDisks2 runs and knows the device.
QString UdisksBlock(const QString& device) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        return {};
    }
    QVariantMap byPath;
    byPath.insert("path", device);
    QDBusMessage resolve =
        QDBusMessage::createMethodCall(kUdisks, "/org/freedesktop/UDisks2/Manager",
                                       "org.freedesktop.UDisks2.Manager", "ResolveDevice");
    resolve << byPath << QVariantMap();
    const QDBusReply<QList<QDBusObjectPath>> reply = bus.call(resolve);
    if (!reply.isValid() || reply.value().isEmpty()) {
        return {};
    }
    return reply.value().front().path();
}

// A property read with Properties.Get: QDBusInterface::property needs the interface's
// introspection data, which a service need not give.
QVariant UdisksProperty(const QString& path, const QString& interface, const QString& name) {
    QDBusMessage get =
        QDBusMessage::createMethodCall(kUdisks, path, "org.freedesktop.DBus.Properties", "Get");
    get << interface << name;
    const QDBusMessage reply = QDBusConnection::systemBus().call(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    return reply.arguments().front().value<QDBusVariant>().variant();
}

TovUdisksOutcome Eject(const QString& block, QByteArray& detail) {
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusMessage unmount = QDBusMessage::createMethodCall(
        kUdisks, block, "org.freedesktop.UDisks2.Filesystem", "Unmount");
    unmount << QVariantMap();
    const QDBusMessage unmounted = bus.call(unmount);
    if (unmounted.type() == QDBusMessage::ErrorMessage) {
        detail = unmounted.errorMessage().toUtf8();
        return unmounted.errorName() == QString(kUdisksError) + "DeviceBusy" ? kTovUdisksBusy
                                                                             : kTovUdisksFailed;
    }
    // The drive is powered off only where it says it can be (a USB reader, not a built-in slot).
    const QString drive = UdisksProperty(block, "org.freedesktop.UDisks2.Block", "Drive")
                              .value<QDBusObjectPath>()
                              .path();
    if (drive.isEmpty() || drive == "/" ||
        !UdisksProperty(drive, "org.freedesktop.UDisks2.Drive", "CanPowerOff").toBool()) {
        return kTovUdisksRemovable;
    }
    QDBusMessage powerOff =
        QDBusMessage::createMethodCall(kUdisks, drive, "org.freedesktop.UDisks2.Drive", "PowerOff");
    powerOff << QVariantMap();
    const QDBusMessage off = bus.call(powerOff);
    return off.type() == QDBusMessage::ErrorMessage ? kTovUdisksReaderStillOn : kTovUdisksReaderOff;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void tov_udisks_eject(const char* device,
                                                                        TovUdisksEjected* result) {
    QByteArray detail;
    const QString block = UdisksBlock(QString::fromUtf8(device));
    result->outcome = block.isEmpty() ? kTovUdisksNotManaged : Eject(block, detail);
    std::size_t size = std::min<std::size_t>(detail.size(), sizeof result->detail - 1);
    // Cut at a character's start, never inside one.
    while (size > 0 && size < static_cast<std::size_t>(detail.size()) &&
           (static_cast<unsigned char>(detail[static_cast<qsizetype>(size)]) & 0xC0) == 0x80) {
        --size;
    }
    std::memcpy(result->detail, detail.constData(), size);
    result->detail[size] = '\0';
}
