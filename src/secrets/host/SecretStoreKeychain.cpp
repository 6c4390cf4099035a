// The keychain through QtKeychain (the Secret Service on D-Bus on Linux), made synchronous:
// each job runs in a local event loop bounded by a timeout, so that a keychain that never
// answers (no service, a locked collection waiting for a prompt) cannot hold up a form.

#include "secrets/host/KeychainCalls.h"
#include "secrets/host/SecretStore.h"

#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

constexpr int kTimeoutMs = 3000;
// Written and removed at once to learn whether the keychain takes a password; never kept.
constexpr std::string_view kProbeKey = "keychain-probe";

QString ServiceName() {
    const std::string_view service = tov::secrets::kService;
    return QString::fromUtf8(service.data(), static_cast<qsizetype>(service.size()));
}

QString KeyName(const char* key, std::size_t size) {
    return QString::fromUtf8(key, static_cast<qsizetype>(size));
}

/// Runs `job` (which deletes itself once finished) and gives its error, or OtherError when it
/// did not finish in time.
QKeychain::Error Run(QKeychain::Job* job, QByteArray* readBack = nullptr) {
    // Never the plain-text file QtKeychain can fall back to.
    job->setInsecureFallback(false);
    QEventLoop loop;
    QKeychain::Error error = QKeychain::OtherError;
    // The loop is the receiver: a job that finishes after the timeout finds no one listening.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        error = done->error();
        if (readBack != nullptr && error == QKeychain::NoError) {
            *readBack = static_cast<QKeychain::ReadPasswordJob*>(done)->binaryData();
        }
        loop.quit();
    });
    QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return error;
}

int Store(const char* key, std::size_t keySize, const char* value, std::size_t valueSize) {
    auto* job = new QKeychain::WritePasswordJob(ServiceName());
    job->setKey(KeyName(key, keySize));
    job->setBinaryData(QByteArray(value, static_cast<qsizetype>(valueSize)));
    return Run(job) == QKeychain::NoError ? 1 : 0;
}

int Forget(const char* key, std::size_t keySize) {
    auto* job = new QKeychain::DeletePasswordJob(ServiceName());
    job->setKey(KeyName(key, keySize));
    const QKeychain::Error error = Run(job);
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound ? 1 : 0;
}

// A keychain that answers a read may still take no password: a Secret Service without a
// default collection (no login keyring) finds nothing and stores nothing, or waits for a
// prompt no one answers. Only a password stored and removed again shows one that keeps them.
int Available() {
    constexpr std::string_view kProbeValue = "probe";
    return Store(kProbeKey.data(), kProbeKey.size(), kProbeValue.data(), kProbeValue.size()) &&
           Forget(kProbeKey.data(), kProbeKey.size());
}

int Read(const char* key, std::size_t keySize, TovKeychainTake take, void* into) {
    auto* job = new QKeychain::ReadPasswordJob(ServiceName());
    job->setKey(KeyName(key, keySize));
    QByteArray value;
    if (Run(job, &value) != QKeychain::NoError) {
        return 0;
    }
    take(into, value.constData(), static_cast<std::size_t>(value.size()));
    value.fill('\0');
    return 1;
}

constexpr TovKeychainCalls kCalls{Available, Store, Read, Forget};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TovKeychainCalls* tov_keychain_calls() {
    return &kCalls;
}
