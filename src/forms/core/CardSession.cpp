/*
 * Keeps a form's view of the memory cards between looks and turns what it finds into the form's
 * folder, its load offer and its write messages. refresh compares the platform's card list with
 * the one held and moves the caller's folder string along with it. loadOffer and loadableBytes
 * read the form's file from that folder, decode it and check the model the written register
 * records for it. write builds a request and context for the write transaction, and afterCardWrite
 * runs the eject or next-card exchange, listing the cards again in between. Without setStoredFile
 * there is no offer and nothing is loadable.
 */
#include "forms/core/CardSession.h"

#include "cards/core/BackupStore.h"
#include "cards/core/CardFinder.h"
#include "cards/core/CardMessages.h"
#include "cards/core/ChangedSettings.h"
#include "cards/core/WrittenRegister.h"
#include "common/ConfigFile.h"
#include "common/FieldMessages.h"
#include "common/FilePath.h"
#include "common/Models.h"
#include "common/OwnTexts.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tov::forms {
namespace {

namespace text = cards::text;

// A configuration file is 60 bytes to a few KiB; anything larger is not offered or compared.
constexpr std::uintmax_t kMaxStoredSize = 64 * 1024;

// The bytes of a regular file of at most kMaxStoredSize; none for anything else.
std::optional<std::vector<std::uint8_t>> ReadStoredFile(const std::filesystem::path& path) {
    std::error_code ec;
    // file_size sets ec and returns the largest uintmax_t on failure, so a size that cannot be
    // read also fails the limit; the trailing ec test catches an error reported by either call.
    if (!std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) > kMaxStoredSize || ec) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// When the file was written, to the minute: the camera clock it carries, else its file time.
std::string WrittenAt(const FileReport& report, const std::filesystem::path& path) {
    // The field's meaning is cut to its first 16 characters, and a shorter one is kept whole. The
    // first field named clock in any section wins.
    constexpr std::size_t kToTheMinute = 16;  // "2026-12-09 23:50"
    for (const FieldSection& section : report.sections) {
        for (const DecodedField& field : section.fields) {
            if (field.name == "clock") {
                return field.meaning.substr(0, kToTheMinute);
            }
        }
    }
    // Without a clock field, the file's own time from FileTimeText is used, cut the same way.
    return cards::FileTimeText(path).substr(0, kToTheMinute);
}

// Joins with "; ": for example, {"a", "b"} gives "a; b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty()) {
            joined += "; ";
        }
        joined += line;
    }
    return joined;
}

bool SameCards(const std::vector<cards::Card>& a, const std::vector<cards::Card>& b) {
    // Equal only with the same count in the same order, each pair matching in mount point, free
    // bytes and camera files. A card's free space changing therefore counts as a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.mountPoint == y.mountPoint && x.freeBytes == y.freeBytes &&
               x.cameraFiles == y.cameraFiles;
    });
}

}  // namespace

CardSession::CardSession(const AppState& state, Platform& platform)
    : m_state(state), m_platform(platform) {}

void CardSession::setStoredFile(std::string_view fileName, Decoder decode, bool loadable) {
    m_fileName = fileName;
    m_decode = std::move(decode);
    m_loadable = loadable;
}

bool CardSession::refresh(bool opening, std::string& folder) {
    std::vector<cards::Card> found = m_platform.Cards();
    // At opening the folder must be chosen even if the list is unchanged, so the comparison is
    // skipped and true is returned.
    if (!opening && SameCards(found, m_cards)) {
        return false;
    }
    // Asked before m_cards is replaced. A folder that was a card root under the old list and is
    // none under the new one belonged to a card that left, so it is cleared. A folder that never
    // was a card root is kept.
    const bool folderWasCard = cardAt(folder) != nullptr;
    m_cards = std::move(found);
    if (folderWasCard && cardAt(folder) == nullptr) {
        folder.clear();
    }
    if (opening) {
        // With exactly one card the folder starts at its root; with several the user chooses
        // one (the folder starts empty, so that nothing goes to the home folder unasked); with
        // none the folder stays as it opens.
        const cards::CardChoice only = cards::OnlyUsableCard(m_cards);
        // Counts cards with no warnings. For example, with two usable cards and a folder that is
        // neither root, the folder is emptied; a folder already at one of their roots is kept.
        const auto usable = std::count_if(m_cards.begin(), m_cards.end(), [](const auto& card) {
            return cards::CardWarnings(card).empty();
        });
        if (only.card != nullptr) {
            folder = only.card->mountPoint;
        } else if (usable > 1 && cardAt(folder) == nullptr) {
            folder.clear();
        }
    }
    return true;
}

