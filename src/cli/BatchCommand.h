#pragma once

#include "cli/CliOptions.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace tov::cli {

struct BatchOptions {
    CommonOptions common;
    std::string settings;              ///< the profile
    std::string cards;                 ///< the CSV: destination, then values by key
    std::optional<std::string> log;    ///< the results as CSV
    std::optional<std::string> clock;  ///< not given: the local clock at each card
    bool again = false;                ///< write a card this batch has written already
    /// The number of cards to write: a lone `card` line that often, else the first of the
    /// `card` lines; not given: each `card` line once.
    std::optional<std::string> copies;
};

/// Set when the user asks the batch to stop (Ctrl+C): no new card is begun, the writes under
/// way are finished.
std::atomic<bool>& BatchStopRequested();

/// How long a `card` row waits between two looks for the next card; tests shorten it.
inline std::chrono::milliseconds batchCardPoll{500};
/// How long the batch waits for a card while none is being written; none: until a card comes
/// or Ctrl+C.
inline std::optional<std::chrono::milliseconds> batchCardWaitLimit;

/// `batch`: the profile written to one destination after the other, each row of the CSV
/// giving a destination (a folder, or "card") and values by key over the profile, checked like
/// --set. `card` rows in a row go to the cards there, all written at once (batch::RunCardBatch),
/// each ejected once written; a card that fails passes its row to the next card. A row with a
/// bad value is reported and skipped. One line per row and card on `out` (the card's label,
/// size and volume serial), the progress ("7 of 12 written and verified") on `err` (one
/// updating line on a terminal), the log as CSV (destination, card, files, result, reason) a
/// row per card as it ends. Exit 0 when every row was written, 2 when a row was skipped, 1
/// when a write failed or the batch was stopped.
int RunBatchCommand(const BatchOptions& options, CliEnvironment& env, std::ostream& out,
                    std::ostream& err);

}  // namespace tov::cli
