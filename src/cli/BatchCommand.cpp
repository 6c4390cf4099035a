#include "cli/BatchCommand.h"

#include "batch/core/CardBatch.h"
#include "cli/FileOutput.h"
#include "cli/SettingInput.h"
#include "cli/StopSignals.h"
#include "cli/WriteCommand.h"
#include "common/FilePath.h"
#include "common/InputFile.h"
#include "common/Models.h"
#include "common/SafeFileWriter.h"
#include "common/Text.h"
#include "profiles/core/Csv.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <mutex>
#include <shared_mutex>
#include <sstream>
#include <thread>

namespace tov::cli {
namespace {

constexpr std::size_t kMaxCardsFileSize = 1024 * 1024;
constexpr std::string_view kDestination = "destination";
// More cards than a day's work: a number past it is a mistake (a serial typed for a count).
constexpr std::size_t kMaxCopies = 10000;

// What the log keeps of a row.
struct Outcome {
    std::string destination;
    std::string card;
    std::string files;
    std::string result;  // written, skipped, failed, stopped, left out
    std::string reason;
};

// The text of `stream` on one line: lines joined with "; ".
std::string OneLine(const std::string& text) {
    std::string line;
    std::istringstream lines(text);
    for (std::string each; std::getline(lines, each);) {
        if (!each.empty()) {
            line += (line.empty() ? "" : "; ") + each;
        }
    }
    return Printable(line);
}

class Progress {
public:
    Progress(std::ostream& err, bool terminal) : m_err(err), m_terminal(terminal) {}
    void show(const std::string& text) {
        if (m_terminal) {
            m_err << "\r\x1b[K" << text << std::flush;
        } else {
            m_err << text << "\n";
        }
    }
    void done() {
        if (m_terminal) {
            m_err << "\r\x1b[K" << std::flush;
        }
    }

private:
    std::ostream& m_err;
    bool m_terminal;
};

}  // namespace

std::atomic<bool>& BatchStopRequested() {
    return StopRequested();
}

namespace {

// One entry of the batch: a line of the cards file, a `card` line once per copy with --copies.
struct Entry {
    std::size_t row = 0;   // in the parsed file, 1 the first line after the column names
    bool leftOut = false;  // a `card` line past --copies
};

bool IsCardLine(const profiles::CsvRow& row) {
    return !row.cells.empty() && TrimSpaces(row.cells.front()) == kOutCard;
}

// The batch as it goes: the checked input, the outputs and the exit code so far.
class BatchRun final {
public:
    BatchRun(const BatchOptions& options, CliEnvironment& env, const profiles::Profile& profile,
             const AppState& state, std::optional<LocalDateTime> clock,
             const std::vector<profiles::CsvRow>& rows, std::vector<Entry> entries,
             std::ofstream& log, std::ostream& out, std::ostream& err)
        : m_options(options), m_env(env), m_profile(profile), m_state(state), m_clock(clock),
          m_rows(rows), m_entries(std::move(entries)), m_log(log), m_out(out),
          m_progress(err, env.terminal) {}

    int Run() {
        for (std::size_t n = 0; n < m_entries.size();) {
            const Entry& entry = m_entries[n];
            if (!IsCardLine(m_rows[entry.row]) || entry.leftOut || BatchStopRequested().load()) {
                OneEntry(n);
                ++n;
                continue;
            }
            // The `card` entries in a row are written together, to every card there.
            std::size_t end = n;
            while (end < m_entries.size() && IsCardLine(m_rows[m_entries[end].row]) &&
                   !m_entries[end].leftOut) {
                ++end;
            }
            CardEntries(n, end);
            n = end;
        }
        m_progress.done();
        return m_code;
    }

    bool logFailed() const { return m_logFailed; }

private:
    std::string Counter(std::size_t n) const {
        return "card " + std::to_string(n + 1) + " of " + std::to_string(m_entries.size());
    }

