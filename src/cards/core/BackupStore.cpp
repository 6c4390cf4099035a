/*
 * Keeps copies of files about to be replaced on a card under ROOT/CARD/FILE, one file per backup,
 * named by its local time plus a counter when several fall in one second. Keep reserves a fresh
 * name by creating it exclusively, then writes the bytes over it atomically. Trim and List read a
 * folder through Entries, which sorts backups by NameKey so that the oldest comes first. List
 * walks the three folder levels and rebuilds each Backup from the names it finds, and Find
 * searches that list by id or by resolved path.
 */
#include "cards/core/BackupStore.h"

#include "common/FilePath.h"
#include "common/SafeFileWriter.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace tov::cards {
namespace {

constexpr std::string_view kExtension = ".dat";
// Names within one second: the time, then _002 to _999.
constexpr int kSameSecondNames = 999;
// The length of a TimeName result, "YYYY-MM-DD_HH-MM-SS"; the parsers below use it to cut the
// counter suffix off a name.
constexpr std::size_t kTimeNameLength = 19;

// Every field is zero-padded to a fixed width, so comparing two names as text gives their time
// order, which NameKey relies on.
std::string TimeName(const LocalDateTime& t) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text.data();
}

// "2026-12-09_23-50-49" or "2026-12-09_23-50-49_002" to "2026-12-09 23:50:49".
std::string TimeText(std::string name) {
    // A name shorter than a time name is shown unchanged.
    if (name.size() < kTimeNameLength) {
        return name;
    }
    name = name.substr(0, kTimeNameLength);
    // Offsets 10, 13 and 16 hold the underscore between date and time and the two dashes inside
    // the time.
    name[10] = ' ';
    name[13] = ':';
    name[16] = ':';
    return name;
}

// The order of two backups' names: by time, then by the counter within the second (which an
// older version wrote with two digits).
struct NameKey {
    std::string time;
    // A name without a suffix is the first of its second, so it counts as 1 and sorts before
    // "_002".
    unsigned long counter = 1;
    bool operator<(const NameKey& other) const {
        return time != other.time ? time < other.time : counter < other.counter;
    }
};

NameKey KeyOf(const std::filesystem::path& file) {
    const std::string stem = PathText(file.stem());
    // A stem shorter than a time name is kept whole as the time. The counter is parsed as a
    // number, so "_02" and "_002" both give 2, and "_010" sorts after "_009" whatever its width.
    NameKey key{stem.substr(0, std::min(stem.size(), kTimeNameLength))};
    // A suffix needs an underscore at index 19 and at least one character after it; otherwise the
    // counter stays 1.
    if (stem.size() > kTimeNameLength + 1 && stem[kTimeNameLength] == '_') {
        key.counter = std::strtoul(stem.c_str() + kTimeNameLength + 1, nullptr, 10);
    }
    return key;
}

// Backups are regular files with our ending; a link or anything else planted there is no
// backup of ours.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder, bool folders) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list. An error while stepping ends the scan
    // and keeps what was found so far.
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // symlink_status does not follow links, so a link is never taken for a folder or a backup.
        // An entry whose type cannot be read matches neither type and is skipped.
        const std::filesystem::file_type type = it->symlink_status(typeError).type();
        if ((folders && type == std::filesystem::file_type::directory) ||
            (!folders && type == std::filesystem::file_type::regular &&
             it->path().extension() == kExtension)) {
            found.push_back(it->path());
        }
    }
    if (folders) {
        // Folders sort by path and backups by NameKey, so index 0 is the oldest backup, which Trim
        // depends on.
        std::sort(found.begin(), found.end());
    } else {
        std::sort(found.begin(), found.end(),
                  [](const auto& a, const auto& b) { return KeyOf(a) < KeyOf(b); });
    }
    return found;
}

std::string Counted(const std::string& base, int n) {
    // The first name in a second carries no counter. From 2 on the counter has three digits, so 2
    // gives "_002".
    if (n == 1) {
        return base;
    }
    std::array<char, 8> number{};
    std::snprintf(number.data(), number.size(), "_%03d", n);
    return base + number.data();
}

}  // namespace

std::string FileTimeText(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(file, ec);
    // An unreadable time gives an empty string instead of an error.
    if (ec) {
        return {};
    }
    // The file clock's time is moved to the system clock, cut to whole seconds, then broken down
    // in the local time zone with the platform's reentrant call.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(time)));
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return text.data();
}

std::string BackupFolderName(std::string_view label) {
    std::string name;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above pass through, so UTF-8 letters in a label survive. Only control
        // bytes, DEL and the listed separators and wildcards become "_".
        const bool refused = byte < 0x20 || byte == 0x7F ||
                             std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += refused ? '_' : c;
    }
    // These names would not address a folder of their own, so a fixed name replaces them.
    if (name.empty() || name == "." || name == "..") {
        return "card";
    }
    return name;
}

std::string BackupCardName(std::string_view label, std::string_view serial) {
    std::string name = BackupFolderName(label);
    // The serial is cleaned the same way and joined with "_". Without a serial the name is the
    // label's alone.
    if (!serial.empty()) {
        name += '_';
        name += BackupFolderName(serial);
    }
    return name;
}

