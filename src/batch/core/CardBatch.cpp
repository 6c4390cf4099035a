/*
 * Runs a batch of numbered jobs on whatever cards a polling loop finds, with one writing thread
 * per card. RunCardBatch runs on the caller's thread. Each round it collects the writes that ended
 * from Workers, lists the cards present in device order and gives the lowest pending job to each
 * free card while the parallel limit allows. Three string keys track the cards: PlaceOf marks busy
 * places, CardIdentity marks cards already written, and HeldKey, which joins the two, marks held
 * cards. Workers shares a mutex-guarded queue of ended writes with its threads. Progress goes out
 * only when its Signature text changes.
 */
#include "batch/core/CardBatch.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

namespace tov::batch {
namespace {

// Where a card sits, and which card it is: a failed card is held back while this stays the
// same, and a card that is written is busy under it.
std::string PlaceOf(const cards::Card& card) {
    // The newline between the parts keeps them from running together, so device "ab" with mount
    // "c" and device "a" with mount "bc" give different keys.
    std::string place = card.device;
    place += '\n';
    place += card.mountPoint;
    return place;
}

// Because the key holds both place and identity, a held card is freed when it leaves that reader
// or when another card takes its place.
std::string HeldKey(const cards::Card& card) {
    std::string key = PlaceOf(card);
    key += '\n';
    key += CardIdentity(card);
    return key;
}

// The device path decides first, and the mount point only breaks ties. This order decides which
// free card takes the lowest job, and how ended writes and progress lists are reported.
bool InDeviceOrder(const cards::Card& a, const cards::Card& b) {
    return std::tie(a.device, a.mountPoint) < std::tie(b.device, b.mountPoint);
}

// The progress as text, to tell whether it changed since it was last shown.
std::string Signature(const BatchProgress& progress) {
    // Counts, the stop flag, then the four lists, each after " |". A card that moves from one list
    // to another changes the text even when no count changes.
    std::string text = std::to_string(progress.done) + "/" + std::to_string(progress.target) +
                       (progress.stopping ? " stop" : "");
    for (const auto* list :
         {&progress.writing, &progress.writtenAlready, &progress.failedHere, &progress.unusable}) {
        text += " |";
        for (const cards::Card& card : *list) {
            text += ' ';
            text += HeldKey(card);
        }
    }
    return text;
}

// The writes under way and what they gave back, shared with their threads.
class Workers final {
public:
    Workers() = default;
    // Each thread captures this, so a copy would leave its threads writing into the original
    // object.
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    // Joining here keeps a thread from outliving the mutex and queue it reports to, for instance
    // when a callback throws out of RunCardBatch while writes still run.
    ~Workers() {
        for (auto& [job, thread] : m_threads) {
            thread.join();
        }
    }

    // The card is copied into the thread and the write moved in, but eject is held by reference,
    // so the seams' eject must outlive every thread. RunCardBatch's local Workers ensures this by
    // joining before it returns.
    void Start(std::size_t job, const cards::Card& card, std::function<CardWrite()> write,
               const std::function<cards::EjectResult(const cards::Card&)>& eject) {
        m_threads.emplace(
            job, std::thread([this, job, card, write = std::move(write), &eject] {
                // eject stays empty unless the write came back Written. A missing write callback
                // counts as a Failed write.
                CardEnded ended{job, card, {}, std::nullopt};
                try {
                    ended.write =
                        write ? write() : CardWrite{CardResult::Failed, "nothing to write"};
                    if (ended.write.result == CardResult::Written) {
                        ended.eject =
                            eject ? eject(card) : cards::EjectResult{false, "cannot eject here"};
                    }
                } catch (const std::exception& e) {
                    // An exception from either the write or the eject ends the card as Failed,
                    // with the exception's message as the reason.
                    ended.write = {CardResult::Failed, e.what()};
                }
                // The lock is taken only after the work, so writes run in parallel. Pushing and
                // notifying under the lock means Wait's predicate cannot miss the entry.
                const std::lock_guard lock(m_mutex);
                m_finished.push_back(std::move(ended));
                m_changed.notify_all();
            }));
    }