    void Report(std::size_t n, Outcome& outcome, const std::string& result,
                const std::string& reason) {
        outcome.result = result;
        outcome.reason = reason;
        m_out << Counter(n) << ": " << Printable(outcome.destination)
              << (outcome.card.empty() ? "" : " (" + Printable(outcome.card) + ")") << ": "
              << result << (reason.empty() ? "" : ": " + reason) << "\n";
        if (m_log.is_open()) {
            // Cells come from the cards file and the card's label: safe for a spreadsheet.
            m_log << profiles::CsvLogLine({outcome.destination, outcome.card, outcome.files,
                                           outcome.result, outcome.reason})
                  << "\n"
                  << std::flush;
            m_logFailed = m_logFailed || !m_log;
        }
    }

    Outcome OutcomeOf(std::size_t n) const {
        const profiles::CsvRow& row = m_rows[m_entries[n].row];
        Outcome outcome;
        outcome.destination = row.cells.empty() ? "" : std::string(TrimSpaces(row.cells[0]));
        return outcome;
    }

    // The entry's values over the profile, checked as --set is, and its files; a refusal in
    // `why`.
    std::optional<std::vector<PreparedFile>> Prepare(std::size_t n, std::ostream& why) {
        const profiles::CsvRow& row = m_rows[m_entries[n].row];
        const std::vector<std::string>& header = m_rows.front().cells;
        if (row.cells.size() > header.size()) {
            why << "line " << row.line << " has more cells than the first line names\n";
            return std::nullopt;
        }
        if (row.cells.empty() || TrimSpaces(row.cells[0]).empty()) {
            why << "line " << row.line << " gives no destination\n";
            return std::nullopt;
        }
        std::vector<std::string> setters;
        for (std::size_t c = 1; c < row.cells.size(); ++c) {
            if (!row.cells[c].empty()) {
                setters.push_back(std::string(TrimSpaces(header[c])) + "=" + row.cells[c]);
            }
        }
        profiles::Profile card = m_profile;
        if (!ApplySetters(card, setters, m_state, "", why)) {
            return std::nullopt;
        }
        return PrepareProfileFiles(card, m_state, m_clock, m_env, why);
    }

    static std::string FileNames(const std::vector<PreparedFile>& files) {
        std::string names;
        for (const PreparedFile& file : files) {
            if (!names.empty()) {
                names += ' ';
            }
            names += file.fileName;
        }
        return names;
    }

    // Which files of a card were written before a failure, from the write's own lines.
    static std::string FailureReason(const std::string& said, const std::string& failed) {
        std::string before;
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() > 9 && line.ends_with(": written")) {
                if (!before.empty()) {
                    before += ' ';
                }
                before.append(line, 0, line.size() - 9);
            }
        }
        std::string reason = OneLine(failed);
        if (!before.empty()) {
            reason.append("; written before it: ").append(before);
        }
        return reason;
    }

    // A folder line, a line past --copies or any line after a stop.
    void OneEntry(std::size_t n) {
        Outcome outcome = OutcomeOf(n);
        if (m_entries[n].leftOut) {
            std::string reason = "--copies ";
            reason += Printable(m_options.copies.value_or(""));
            reason += " takes the card lines before it";
            Report(n, outcome, "left out", reason);
            return;
        }
        if (BatchStopRequested().load()) {
            Report(n, outcome, "stopped", "Ctrl+C before this card");
            m_code = kExitWriteFailed;
            return;
        }
        m_progress.show(Counter(n) + ": checking line " +
                        std::to_string(m_rows[m_entries[n].row].line));
        std::ostringstream why;
        const auto files = Prepare(n, why);
        if (!files) {
            Report(n, outcome, "skipped", OneLine(why.str()));
            m_code = m_code == kExitOk ? kExitBadInput : m_code;
            return;
        }
        outcome.files = FileNames(*files);
        m_progress.show(Counter(n) + ": writing " + Printable(outcome.files) + " to " +
                        Printable(outcome.destination));
        std::ostringstream said;
        std::ostringstream failed;
        const int result =
            WritePreparedFiles(*files, writes::Destination{outcome.destination, std::nullopt},
                               m_state, m_options.common, m_env, said, failed);
        if (result != kExitOk) {
            Report(n, outcome, "failed", FailureReason(said.str(), failed.str()));
            m_code = kExitWriteFailed;
            return;
        }
        Report(n, outcome, m_options.common.dryRun ? "would write" : "written", "");
    }

