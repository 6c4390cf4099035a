// The eject's shared part: what the system did, in the user's words. The system's own steps
// are in CardEject{Linux,Windows,Mac}.cpp, one chosen by CMake.

#include "cards/host/CardEject.h"

#include "cards/core/CardMessages.h"
#include "cards/host/CardEjectPlatform.h"

#include <QProcess>

namespace tov {
namespace {

namespace text = cards::text;
using detail::Ejected;

// The label with the mount point in parentheses, as "CAM (/media/u/CAM)", or the mount point alone
// when there is no label.
std::string Name(const cards::Card& card) {
    return card.label.empty() ? card.mountPoint : card.label + " (" + card.mountPoint + ")";
}

// Only kRemovable reports success; kStillOpen adds the system's detail in parentheses when there
// is one, and kFailed falls through to the failure message.
EjectResult InWords(const cards::Card& card, const Ejected& ejected, int language) {
    const std::string name = Name(card);
    switch (ejected.kind) {
    case Ejected::kRemovable:
        return {true, cards::Filled(PickMessage(text::kMayBeRemoved, language),
                                    {name, PickMessage(ejected.how, language)})};
    case Ejected::kStillOpen:
        return {false, cards::Filled(PickMessage(text::kStillOpen, language),
                                     {name, ejected.detail.empty() ? std::string()
                                                                   : " (" + ejected.detail + ")"})};
    case Ejected::kFailed:
        break;
    }
    return {false,
            cards::Filled(PickMessage(text::kEjectFailed, language), {name, ejected.detail})};
}

}  // namespace

namespace detail {

bool RunProgram(const QString& program, const QStringList& args, std::string& output) {
    QProcess process;
    process.start(program, args);
    // On timeout the output is Qt's error string, and the process is killed and given one more
    // second to end.
    if (!process.waitForFinished(30000)) {
        output = process.errorString().toStdString();
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    // Standard error comes before standard output, decoded with the local 8-bit encoding.
    output =
        QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput())
            .trimmed()
            .toStdString();
    // A crash counts as failure even if an exit code is set.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace detail

EjectResult EjectCard(const cards::Card& card, int languageIndex) {
    // The system's own eject does the work; InWords only puts its result in the user's language.
    return InWords(card, detail::EjectPlatform(card), languageIndex);
}

}  // namespace tov
