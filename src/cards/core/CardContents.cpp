/*
 * Reads what a mounted card holds and what speaks against using it, and picks one card from a
 * list. ReadCameraContents fills a Card's camera file list and its DCIM flag. CardWarnings turns
 * the read-only state and the volume format into warnings in the chosen language, and
 * OnlyUsableCard and CardArrival both count a card without warnings as usable. CardNamed matches a
 * card by mount point or by label, and SizeText formats byte counts.
 */
#include "cards/core/CardContents.h"
#include "cards/core/CardMessages.h"

#include "common/FilePath.h"
#include "common/OwnTexts.h"
#include "common/Text.h"
#include "profiles/core/FileKinds.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace tov::cards {
namespace {

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

std::string WithoutFinalSeparator(std::string_view path) {
    std::string text(path);
    // A lone "/" or "\" is kept, so a root mount point never becomes empty.
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

const std::vector<std::string_view>& CameraFileNames() {
    // Built once, on the first call, in the order that FileKinds gives.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const profiles::FileKind& kind : profiles::FileKinds()) {
            all.push_back(kind.fileName);
        }
        return all;
    }();
    return names;
}

void ReadCameraContents(Card& card) {
    // Both are reset first, so a card read again reports only what is there now.
    card.cameraFiles.clear();
    card.hasDcim = false;
    std::error_code ec;
    std::filesystem::directory_iterator entries(std::filesystem::u8path(card.mountPoint), ec);
    std::vector<std::string> found;
    // A mount point that cannot be opened, or a failed step, leaves whatever was found up to that
    // point.
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string name = PathText(entries->path().filename());
        std::error_code typeError;
        // Only the top level is read. DCIM matches in any letter case but must be a folder.
        if (SameIgnoringCase(name, "DCIM") && entries->is_directory(typeError)) {
            card.hasDcim = true;
        } else if (entries->is_regular_file(typeError)) {
            found.push_back(name);
        }
    }
    // The result follows CameraFileNames' order and spelling, not the spelling found on the card.
    for (std::string_view file : CameraFileNames()) {
        if (std::any_of(found.begin(), found.end(),
                        [&](const std::string& name) { return SameIgnoringCase(name, file); })) {
            card.cameraFiles.emplace_back(file);
        }
    }
}

std::vector<std::string> CardWarnings(const Card& card, int languageIndex) {
    std::vector<std::string> warnings;
    if (card.readOnly) {
        warnings.emplace_back(OwnLabel(OwnText::kReadOnly, languageIndex));
    }
    if (!CameraReads(card.format)) {
        // The file system is named as given; an empty name is replaced by the localized text for
        // an unknown one.
        const std::string_view name = card.fileSystem.empty()
                                          ? OwnLabel(OwnText::kUnknownFileSystem, languageIndex)
                                          : std::string_view(card.fileSystem);
        warnings.push_back(Filled(OwnLabel(OwnText::kUnreadable, languageIndex), {name}));
    }
    return warnings;
}

std::string CameraSigns(const Card& card) {
    std::vector<std::string> signs = card.cameraFiles;
    if (card.hasDcim) {
        signs.emplace_back("DCIM folder");
    }
    return Joined(signs);
}

CardChoice OnlyUsableCard(const std::vector<Card>& cards) {
    std::vector<const Card*> usable;
    std::vector<std::string> listed;
    for (const Card& card : cards) {
        const std::vector<std::string> warnings = CardWarnings(card);
        listed.push_back(card.mountPoint + " (" + card.label +
                         (warnings.empty() ? "" : "; " + Joined(warnings)) + ")");
        if (warnings.empty()) {
            usable.push_back(&card);
        }
    }
    // Exactly one card without warnings is chosen, even when other cards have warnings.
    if (usable.size() == 1) {
        return {usable.front(), {}};
    }
    // Checked here because an empty list also leaves usable empty.
    if (cards.empty()) {
        return {nullptr, "no memory card found"};
    }
    // With two usable cards the message begins "2 usable memory cards among ", followed by every
    // card with its label and warnings.
    const std::string what = usable.empty()
                                 ? "no usable memory card among "
                                 : std::to_string(usable.size()) + " usable memory cards among ";
    return {nullptr, what + Joined(listed) + "; name the folder with --out"};
}

const Card* CardNamed(const std::vector<Card>& cards, std::string_view name) {
    const std::string wanted = WithoutFinalSeparator(name);
    for (const Card& card : cards) {
        // Mount points are compared after trailing separators are removed from both, so
        // "/media/u/CARD/" finds "/media/u/CARD". Labels are compared exactly only after that, and
        // an empty label never matches.
        if (WithoutFinalSeparator(card.mountPoint) == wanted) {
            return &card;
        }
    }
    for (const Card& card : cards) {
        if (!card.label.empty() && card.label == name) {
            return &card;
        }
    }
    return nullptr;
}

CardArrival::CardArrival(const std::vector<Card>& present) {
    for (const Card& card : present) {
        // Cards already present when this is built do not count as arrivals.
        m_waiting.insert(card.mountPoint);
    }
}

const Card* CardArrival::Arrived(const std::vector<Card>& now) {
    std::set<std::string> there;
    for (const Card& card : now) {
        there.insert(card.mountPoint);
    }
    // A waiting mount point is dropped once a call sees it gone, so a card taken out and put back
    // at the same place counts as arrived on a later call.
    std::erase_if(m_waiting, [&](const std::string& place) { return there.count(place) == 0; });
    for (const Card& card : now) {
        // A new card counts only when it has no warnings, and the first one in `now` is returned.
        // The returned card is not added to the waiting set.
        if (m_waiting.count(card.mountPoint) == 0 && CardWarnings(card).empty()) {
            return &card;
        }
    }
    return nullptr;
}

std::string SizeText(std::uint64_t bytes) {
    static constexpr std::array<const char*, 5> kUnits = {"B", "KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes);
    std::size_t unit = 0;
    // Divides until the value is below 1024 or the largest unit is reached. For example, 1536
    // gives "1.5 KiB" and 512 gives "512 B" with no decimal.
    while (value >= 1024.0 && unit + 1 < kUnits.size()) {
        value /= 1024.0;
        ++unit;
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), unit == 0 ? "%.0f %s" : "%.1f %s", value, kUnits[unit]);
    return text.data();
}

}  // namespace tov::cards