    // Built by appending: GCC 12 at -O3 warns falsely on a literal plus a string.
    std::string ProgressText(const batch::BatchProgress& progress) const {
        std::string text = std::to_string(progress.done);
        text += " of ";
        text += std::to_string(progress.target);
        text += m_options.common.dryRun ? " checked (--dry-run)" : " written and verified";
        const auto each = [&](const std::vector<cards::Card>& list, std::string_view lead,
                              std::string_view between, std::string_view after) {
            for (std::size_t n = 0; n < list.size(); ++n) {
                text += n == 0 ? lead : between;
                text += batch::CardSummary(list[n]);
                text += after;
            }
        };
        each(progress.writing, m_options.common.dryRun ? "; checking " : "; writing ", ", ", "");
        each(progress.writtenAlready, "; ", "; ",
             " was written in this batch already (--again writes it once more)");
        each(progress.failedHere, "; ", "; ", " failed (take it out to try it again)");
        for (const cards::Card& card : progress.unusable) {
            text += "; ";
            text += batch::CardSummary(card);
            const std::vector<std::string> warnings = cards::CardWarnings(card);
            for (std::size_t n = 0; n < warnings.size(); ++n) {
                text += n == 0 ? ": " : ", ";
                text += warnings[n];
            }
        }
        if (progress.stopping) {
            text += "; stopping: the cards being written are finished first";
        } else if (progress.done + progress.writing.size() < progress.target) {
            text += "; insert the next card";
        }
        return Printable(text);
    }

