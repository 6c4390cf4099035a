#include "batch/core/CardBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tov::batch {
namespace {

using namespace std::chrono_literals;

cards::Card FakeCard(const std::string& device, const std::string& serial,
                     const std::string& label = "TOVCARD") {
    cards::Card card;
    card.device = device;
    card.mountPoint = "/media/" + label + "-" + device.substr(5);
    card.label = label;
    card.serial = serial;
    card.format = cards::VolumeFormat::ExFat;
    card.fileSystem = "exFAT";
    card.totalBytes = 64ULL << 20;
    return card;
}

// Readers with cards in them, as the seams see them: a write ends as `behaviour` says, an
// eject takes the card out. Writes run on the batch's threads, so everything is locked.
class FakeReaders {
public:
    explicit FakeReaders(std::vector<cards::Card> present) : m_present(std::move(present)) {}

    std::function<CardWrite(std::size_t job, const cards::Card& card)> behaviour;
    std::function<void(const CardEnded&)> onEnded;
    std::atomic<bool> stop = false;

    void Insert(const cards::Card& card) {
        const std::lock_guard lock(m_mutex);
        m_present.push_back(card);
    }
    // Blocks a write until `count` writes have begun: they run at the same time.
    bool WaitForWrites(std::size_t count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [&] { return m_begun >= count; });
    }

    CardBatchSeams Seams() {
        CardBatchSeams seams;
        seams.listCards = [this] {
            const std::lock_guard lock(m_mutex);
            return m_present;
        };
        seams.start = [this](std::size_t job, const cards::Card& card) {
            return [this, job, card] {
                {
                    const std::lock_guard lock(m_mutex);
                    writes.emplace_back(job, card.device);
                    ++m_begun;
                    m_changed.notify_all();
                }
                return behaviour ? behaviour(job, card) : CardWrite{CardResult::Written, ""};
            };
        };
        seams.eject = [this](const cards::Card& card) {
            const std::lock_guard lock(m_mutex);
            ejected.push_back(card.device);
            std::erase_if(m_present, [&](const cards::Card& c) { return c.device == card.device; });
            return cards::EjectResult{true, "may be removed"};
        };
        // The clock moves only while the batch waits for a card.
        seams.now = [this] {
            return std::chrono::steady_clock::time_point(m_clock.load());
        };
        seams.sleep = [this](std::chrono::milliseconds pause) {
            m_clock = m_clock.load() + pause;
        };
        seams.stopRequested = [this] {
            return stop.load();
        };
        seams.ended = [this](const CardEnded& ended) {
            endings.push_back(std::to_string(ended.job) + " " + ended.card.device + " " +
                              (ended.write.result == CardResult::Failed ? "failed: " : "written") +
                              ended.write.reason);
            if (onEnded) {
                onEnded(ended);
            }
        };
        seams.unwritten = [this](std::size_t job, Unwritten why) {
            unwritten.emplace_back(job, why);
        };
        seams.progress = [this](const BatchProgress& progress) {
            progressSeen.push_back(progress);
        };
        return seams;
    }

    std::vector<std::pair<std::size_t, std::string>> writes;  // job, device
    std::vector<std::string> ejected;
    std::vector<std::string> endings;
    std::vector<std::pair<std::size_t, Unwritten>> unwritten;
    std::vector<BatchProgress> progressSeen;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<cards::Card> m_present;
    std::size_t m_begun = 0;
    std::atomic<std::chrono::steady_clock::duration> m_clock{};
};

CardBatchOptions Jobs(std::size_t jobs) {
    return {.jobs = jobs, .poll = 1ms, .waitLimit = 1s};
}