    /// The writes that ended since the last call, their threads joined; in device order.
    std::vector<CardEnded> Collect() {
        std::vector<CardEnded> ended;
        {
            const std::lock_guard lock(m_mutex);
            // The queue is moved out under the lock, and the joins happen outside it. Each thread
            // pushes its entry as its last step, so join returns at once.
            ended.assign(std::make_move_iterator(m_finished.begin()),
                         std::make_move_iterator(m_finished.end()));
            m_finished.clear();
        }
        for (const CardEnded& each : ended) {
            const auto thread = m_threads.find(each.job);
            // Each ended entry comes from one Start, so find always hits. A failed job is started
            // again only after this erase, so Start's emplace never meets a job still in the map.
            thread->second.join();
            m_threads.erase(thread);
        }
        // Threads finish in any order; sorting lets the ended callback see them in device order.
        std::sort(ended.begin(), ended.end(), [](const CardEnded& a, const CardEnded& b) {
            return InDeviceOrder(a.card, b.card);
        });
        return ended;
    }

    /// Waits until a write ends or `limit` passes.
    void Wait(std::chrono::milliseconds limit) {
        std::unique_lock lock(m_mutex);
        // The predicate returns at once if entries already wait, and it guards against spurious
        // wakeups. On timeout the caller still gets control back to look for new cards and stop
        // requests.
        m_changed.wait_for(lock, limit, [this] { return !m_finished.empty(); });
    }

