/*
 * Keeps, for each card, a text register of the files written to it, one line per write holding the
 * file name, a fingerprint of its bytes and a model number. Note appends a line to the register in
 * the card's backup folder and rewrites the whole file atomically, keeping only the newest 200
 * lines. ModelOf scans the same file from its end for the name and fingerprint, and returns the
 * model found there. Both methods do nothing when the backup root is empty. They share Fingerprint
 * and Lines, so the lines one builds are the lines the other reads.
 */
#include "cards/core/WrittenRegister.h"

#include "cards/core/BackupStore.h"
#include "common/FilePath.h"
#include "common/InputFile.h"
#include "common/SafeFileWriter.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace tov::cards {
namespace {

// A register line is about 40 bytes; this many lines are kept, the oldest going first.
constexpr std::size_t kEntriesKept = 200;
// Byte limit passed to ReadInputFile when the register is read; 200 lines of about 40 bytes stay
// well under it.
constexpr std::size_t kMaxRegisterSize = 64 * 1024;
constexpr std::string_view kRegisterName = "written.txt";

// FNV-1a: a file's bytes told apart from another's, not kept secret from anyone.
std::string Fingerprint(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const std::uint8_t byte : bytes) {
        hash = (hash ^ byte) * 0x100000001b3ULL;
    }
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(hash));
    // Sixteen hex digits, a dash and the byte count, so a three-byte file ends in "-3"; two files
    // with the same hash still differ here when their sizes differ.
    return text.data() + std::string("-") + std::to_string(bytes.size());
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    const InputFile input = ReadInputFile(PathText(file), kMaxRegisterSize, false);
    std::vector<std::string> lines;
    std::istringstream text(std::string(input.bytes.begin(), input.bytes.end()));
    // Blank lines are dropped, so they never count toward the lines kept.
    for (std::string line; std::getline(text, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace

WrittenRegister::WrittenRegister(std::filesystem::path backupsRoot)
    : m_root(std::move(backupsRoot)) {}

std::filesystem::path WrittenRegister::fileOf(std::string_view card) const {
    return m_root / std::filesystem::u8path(BackupFolderName(card)) /
           std::filesystem::u8path(kRegisterName);
}

void WrittenRegister::Note(std::string_view card, std::string_view fileName,
                           std::span<const std::uint8_t> bytes, int model) const {
    const std::filesystem::path file = fileOf(card);
    // Nothing is noted without a root, or when the owner-only folders cannot be made (a non-empty
    // return counts as failure).
    if (m_root.empty() || !CreateOwnerOnlyFolders(m_root, file.parent_path()).empty()) {
        return;
    }
    std::vector<std::string> lines = Lines(file);
    std::string entry =
        std::string(fileName) + " " + Fingerprint(bytes) + " " + std::to_string(model);
    // The same bytes written again for the same model: the register already says so.
    if (!lines.empty() && lines.back() == entry) {
        return;
    }
    lines.push_back(std::move(entry));
    std::string text;
    // Starting past the surplus drops the oldest lines: with 201 lines, i starts at 1.
    for (std::size_t i = lines.size() > kEntriesKept ? lines.size() - kEntriesKept : 0;
         i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    WriteFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                        {.ownerOnly = true});
}

std::optional<int> WrittenRegister::ModelOf(std::string_view card, std::string_view fileName,
                                            std::span<const std::uint8_t> bytes) const {
    if (m_root.empty()) {
        return std::nullopt;
    }
    // The trailing space ends the fingerprint's size, so a size of 3 never matches a line whose
    // size is 30.
    const std::string wanted = std::string(fileName) + " " + Fingerprint(bytes) + " ";
    const std::vector<std::string> lines = Lines(fileOf(card));
    // The newest entry for these bytes wins.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->compare(0, wanted.size(), wanted) == 0) {
            // atoi gives 0 for a missing or non-numeric model, and any model of 0 or below reads
            // as none.
            const int model = std::atoi(line->c_str() + wanted.size());
            return model > 0 ? std::optional(model) : std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace tov::cards