    // The `card` entries first..end-1: each checked, then written to the cards there, as
    // many at once as there are cards.
    void CardEntries(std::size_t first, std::size_t end) {
        std::vector<std::size_t> jobs;  // entries, by job
        std::vector<std::vector<PreparedFile>> prepared;
        for (std::size_t n = first; n < end; ++n) {
            std::ostringstream why;
            auto files = Prepare(n, why);
            if (!files) {
                Outcome outcome = OutcomeOf(n);
                Report(n, outcome, "skipped", OneLine(why.str()));
                m_code = m_code == kExitOk ? kExitBadInput : m_code;
                continue;
            }
            jobs.push_back(n);
            prepared.push_back(std::move(*files));
        }
        if (jobs.empty()) {
            return;
        }

        // Listing the cards opens each card's root folder, and an unmount at that moment
        // fails as busy: no card is listed (by the batch or by a write's check) while one is
        // ejected. The ejects go one at a time too (D-Bus or a helper program, and this
        // program runs no Qt event loop of its own).
        std::shared_mutex ejecting;
        CliEnvironment env = m_env;
        if (m_env.listCards) {
            env.listCards = [&] {
                const std::shared_lock lock(ejecting);
                return m_env.listCards();
            };
        }
        env.ejectCard = [&](const cards::Card& card) {
            const std::unique_lock lock(ejecting);
            return m_env.ejectCard ? m_env.ejectCard(card)
                                   : EjectResult{false, "cannot eject here"};
        };
        batch::CardBatchSeams seams;
        seams.listCards = env.listCards;
        seams.start = [&](std::size_t job,
                          const cards::Card& card) -> std::function<batch::CardWrite()> {
            std::vector<PreparedFile> files = prepared[job];
            if (!m_clock) {
                // The camera's clock is the local clock at the card, not at the start.
                std::ostringstream why;
                if (auto now = Prepare(jobs[job], why)) {
                    files = std::move(*now);
                }
            }
            const bool dryRun = m_options.common.dryRun;
            return [this, &env, files = std::move(files), card, dryRun] {
                std::ostringstream said;
                std::ostringstream failed;
                const int result =
                    WritePreparedFiles(files, writes::Destination{card.mountPoint, card}, m_state,
                                       m_options.common, env, said, failed);
                if (result != kExitOk) {
                    return batch::CardWrite{batch::CardResult::Failed,
                                            FailureReason(said.str(), failed.str())};
                }
                return batch::CardWrite{
                    dryRun ? batch::CardResult::Checked : batch::CardResult::Written, ""};
            };
        };
        seams.eject = env.ejectCard;
        seams.stopRequested = [] {
            return BatchStopRequested().load();
        };
        seams.sleep = [](std::chrono::milliseconds pause) {
            std::this_thread::sleep_for(pause);
        };
        seams.progress = [&](const batch::BatchProgress& progress) {
            m_progress.show(ProgressText(progress));
        };
        seams.ended = [&](const batch::CardEnded& ended) {
            const std::size_t n = jobs[ended.job];
            Outcome outcome = OutcomeOf(n);
            outcome.card = batch::CardSummary(ended.card);
            outcome.files = FileNames(prepared[ended.job]);
            switch (ended.write.result) {
            case batch::CardResult::Checked:
                // Every check ran; nothing was written, so the card stays in.
                Report(n, outcome, "would write", "");
                break;
            case batch::CardResult::Written:
                Report(n, outcome, "written",
                       ended.eject && ended.eject->ok ? std::string("ejected; insert the next card")
                       : ended.eject                  ? OneLine(ended.eject->message)
                                                      : std::string());
                break;
            case batch::CardResult::Failed:
                Report(n, outcome, "failed",
                       ended.write.reason + "; the line goes to the next card");
                m_code = kExitWriteFailed;
                break;
            }
        };
        seams.unwritten = [&](std::size_t job, batch::Unwritten why) {
            const std::size_t n = jobs[job];
            Outcome outcome = OutcomeOf(n);
            outcome.files = FileNames(prepared[job]);
            const bool stopped = why == batch::Unwritten::Stopped;
            Report(n, outcome, stopped ? "stopped" : "failed",
                   stopped ? "Ctrl+C before this card" : "no memory card found");
            m_code = kExitWriteFailed;
        };
        batch::RunCardBatch({.jobs = jobs.size(),
                             .again = m_options.again,
                             .maxParallel = batch::kMaxParallelCards,
                             .poll = batchCardPoll,
                             .waitLimit = batchCardWaitLimit},
                            seams);
    }

    const BatchOptions& m_options;
    CliEnvironment& m_env;
    const profiles::Profile& m_profile;
    const AppState& m_state;
    std::optional<LocalDateTime>
        m_clock;  ///< the checked --clock; none: the local clock at each card
    const std::vector<profiles::CsvRow>& m_rows;
    std::vector<Entry> m_entries;
    std::ofstream& m_log;
    std::ostream& m_out;
    Progress m_progress;
    bool m_logFailed = false;
    int m_code = kExitOk;
};

}  // namespace