    // This counts threads not yet collected, including ones that have already pushed their result.
    std::size_t Running() const { return m_threads.size(); }

private:
    // Touched only from the scheduler's thread (Start, Collect, Running, the destructor), so it
    // needs no lock.
    std::map<std::size_t, std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Filled by the worker threads under m_mutex and emptied by Collect.
    std::deque<CardEnded> m_finished;
};

}  // namespace

std::string CardIdentity(const cards::Card& card) {
    // With a serial, the identity ignores label, device and size, so the same card is still known
    // as written in another reader. Without one, label "TOVCARD" on device "/dev/sdb" with
    // 67108864 bytes gives "TOVCARD /dev/sdb 67108864".
    if (!card.serial.empty()) {
        std::string identity = "serial ";
        identity += card.serial;
        return identity;
    }
    std::string identity = card.label;
    identity += ' ';
    identity += card.device;
    identity += ' ';
    identity += std::to_string(card.totalBytes);
    return identity;
}

std::string CardSummary(const cards::Card& card) {
    // A card without a label is shown by its mount point.
    std::string text = card.label.empty() ? card.mountPoint : card.label;
    text += " (";
    text += cards::SizeText(card.totalBytes);
    if (!card.serial.empty()) {
        text += ", serial ";
        text += card.serial;
    }
    text += ')';
    return text;
}

CardBatchSummary RunCardBatch(const CardBatchOptions& options, const CardBatchSeams& seams) {
    CardBatchSummary summary;
    // Holds the jobs not yet started, plus the failed jobs put back. As a std::set its begin() is
    // always the lowest job.
    std::set<std::size_t> pending;
    for (std::size_t job = 0; job < options.jobs; ++job) {
        pending.insert(job);
    }
    std::set<std::string> written;  // identities
    std::set<std::string> held;     // failed cards, until they are taken out
    std::map<std::string, cards::Card> busy;
    // The clamp keeps at least one write possible when maxParallel is 0, and cuts larger values to
    // kMaxParallelCards: 40 gives 16.
    const std::size_t parallel = std::clamp<std::size_t>(options.maxParallel, 1, kMaxParallelCards);
    const auto stopAsked = [&] {
        // With no stopRequested callback, no stop is ever asked.
        return seams.stopRequested && seams.stopRequested();
    };
    // Reset by every started and every ended write; the wait limit is measured from it.
    auto lastActivity = seams.now();
    // Starts empty, and a Signature always holds a "/", so the first progress is always reported.
    std::string shown;
    // Tells a wait-limit or no-lister end apart from a stop when the remaining jobs are reported
    // unwritten.
    bool noCard = false;

    Workers workers;
    while (true) {
        // Collecting first puts a just-failed job back in pending before this round hands out
        // jobs.
        for (CardEnded& ended : workers.Collect()) {
            busy.erase(PlaceOf(ended.card));
            switch (ended.write.result) {
            case CardResult::Written:
                written.insert(CardIdentity(ended.card));
                // Because the held test comes before the `again` test below, a card written with
                // `again` is not rewritten until it has been taken out and put back.
                held.insert(HeldKey(ended.card));  // not written again while it stays in
                ++summary.done;
                break;
            // A checked card is neither held nor remembered as written, so in the same round it
            // can take the next job.
            case CardResult::Checked:
                ++summary.done;
                break;
            case CardResult::Failed:
                held.insert(HeldKey(ended.card));
                // The job goes back for the next card, and holding this card keeps it from taking
                // that job again.
                pending.insert(ended.job);
                ++summary.failures;
                break;
            }
            lastActivity = seams.now();
            if (seams.ended) {
                seams.ended(ended);
            }
        }
        const bool stopping = stopAsked();
        summary.stopped = summary.stopped || stopping;
        // Every exit from the loop needs no write to be running, so no thread is left when the
        // summary is built.
        if (pending.empty() && workers.Running() == 0) {
            break;
        }
        if (stopping && workers.Running() == 0) {
            break;
        }
        // With no lister no card can ever come, so the remaining jobs are reported as NoCard.
        if (!seams.listCards && workers.Running() == 0) {
            noCard = true;
            break;
        }

        std::vector<cards::Card> present =
            seams.listCards ? seams.listCards() : std::vector<cards::Card>{};
        std::sort(present.begin(), present.end(), InDeviceOrder);
        // A held card that was taken out (or replaced) is free again when it comes back.
        std::set<std::string> stillHeld;
        for (const cards::Card& card : present) {
            if (held.contains(HeldKey(card))) {
                stillHeld.insert(HeldKey(card));
            }
        }
        held = std::move(stillHeld);

        BatchProgress progress;
        progress.target = options.jobs;
        progress.stopping = stopping;
        for (const cards::Card& card : present) {
            if (busy.contains(PlaceOf(card))) {
                continue;
            }
            const bool writtenHere = written.contains(CardIdentity(card));
            // The tests run in order: unusable, then held (sorted by whether it was written here),
            // then written without `again`. A card left over because of a stop, no pending job or
            // a full parallel limit goes in no list.
            if (!cards::CardWarnings(card).empty()) {
                progress.unusable.push_back(card);
            } else if (held.contains(HeldKey(card))) {
                (writtenHere ? progress.writtenAlready : progress.failedHere).push_back(card);
            } else if (writtenHere && !options.again) {
                progress.writtenAlready.push_back(card);
            } else if (!stopping && !pending.empty() && workers.Running() < parallel) {
                // Cards are visited in device order, so the lowest job goes to the first free
                // device.
                const std::size_t job = *pending.begin();
                pending.erase(pending.begin());
                // The place is marked busy before the thread starts, so the next round skips this
                // card even if it is still listed.
                busy.emplace(PlaceOf(card), card);
                // seams.start runs here on the scheduler's thread. If it is missing, the write is
                // null and the card ends as Failed "nothing to write".
                workers.Start(job, card, seams.start ? seams.start(job, card) : nullptr,
                              seams.eject);
                lastActivity = seams.now();
            }
        }
        progress.done = summary.done;
        // Taken from busy, so a card still being written shows here even after it stops being
        // listed.
        for (const auto& [place, card] : busy) {
            progress.writing.push_back(card);
        }
        std::sort(progress.writing.begin(), progress.writing.end(), InDeviceOrder);
        // The signature is built twice, but the callback runs only when it differs from the last
        // one shown.
        if (seams.progress && Signature(progress) != shown) {
            shown = Signature(progress);
            seams.progress(progress);
        }

        if (workers.Running() > 0) {
            // While writes run, the loop waits on the workers instead of sleeping, so an ended
            // write is handled as soon as it comes.
            workers.Wait(options.poll);
            continue;
        }
        // The wait limit only runs out while no write runs; with no limit the loop waits until a
        // card or a stop.
        if (options.waitLimit && seams.now() - lastActivity >= *options.waitLimit) {
            noCard = true;
            break;
        }
        if (seams.sleep) {
            // A sleep seam lets tests skip real waiting.
            seams.sleep(options.poll);
        } else {
            std::this_thread::sleep_for(options.poll);
        }
    }
    // The count as the batch ends: "3 of 3", or how far it came.
    if (seams.progress) {
        // The last report carries only the counts and the stop flag, with empty lists. It is sent
        // even when it matches the previous one.
        BatchProgress last;
        last.done = summary.done;
        last.target = options.jobs;
        last.stopping = summary.stopped;
        seams.progress(last);
    }
    // Jobs that failed and never found another card count here too. A stop wins over NoCard.
    for (const std::size_t job : pending) {
        ++summary.unwritten;
        if (seams.unwritten) {
            seams.unwritten(job,
                            noCard && !summary.stopped ? Unwritten::NoCard : Unwritten::Stopped);
        }
    }
    return summary;
}

}  // namespace tov::batch