const cards::Card* CardSession::cardAt(std::string_view folder) const {
    return writes::CardAtRoot(m_cards, folder);
}

CardSession::Offer CardSession::loadOffer(const std::string& folder) const {
    // With no file set or no decoder the offer is empty, and the bar shows no line.
    if (m_fileName.empty() || !m_decode) {
        return {};
    }
    const std::filesystem::path path = ConfigFilePath(folder, m_fileName);
    const std::optional<std::vector<std::uint8_t>> bytes = ReadStoredFile(path);
    // No file, or not a regular file of at most kMaxStoredSize: no offer either.
    if (!bytes) {
        return {};
    }
    const int language = m_state.languageIndex;
    const FileReport report = m_decode(*bytes);
    const std::string_view where =
        OwnLabel(cardAt(folder) != nullptr ? OwnText::kThisCard : OwnText::kThisFolder, language);
    const std::string_view model = ModelFor(m_state.modelIndex).name;
    const std::optional<int> writtenFor = writtenModelOf(folder, *bytes);
    // The family check comes first but applies only to an undamaged file, so a damaged one reports
    // its problems rather than its model. None of these three refusals is loadable.
    if (!report.damaged() && writtenFor && FamilyOf(*writtenFor) != FamilyOf(m_state.modelIndex)) {
        return {cards::Filled(OwnLabel(OwnText::kOtherFamily, language),
                              {where, ModelFor(*writtenFor).name}),
                false};
    }
    if (report.damaged()) {
        return {cards::Filled(OwnLabel(OwnText::kCannotLoad, language),
                              {where, m_fileName, Joined(report.problems)}),
                false};
    }
    if (!report.notes.empty()) {
        return {cards::Filled(OwnLabel(OwnText::kOtherModel, language),
                              {where, m_fileName, model, Joined(report.notes)}),
                false};
    }
    // The model the tool wrote it for, where it did; else the file cannot tell its family, and
    // the offer says how it would be read.
    std::string offer = cards::Filled(
        OwnLabel(OwnText::kHoldsSettings, language),
        {where, writtenFor ? ModelFor(*writtenFor).name : model, WrittenAt(report, path)});
    // Only when the register holds no model for the file; the note is filled with the form's
    // model, the one the line above names in that case.
    if (!writtenFor) {
        offer += ' ';
        offer += cards::Filled(OwnLabel(OwnText::kFamilyUnknown, language), {model});
    }
    // Only this case can be loadable, and only when setStoredFile allowed loading.
    return {offer, m_loadable};
}

std::optional<std::vector<std::uint8_t>>
CardSession::loadableBytes(const std::string& folder) const {
    if (!m_loadable || !m_decode) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadStoredFile(ConfigFilePath(folder, m_fileName));
    if (!bytes) {
        return std::nullopt;
    }
    // The same refusals as loadOffer, checked again on bytes read now, because the file may have
    // been replaced after the offer was shown. A change to either set of checks must be made in
    // both.
    const FileReport report = m_decode(*bytes);
    const std::optional<int> writtenFor = writtenModelOf(folder, *bytes);
    if (report.damaged() || !report.notes.empty() ||
        (writtenFor && FamilyOf(*writtenFor) != FamilyOf(m_state.modelIndex))) {
        return std::nullopt;
    }
    return bytes;
}

std::string CardSession::loadedLine() const {
    return cards::Filled(OwnLabel(OwnText::kLoaded, m_state.languageIndex), {m_fileName});
}

std::optional<int> CardSession::writtenModelOf(const std::string& folder,
                                               std::span<const std::uint8_t> bytes) const {
    const cards::Card* card = cardAt(folder);
    // The card is copied in only when the folder is a card's root. The register, in the platform's
    // backups folder, is then asked with what BackupCardOf makes of that destination.
    const writes::Destination here{folder, card != nullptr ? std::optional(*card) : std::nullopt};
    return cards::WrittenRegister(m_platform.BackupsFolder())
        .ModelOf(writes::BackupCardOf(here), m_fileName, bytes);
}