int RunBatchCommand(const BatchOptions& options, CliEnvironment& env, std::ostream& out,
                    std::ostream& err) {
    const auto profile = ReadProfileFile(options.settings, StoredAppState(env), env, err);
    if (!profile) {
        return kExitBadInput;
    }
    // A destination is per row: the folder check of the file commands takes a placeholder.
    const auto state = ResolveFileCommandState(options.common, "rows", env, err, profile->model);
    if (!state) {
        return kExitBadInput;
    }
    const CheckedOption<LocalDateTime> clock = CheckedOptionalClock(options.clock, *state, err);
    if (!clock.ok) {
        return kExitBadInput;
    }
    const InputFile input = ReadInputFile(options.cards, kMaxCardsFileSize);
    std::string csvError;
    const auto rows =
        input.error.empty() && !input.truncated
            ? profiles::ParseCsv(std::string(input.bytes.begin(), input.bytes.end()), csvError)
            : std::nullopt;
    const std::string cardsFile = "--cards " + Printable(options.cards);
    if (!rows) {
        err << cardsFile << ": "
            << (!input.error.empty() ? input.error
                : input.truncated    ? std::string("too large for a list of cards")
                                     : csvError)
            << "\n";
        return kExitBadInput;
    }
    if (rows->empty() || rows->front().cells.empty() ||
        !SameIgnoringCase(TrimSpaces(rows->front().cells.front()), kDestination)) {
        err << cardsFile
            << ": the first line names the columns, the first \"destination\" (a folder or "
               "\"card\"), then settings keys (serialChars,phone1,...)\n";
        return kExitBadInput;
    }
    if (!CheckCardColumns(*profile, rows->front().cells, *state, cardsFile + ": ", err)) {
        return kExitBadInput;
    }

    // The entries: every line once; with --copies N a lone `card` line N times, or the first
    // N of several.
    const auto cardLines =
        static_cast<std::size_t>(std::count_if(rows->begin() + 1, rows->end(), IsCardLine));
    std::optional<std::size_t> copies;
    if (options.copies) {
        const std::string& text = *options.copies;
        std::size_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        std::string given = "--copies ";
        given += Printable(text);
        if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
            value > kMaxCopies) {
            err << given << ": give the number of cards, 1 to " << kMaxCopies << "\n";
            return kExitBadInput;
        }
        if (cardLines == 0) {
            err << given << ": " << cardsFile
                << " has no \"card\" line; copies are written to cards\n";
            return kExitBadInput;
        }
        if (cardLines > 1 && cardLines < value) {
            err << given << ": " << cardsFile << " has " << cardLines
                << " \"card\" lines; give one (every card the same) or at least " << value << "\n";
            return kExitBadInput;
        }
        copies = value;
    }
    std::vector<Entry> entries;
    std::size_t cardsSoFar = 0;
    for (std::size_t row = 1; row < rows->size(); ++row) {
        if (!IsCardLine((*rows)[row]) || !copies) {
            entries.push_back({row, false});
        } else if (cardLines == 1) {
            entries.insert(entries.end(), *copies, Entry{row, false});
        } else {
            entries.push_back({row, ++cardsSoFar > *copies});
        }
    }

    // The log is checked before the first card is written: a batch that cannot keep its log
    // writes nothing.
    const std::filesystem::path logPath = options.log ? UserFilePath(*options.log) : "";
    if (options.log) {
        std::error_code ec;
        const auto there = std::filesystem::symlink_status(logPath, ec).type();
        std::string refusal = FolderRefusal(logPath.parent_path());
        if (refusal.empty() && there != std::filesystem::file_type::not_found &&
            there != std::filesystem::file_type::regular) {
            refusal = std::string(kNotRegularTarget);
        }
        if (!refusal.empty()) {
            err << "--log " << Printable(*options.log) << ": " << refusal
                << "; nothing was written\n";
            return kExitBadInput;
        }
    }

    // The log is written as the batch goes, a row per card as it ends, so that a batch that
    // is stopped or killed leaves the rows of what it did.
    std::ofstream log;
    if (options.log) {
        log.open(logPath, std::ios::binary | std::ios::trunc);
        log << profiles::CsvLogLine({"destination", "card", "files", "result", "reason"}) << "\n"
            << std::flush;
        if (!log) {
            err << "--log " << Printable(*options.log) << ": cannot be written; nothing was "
                << "written\n";
            return kExitBadInput;
        }
    }

    // Ctrl+C, SIGTERM and SIGHUP stop the batch between cards; a closed output does not.
    const StopSignalGuard stopSignals;
    BatchStopRequested().store(false);
    BatchRun run(options, env, *profile, *state, clock.value, *rows, std::move(entries), log, out,
                 err);
    int code = run.Run();
    if (run.logFailed()) {
        err << "--log " << Printable(*options.log) << ": a row could not be written\n";
        code = kExitWriteFailed;
    }
    return code;
}

}  // namespace tov::cli