BackupStore::BackupStore(std::filesystem::path root) : m_root(std::move(root)) {}

WriteResult BackupStore::Keep(std::string_view card, std::string_view fileName,
                              std::span<const std::uint8_t> bytes, const LocalDateTime& time,
                              Backup* kept,
                              std::optional<std::filesystem::file_time_type> written) const {
    const std::string cardName = BackupFolderName(card);
    const std::string file = BackupFolderName(fileName);
    // Names are UTF-8: on Windows a narrow path would be read in the ANSI code page.
    const std::filesystem::path folder =
        m_root / std::filesystem::u8path(cardName) / std::filesystem::u8path(file);
    // An empty string means the folders exist; any text is the reason to stop.
    if (std::string error = CreateOwnerOnlyFolders(m_root, folder); !error.empty()) {
        return {false, error};
    }
    // The name is taken by creating it: another writer's backup of this second gets the next.
    const std::string base = TimeName(time);
    std::string name;
    std::filesystem::path path;
    std::string refusal;
    // Each try creates the candidate exclusively, and success leaves refusal empty. If a try fails
    // and the path exists, the name was taken and the next counter is tried. If nothing exists
    // there, the failure has another cause and ends the loop with its refusal.
    for (int n = 1; n <= kSameSecondNames; ++n) {
        name = Counted(base, n);
        path = folder / std::filesystem::u8path(name + std::string(kExtension));
        refusal = CreateExclusiveFile(path);
        std::error_code ec;
        if (refusal.empty() ||
            !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            break;
        }
    }
    // This is that other failure, or all 999 names of the second already taken, in which case the
    // last refusal is returned.
    if (!refusal.empty()) {
        return {false, refusal};
    }
    // The reserved file is owner-only, and the backup keeps that mode as it replaces it.
    WriteResult result = WriteFileAtomically(path, bytes, {.ownerOnly = true});
    // The reserved empty file is removed so that no zero-length backup stays in the list.
    if (!result.ok) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return result;
    }
    // Giving the backup the replaced file's time is best effort. An error leaves the write's own
    // time in place and does not fail Keep.
    if (written) {
        std::error_code ec;
        std::filesystem::last_write_time(path, *written, ec);
    }
    // The fields follow Backup's order: the id (card/file/name, without the extension), the card
    // folder, the file folder, the time from the name, the file's modification time, the path and
    // the byte count.
    if (kept != nullptr) {
        *kept = {cardName + "/" + file + "/" + name,
                 cardName,
                 file,
                 TimeText(name),
                 FileTimeText(path),
                 path,
                 bytes.size()};
    }
    return result;
}

void BackupStore::Discard(const Backup& backup) const {
    std::error_code ec;
    // Errors are ignored, so a backup that is already gone is no failure.
    std::filesystem::remove(backup.path, ec);
}

void BackupStore::Trim(std::string_view card, std::string_view fileName) const {
    const std::filesystem::path folder = m_root / std::filesystem::u8path(BackupFolderName(card)) /
                                         std::filesystem::u8path(BackupFolderName(fileName));
    const std::vector<std::filesystem::path> files = Entries(folder, false);
    // With 23 backups and 20 kept, i runs from 0 to 2 and the three oldest are removed. With 20 or
    // fewer, nothing is removed.
    for (std::size_t i = 0; i + kBackupsKept < files.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(files[i], ec);
    }
}

std::vector<Backup> BackupStore::List() const {
    std::vector<Backup> backups;
    for (const std::filesystem::path& card : Entries(m_root, true)) {
        for (const std::filesystem::path& file : Entries(card, true)) {
            // Card folders, then their file folders, then backups oldest first: the list comes out
            // grouped by card and file.
            for (const std::filesystem::path& kept : Entries(file, false)) {
                const std::string name = PathText(kept.stem());
                const std::string cardName = PathText(card.filename());
                const std::string fileName = PathText(file.filename());
                std::error_code ec;
                // A size that cannot be read is reported as 0 and the backup is still listed.
                const std::uintmax_t size = std::filesystem::file_size(kept, ec);
                backups.push_back({cardName + "/" + fileName + "/" + name, cardName, fileName,
                                   TimeText(name), FileTimeText(kept), kept, ec ? 0 : size});
            }
        }
    }
    return backups;
}

std::optional<Backup> BackupStore::Find(std::string_view idOrPath) const {
    std::string id(idOrPath);
    // Backslashes become slashes, so an id typed with Windows separators matches the ids that List
    // builds.
    std::replace(id.begin(), id.end(), '\\', '/');
    std::error_code ec;
    const std::filesystem::path given = std::filesystem::u8path(idOrPath);
    // weakly_canonical resolves the parts that exist and keeps the rest, so a relative path or one
    // with ".." still matches a backup's path. If it fails, only the id can match.
    const std::filesystem::path absolute = std::filesystem::weakly_canonical(given, ec);
    // The first match in List's order is returned; no match gives nullopt.
    for (const Backup& backup : List()) {
        std::error_code each;
        if (backup.id == id ||
            (!ec && std::filesystem::weakly_canonical(backup.path, each) == absolute && !each)) {
            return backup;
        }
    }
    return std::nullopt;
}

}  // namespace tov::cards