std::vector<std::pair<std::size_t, std::string>>
Sorted(std::vector<std::pair<std::size_t, std::string>> pairs) {
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Three cards listed in any order: the jobs go to them by device path, all three written at
// once (each write waits for the other two to begin), each ejected.
TEST(CardBatchTest, JobsGoToCardsInDeviceOrderAllAtOnce) {
    FakeReaders readers({FakeCard("/dev/sdc1", "CCCC-0003"), FakeCard("/dev/sda1", "AAAA-0001"),
                         FakeCard("/dev/sdb1", "BBBB-0002")});
    readers.behaviour = [&](std::size_t, const cards::Card&) {
        return readers.WaitForWrites(3) ? CardWrite{CardResult::Written, ""}
                                        : CardWrite{CardResult::Failed, "not in parallel"};
    };
    const CardBatchSummary summary = RunCardBatch(Jobs(3), readers.Seams());
    EXPECT_EQ(summary.done, 3U);
    EXPECT_EQ(summary.failures, 0U);
    EXPECT_EQ(Sorted(readers.writes), (std::vector<std::pair<std::size_t, std::string>>{
                                          {0, "/dev/sda1"}, {1, "/dev/sdb1"}, {2, "/dev/sdc1"}}));
    std::sort(readers.ejected.begin(), readers.ejected.end());
    EXPECT_EQ(readers.ejected, (std::vector<std::string>{"/dev/sda1", "/dev/sdb1", "/dev/sdc1"}));
    // The progress lists the cards being written by device path.
    const auto all = std::find_if(readers.progressSeen.begin(), readers.progressSeen.end(),
                                  [](const BatchProgress& p) { return p.writing.size() == 3; });
    ASSERT_NE(all, readers.progressSeen.end());
    EXPECT_EQ(all->writing[0].device + all->writing[1].device + all->writing[2].device,
              "/dev/sda1/dev/sdb1/dev/sdc1");
}

// A card that fails does not stop the others; it stays in, is not taken again while it stays,
// and its job goes to the next card that comes.
TEST(CardBatchTest, AFailedCardPassesItsJobToTheNextCard) {
    FakeReaders readers({FakeCard("/dev/sda1", "AAAA-0001"), FakeCard("/dev/sdb1", "BBBB-0002"),
                         FakeCard("/dev/sdc1", "CCCC-0003")});
    readers.behaviour = [](std::size_t, const cards::Card& card) {
        return card.device == "/dev/sdb1" ? CardWrite{CardResult::Failed, "read-back differs"}
                                          : CardWrite{CardResult::Written, ""};
    };
    readers.onEnded = [&](const CardEnded& ended) {
        if (ended.write.result == CardResult::Failed) {
            readers.Insert(FakeCard("/dev/sdd1", "DDDD-0004"));
        }
    };
    const CardBatchSummary summary = RunCardBatch(Jobs(3), readers.Seams());
    EXPECT_EQ(summary.done, 3U);
    EXPECT_EQ(summary.failures, 1U);
    EXPECT_EQ(Sorted(readers.writes),
              (std::vector<std::pair<std::size_t, std::string>>{
                  {0, "/dev/sda1"}, {1, "/dev/sdb1"}, {1, "/dev/sdd1"}, {2, "/dev/sdc1"}}));
    EXPECT_EQ(std::count(readers.endings.begin(), readers.endings.end(),
                         "1 /dev/sdb1 failed: read-back differs"),
              1);
    EXPECT_EQ(std::count(readers.ejected.begin(), readers.ejected.end(), "/dev/sdb1"), 0);
}

// A card put in while another is written is taken at once, not after the write.
TEST(CardBatchTest, ACardArrivingMidRunIsTakenAsItComes) {
    FakeReaders readers({FakeCard("/dev/sdb1", "BBBB-0002")});
    readers.behaviour = [&](std::size_t job, const cards::Card&) {
        if (job == 0) {
            readers.Insert(FakeCard("/dev/sda1", "AAAA-0001"));
            // The first write goes on only once the second has begun beside it.
            if (!readers.WaitForWrites(2)) {
                return CardWrite{CardResult::Failed, "the second card waited"};
            }
        }
        return CardWrite{CardResult::Written, ""};
    };
    const CardBatchSummary summary = RunCardBatch(Jobs(2), readers.Seams());
    EXPECT_EQ(summary.done, 2U);
    EXPECT_EQ(summary.failures, 0U);
    EXPECT_EQ(readers.writes, (std::vector<std::pair<std::size_t, std::string>>{{0, "/dev/sdb1"},
                                                                                {1, "/dev/sda1"}}));
}

// The same card is told by its volume serial, in any reader and under any label; two cards
// alike but for their serials are two cards.
TEST(CardBatchTest, TheSameSerialTwice) {
    const struct {
        const char* name;
        cards::Card second;
        bool again;
        bool written;
    } cases[] = {
        {"the same serial in another reader", FakeCard("/dev/sdb1", "AAAA-0001", "OTHER"), false,
         false},
        {"the same serial, --again", FakeCard("/dev/sdb1", "AAAA-0001"), true, true},
        {"alike but another serial", FakeCard("/dev/sda1", "AAAA-0002"), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeReaders readers({FakeCard("/dev/sda1", "AAAA-0001")});
        const cards::Card second = c.second;
        readers.onEnded = [&](const CardEnded& ended) {
            if (ended.job == 0) {
                readers.Insert(second);  // once the first is ejected
            }
        };
        CardBatchOptions options = Jobs(2);
        options.again = c.again;
        const CardBatchSummary summary = RunCardBatch(options, readers.Seams());
        EXPECT_EQ(summary.done, c.written ? 2U : 1U);
        EXPECT_EQ(readers.writes.size(), c.written ? 2U : 1U);
        if (!c.written) {
            // It waits for another card, saying why this one is not taken, then gives up.
            EXPECT_EQ(readers.unwritten,
                      (std::vector<std::pair<std::size_t, Unwritten>>{{1, Unwritten::NoCard}}));
            const auto said =
                std::find_if(readers.progressSeen.begin(), readers.progressSeen.end(),
                             [](const BatchProgress& p) { return !p.writtenAlready.empty(); });
            ASSERT_NE(said, readers.progressSeen.end());
            EXPECT_EQ(said->writtenAlready.front().label, "OTHER");
        }
    }
}

// One reader, cards put in one after the other: the count goes up to the target and the
// batch ends by itself there, leaving a further card alone.
TEST(CardBatchTest, TheCountEndsTheBatch) {
    FakeReaders readers({FakeCard("/dev/sda1", "0000-0001")});
    int next = 2;
    readers.onEnded = [&](const CardEnded&) {
        readers.Insert(FakeCard("/dev/sda1", "0000-000" + std::to_string(next++)));
    };
    const CardBatchSummary summary = RunCardBatch(Jobs(3), readers.Seams());
    EXPECT_EQ(summary.done, 3U);
    EXPECT_EQ(readers.writes.size(), 3U);
    EXPECT_TRUE(readers.unwritten.empty());
    std::vector<std::size_t> counts;
    for (const BatchProgress& progress : readers.progressSeen) {
        EXPECT_EQ(progress.target, 3U);
        if (counts.empty() || counts.back() != progress.done) {
            counts.push_back(progress.done);
        }
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 2, 3}));
}