writes::WriteOutcome CardSession::write(const std::string& folder, std::string_view fileName,
                                        std::span<const std::uint8_t> bytes,
                                        WriteOptions options) const {
    writes::WriteRequest request{{folder, std::nullopt}, fileName, bytes, options};
    request.model = m_state.modelIndex;
    // A folder that is a card's root is that card: the write checks it is still there.
    if (const cards::Card* card = cardAt(folder)) {
        request.destination.card = *card;
    }
    writes::WriteContext context;
    context.backupsFolder = m_platform.BackupsFolder();
    context.now = m_platform.LocalTime();
    // The user name comes from USER and is empty when the variable is unset.
    const char* user = std::getenv("USER");
    context.user = user != nullptr ? user : "";
    context.languageIndex = m_state.languageIndex;
    // The transaction lists cards through the platform rather than m_cards, so it sees them as
    // they are during the write.
    context.listCards = [this] {
        return m_platform.Cards();
    };
    // Without a decoder no changes callback is set, so the transaction is given no way to name
    // changed settings.
    if (m_decode) {
        context.changes = [this](std::span<const std::uint8_t> before,
                                 std::span<const std::uint8_t> after) {
            return cards::ChangesBetween(m_decode(before), m_decode(after), m_state.languageIndex);
        };
    }
    return writes::RunWrite(request, context);
}

std::string CardSession::failureMessage(const writes::WriteOutcome& outcome) const {
    // A failed backup has its own message naming the backups folder. Every other failure goes
    // through the shared write-failure message, with the card's name added when the outcome has
    // one.
    if (outcome.failure == writes::WriteFailure::Backup) {
        return cards::Filled(m_state.message(text::kBackupFailed),
                             {outcome.path, PathText(m_platform.BackupsFolder()), outcome.problem});
    }
    std::string message = WriteFailureMessage(outcome.path, outcome.result, m_state.languageIndex);
    if (!outcome.card.empty()) {
        message += '\n';
        message +=
            cards::Filled(OwnMessage(OwnText::kMemoryCard, m_state.languageIndex), {outcome.card});
    }
    return message;
}

std::string CardSession::confirmationText(const std::string& confirmation,
                                          const writes::WriteOutcome& outcome) const {
    // Where the file went, so that a wrong folder is seen at once.
    std::string shown = confirmation + "\n" + outcome.path;
    // Changes are listed only when an existing file was replaced and the list is not empty.
    if (outcome.replaced && !outcome.changes.empty()) {
        shown += '\n';
        shown += outcome.changes;
    }
    if (outcome.backup) {
        shown += '\n';
        shown += cards::Filled(m_state.message(text::kBackupKept),
                               {PathText(m_platform.BackupsFolder())});
    }
    return shown;
}

std::optional<std::string> CardSession::afterCardWrite(const std::string& folder,
                                                       const std::string& shown,
                                                       std::string& formFolder,
                                                       const std::function<void()>& refreshed) {
    const cards::Card* card = cardAt(folder);
    // A folder that is no card's root has nothing to eject, so the confirmation is shown plainly
    // and nothing follows.
    if (card == nullptr) {
        m_platform.ShowMessage(shown);
        return std::nullopt;
    }
    // Copied because refresh below replaces m_cards, which would leave card pointing into freed
    // storage.
    const cards::Card target = *card;
    using Choice = Platform::AfterCardWrite;
    const Choice choice =
        m_platform.ShowCardWritten(shown, OwnLabel(OwnText::kEjectButton, m_state.languageIndex),
                                   OwnLabel(OwnText::kWriteAnother, m_state.languageIndex));
    if (choice == Choice::Done) {
        return std::nullopt;
    }
    // The card goes out before the next one is asked for, so that it can be pulled safely.
    const cards::EjectResult ejected = m_platform.EjectCard(target, m_state.languageIndex);
    // Listed again after the eject so the form stops showing the card, whichever button was
    // chosen.
    refresh(false, formFolder);
    refreshed();
    // Eject alone, or a failed eject, ends here with the eject message. Asking for the next card
    // follows only a card that went out.
    if (choice == Choice::Eject || !ejected.ok) {
        m_platform.ShowMessage(ejected.message);
        return std::nullopt;
    }
    std::string prompt = ejected.message;
    prompt += '\n';
    prompt += m_state.message(text::kInsertNext);
    const std::optional<cards::Card> next =
        m_platform.WaitForNextCard(prompt, m_state.languageIndex);
    // The user gave up waiting, so nothing more is shown here.
    if (!next) {
        return std::nullopt;
    }
    // The new card is listed before formFolder is set to its mount point, so cardAt finds it when
    // refreshed lets the form redraw.
    refresh(false, formFolder);
    formFolder = next->mountPoint;
    refreshed();
    return next->mountPoint;
}

}  // namespace tov::forms
