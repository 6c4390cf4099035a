#pragma once

#include "cards/core/CardContents.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tov::batch {

/// At most this many cards are written at once, whatever the number of readers.
inline constexpr std::size_t kMaxParallelCards = 16;

/// The card as "written in this batch already" knows it: its volume serial where the finder
/// read one, so that two cards of the same make, label and size are told apart; else its
/// label, device and size.
std::string CardIdentity(const cards::Card& card);

/// The card for people, always in this order: "TOVCARD (64.0 MiB, serial 1A2B-3C4D)"; without
/// a serial "TOVCARD (64.0 MiB)".
std::string CardSummary(const cards::Card& card);

/// How one card's write ended.
enum class CardResult {
    Written,  ///< written and read back; the card is then ejected
    Checked,  ///< a dry run: every check passed, nothing written, the card stays in and free
    Failed,   ///< not written: the job goes to the next card
};

struct CardWrite {
    CardResult result = CardResult::Failed;
    std::string reason;  ///< Failed: why, in words
};

/// The end of one job on one card, as the front end reports it.
struct CardEnded {
    std::size_t job = 0;  ///< 0-based
    cards::Card card;
    CardWrite write;
    std::optional<cards::EjectResult> eject;  ///< after a write
};

/// Why a job was never written.
enum class Unwritten {
    Stopped,  ///< a stop was asked for before it began
    NoCard,   ///< no card came within the wait limit, or no card can be listed here
};

/// The batch's state for the progress line: what is written, what is being written, the
/// cards present that wait to be taken out. Cards in the order of their device paths.
struct BatchProgress {
    std::size_t done = 0;
    std::size_t target = 0;
    std::vector<cards::Card> writing;
    std::vector<cards::Card> writtenAlready;  ///< present, written in this batch (no --again)
    std::vector<cards::Card> failedHere;      ///< present, failed; taken again once re-inserted
    std::vector<cards::Card> unusable;        ///< present, but the camera or the tool cannot use it
    bool stopping = false;
};

/// What the scheduler needs of its surroundings; tests pass fakes.
struct CardBatchSeams {
    /// The cards present now.
    std::function<std::vector<cards::Card>()> listCards;
    /// Readies `job` for `card` on the scheduler's thread (the front end's own state is read
    /// only there) and gives the write, which runs on a thread of its own: write, read back.
    std::function<std::function<CardWrite()>(std::size_t job, const cards::Card& card)> start;
    /// Ejects a card after its write, on that card's thread.
    std::function<cards::EjectResult(const cards::Card& card)> eject;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
    /// Waits while no card is being written (between two looks for a card).
    std::function<void(std::chrono::milliseconds)> sleep;
    /// Read between writes: once true, no new write starts; those under way finish.
    std::function<bool()> stopRequested;
    /// On the scheduler's thread, one call at a time.
    std::function<void(const CardEnded&)> ended;
    std::function<void(std::size_t job, Unwritten why)> unwritten;
    std::function<void(const BatchProgress&)> progress;  ///< when it changes
};

struct CardBatchOptions {
    std::size_t jobs = 0;  ///< the target: jobs 0..jobs-1, each written to one card
    bool again = false;    ///< a card written in this batch may be written once more
    std::size_t maxParallel = kMaxParallelCards;
    std::chrono::milliseconds poll{500};
    /// How long the batch waits for a card while none is being written; none: until a card
    /// comes or a stop.
    std::optional<std::chrono::milliseconds> waitLimit;
};

struct CardBatchSummary {
    std::size_t done = 0;      ///< written (or checked, in a dry run)
    std::size_t failures = 0;  ///< failed writes, each of a job that went to another card
    std::size_t unwritten = 0;
    bool stopped = false;
};

/// Writes the jobs to the cards present, in parallel: whenever cards are free, the lowest
/// jobs not yet written go to them in the order of their device paths, one write per card on a
/// thread of its own, each ejected once written. A failed card keeps its place until it is
/// taken out, and its job goes to the next card. A card written in this batch already is not
/// taken again (unless `again`, once it has been taken out and put back). Cards that arrive
/// are taken as they come. Ends when every job is written, after a stop (the writes under way
/// finish first), or when no card comes within the wait limit.
CardBatchSummary RunCardBatch(const CardBatchOptions& options, const CardBatchSeams& seams);

}  // namespace tov::batch