// A stop while two cards are written: both finish and are ejected, no new write begins, the
// rest are unwritten as stopped. With no card listing at all nothing is written.
TEST(CardBatchTest, StopBetweenWrites) {
    FakeReaders readers(
        {FakeCard("/dev/sda1", "A"), FakeCard("/dev/sdb1", "B"), FakeCard("/dev/sdc1", "C")});
    readers.behaviour = [&](std::size_t job, const cards::Card&) {
        if (job == 0) {
            readers.stop = true;
        }
        std::this_thread::sleep_for(10ms);
        return CardWrite{CardResult::Written, ""};
    };
    CardBatchOptions options = Jobs(5);
    options.maxParallel = 2;
    const CardBatchSummary summary = RunCardBatch(options, readers.Seams());
    EXPECT_TRUE(summary.stopped);
    EXPECT_EQ(summary.done, 2U);
    EXPECT_EQ(Sorted(readers.writes), (std::vector<std::pair<std::size_t, std::string>>{
                                          {0, "/dev/sda1"}, {1, "/dev/sdb1"}}));
    EXPECT_EQ(readers.ejected.size(), 2U);
    EXPECT_EQ(readers.unwritten,
              (std::vector<std::pair<std::size_t, Unwritten>>{
                  {2, Unwritten::Stopped}, {3, Unwritten::Stopped}, {4, Unwritten::Stopped}}));

    CardBatchSeams none = readers.Seams();
    none.listCards = nullptr;
    EXPECT_EQ(RunCardBatch(Jobs(1), none).unwritten, 1U);
}

}  // namespace
}  // namespace tov::batch
