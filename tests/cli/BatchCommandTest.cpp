#include "cli/BatchCommand.h"

#include "cli/CliRun.h"
#include "support/LanguageCodec.h"
#include "support/MemoryPreferenceBackend.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

namespace tov::cli {
namespace {

using test::CliRun;
using test::ReadBytes;
using test::TempDir;

// menu.dat keeps the serial number's four characters at bytes 25..28 as positions in 0-9A-Z,
// setup.dat its texts scrambled: a folder's own values are read back through inspect.
class BatchCommandTest : public ::testing::Test {
protected:
    MemoryPreferenceBackend prefs;
    QtFileTextCodec codec = tov::test::CodecOfLanguage(0x0409);
    CliEnvironment env{prefs, 0x0409, [] { return LocalDateTime{2026, 1, 1, 0, 0, 0}; }, codec};
    TempDir dir;

    void SetUp() override {
        batchCardPoll = std::chrono::milliseconds(1);
        batchCardWaitLimit = std::chrono::seconds(5);  // a card that never comes fails the test
    }
    CliRun Run(std::vector<std::string> args) { return test::RunCli(args, env); }
    std::string Put(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return (dir.path() / name).string();
    }
    std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string Profile() {
        return Put("p.json", R"({"format": 1, "model": "Tov 9030MG",
            "menu": {"serialOn": "On", "serialChars": "A000", "videoLength": 20},
            "mms": {"mode": "Manual", "url": "http://mms.example.com", "apn": "mms",
                    "gateway": "10.0.0.1", "port": "8080", "phone1": "07700900000",
                    "email": "all@example.com"}})");
    }
};

// Five folders with their own values and one bad line between them: the five written with
// their values, the bad line skipped with its reason, all six in the log. The last line
// leaves its serial empty: it gets the profile's, not the line before's.
TEST_F(BatchCommandTest, FolderLinesWithTheirOwnValues) {
    std::string csv = "destination,serialChars,phone1\n";
    for (int n = 1; n <= 6; ++n) {
        std::filesystem::create_directory(dir.path() / ("c" + std::to_string(n)));
        const std::string serial = n == 3 ? "A0!3" : n == 6 ? "" : "B00" + std::to_string(n);
        csv += (dir.path() / ("c" + std::to_string(n))).string() + "," + serial + ",0770090000" +
               std::to_string(n) + "\n";
    }
    const std::string log = (dir.path() / "log.csv").string();
    const CliRun run = Run({"batch", "--settings", Profile(), "--cards", Put("cards.csv", csv),
                            "--log", log, "--clock", "2026-01-01 00:00:00"});
    EXPECT_EQ(run.code, kExitBadInput) << run.err;
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        const std::filesystem::path folder = dir.path() / ("c" + std::to_string(n));
        if (n == 3) {
            EXPECT_TRUE(std::filesystem::is_empty(folder));
            continue;
        }
        const std::vector<std::uint8_t> menu = ReadBytes(folder / "menu.dat");
        ASSERT_EQ(menu.size(), 60U);
        // "B00n": B is position 11, 0 position 0, n position n; the profile's "A000": A is 10.
        EXPECT_EQ(std::vector<std::uint8_t>(menu.begin() + 25, menu.begin() + 29),
                  n == 6 ? (std::vector<std::uint8_t>{10, 0, 0, 0})
                         : (std::vector<std::uint8_t>{11, 0, 0, static_cast<std::uint8_t>(n)}));
        const CliRun inspected =
            Run({"inspect", "--model", "9030MG", (folder / "setup.dat").string()});
        EXPECT_NE(inspected.out.find("\"0770090000" + std::to_string(n) + "\""), std::string::npos);
        EXPECT_NE(inspected.out.find("\"all@example.com\""), std::string::npos);
    }
    EXPECT_NE(run.out.find("card 3 of 6: " + (dir.path() / "c3").string() +
                           ": skipped: menu.dat: serialChars: \"A0!3\" must be four characters"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("card 6 of 6: " + (dir.path() / "c6").string() + ": written"),
              std::string::npos);
    const std::string logged = Read(log);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 7) << logged;
    EXPECT_EQ(logged.rfind("destination,card,files,result,reason\n", 0), 0U);
    EXPECT_NE(logged.find((dir.path() / "c1").string() + ",,menu.dat setup.dat,written,\n"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find(",skipped,\"menu.dat: serialChars: \"\"A0!3\"\""), std::string::npos)
        << logged;
}

TEST_F(BatchCommandTest, BadListsAreRefusedBeforeAnyWrite) {
    const struct {
        std::string csv;
        std::string says;
    } cases[] = {
        {"folder,phone1\nx,1\n", "the first line names the columns"},
        {"destination,phone1\n\"x,1\n", "line 2: a quote is not closed"},
        // Columns are known and given once, whether or not a line fills them.
        {"destination,senderPassword,senderPassword\nx,a,b\n",
         "column 3 \"senderPassword\" repeats column 2"},
        {"destination,phone1, phone1\nx,1,\n", "column 3 \"phone1\" repeats column 2"},
        {"destination,phone1,nokey\nx,1,\n",
         "column 3 \"nokey\" is a setting of no file the profile holds"},
        {"destination,,phone1\nx,,1\n", "column 2 has no name"},
    };
    for (const auto& c : cases) {
        const CliRun run =
            Run({"batch", "--settings", Profile(), "--cards", Put("cards.csv", c.csv)});
        EXPECT_EQ(run.code, kExitBadInput);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "menu.dat"));
}

// A cards file saved by a spreadsheet (a byte-order mark) is read; what the log repeats of the
// file and of a card's label cannot act as a formula or drive a terminal.
TEST_F(BatchCommandTest, LogCellsAreSafeToOpen) {
    TempDir labelled;
    env.listCards = [&] {
        cards::Card c;
        c.mountPoint = labelled.str();
        c.label = "=1+1";
        c.device = "/dev/sdz1";
        c.format = cards::VolumeFormat::Fat32;
        c.fileSystem = "FAT32";
        c.totalBytes = 64ULL << 20;
        return std::vector<cards::Card>{c};
    };
    env.ejectCard = [](const cards::Card&) {
        return EjectResult{false, "-busy"};
    };
    const std::string csv = "\xEF\xBB\xBF"
                            "destination,serialChars\n"
                            "card,C001\n"
                            "@x,A0!3\n"
                            "\"\x1b[2J\x07\",A0!3\n";
    const std::string log = (dir.path() / "log.csv").string();
    const CliRun run = Run({"batch", "--settings", Profile(), "--cards", Put("cards.csv", csv),
                            "--log", log, "--clock", "2026-01-01 00:00:00"});
    EXPECT_EQ(run.code, kExitBadInput) << run.err;
    EXPECT_EQ(ReadBytes(labelled.path() / "menu.dat").at(28), 1);
    const std::string skipped =
        "skipped,\"menu.dat: serialChars: \"\"A0!3\"\" must be four characters of 0-9 and A-Z "
        "(e.g. A9Z0); nothing was written\"\n";
    EXPECT_EQ(Read(log), "destination,card,files,result,reason\n"
                         "card,'=1+1 (64.0 MiB),menu.dat setup.dat,written,'-busy\n"
                         "'@x,,," +
                             skipped + "\\x1B[2J\\x07,,," + skipped);
    EXPECT_EQ(run.out.find_first_of("\x1b\x07"), std::string::npos) << run.out;
}

// `card` lines wait for the next card, write it, eject it and refuse a card written already;
// a stop asked for during a card ends the batch before the next one.
TEST_F(BatchCommandTest, CardLinesWaitWriteEjectAndStop) {
    TempDir firstCard;
    TempDir secondCard;
    const auto card = [](const TempDir& root, const std::string& label) {
        cards::Card c;
        c.mountPoint = root.str();
        c.label = label;
        c.device = "/dev/" + label;
        c.format = cards::VolumeFormat::Fat32;
        c.fileSystem = "FAT32";
        c.totalBytes = 64ULL << 20;
        return c;
    };
    // The first card stays in for a few looks after its eject, then the second comes. The
    // cards are listed and ejected from the batch's threads too.
    std::mutex lock;
    std::vector<std::string> ejected;
    int looksAfterEject = 0;
    env.listCards = [&] {
        const std::lock_guard guard(lock);
        const bool first = ejected.empty() || ++looksAfterEject <= 3;
        return std::vector<cards::Card>{first ? card(firstCard, "ONE") : card(secondCard, "TWO")};
    };
    env.ejectCard = [&](const cards::Card& c) {
        const std::lock_guard guard(lock);
        ejected.push_back(c.label);
        return EjectResult{true, "The card may be removed now."};
    };
    const std::string csv = "destination,serialChars\ncard,C001\ncard,C002\n";
    const CliRun run = Run({"batch", "--settings", Profile(), "--cards", Put("cards.csv", csv),
                            "--clock", "2026-01-01 00:00:00"});
    ASSERT_EQ(run.code, kExitOk) << run.out << run.err;
    EXPECT_EQ(ejected, (std::vector<std::string>{"ONE", "TWO"}));
    EXPECT_EQ(ReadBytes(firstCard.path() / "menu.dat").at(28), 1);
    EXPECT_EQ(ReadBytes(secondCard.path() / "menu.dat").at(28), 2);
    EXPECT_NE(run.err.find("ONE (64.0 MiB) was written in this batch already (--again writes it "
                           "once more)"),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.out.find("card 1 of 2: card (ONE (64.0 MiB)): written: ejected; insert the next card"),
        std::string::npos)
        << run.out;

    // --again takes the same card; a stop asked for during the first card ends the batch.
    ejected.clear();
    env.listCards = [&] {
        return std::vector<cards::Card>{card(firstCard, "ONE")};
    };
    env.ejectCard = [&](const cards::Card& c) {
        const std::lock_guard guard(lock);
        ejected.push_back(c.label);
        BatchStopRequested().store(true);  // Ctrl+C while the card is written
        return EjectResult{true, "The card may be removed now."};
    };
    const CliRun stopped =
        Run({"batch", "--settings", Profile(), "--cards", Put("cards.csv", csv), "--again"});
    EXPECT_EQ(stopped.code, kExitWriteFailed);
    EXPECT_EQ(ejected, std::vector<std::string>{"ONE"});
    EXPECT_NE(stopped.out.find("card 1 of 2: card (ONE (64.0 MiB)): written"), std::string::npos);
    EXPECT_NE(stopped.out.find("card 2 of 2: card: stopped: Ctrl+C before this card"),
              std::string::npos)
        << stopped.out;
}

// Three cards in three readers, listed in no order: the `card` lines go to them by device
// path, all at once; the first reader's card fails (its folder is gone) and its line goes to
// the card that is free next. Every card is named with its size and serial, in the log too.
TEST_F(BatchCommandTest, CardLinesGoToEveryCardAtOnce) {
    TempDir a;
    TempDir b;
    TempDir c;
    const auto card = [](const std::filesystem::path& root, const std::string& device,
                         const std::string& serial) {
        cards::Card card;
        card.mountPoint = root.string();
        card.label = "TOVCARD";  // the same make and label: only the serials tell them apart
        card.device = device;
        card.serial = serial;
        card.format = cards::VolumeFormat::ExFat;
        card.fileSystem = "exFAT";
        card.totalBytes = 64ULL << 20;
        return card;
    };
    std::mutex lock;
    std::vector<std::string> ejected;
    const std::vector<cards::Card> all{card(c.path(), "/dev/sdc1", "CCCC-0003"),
                                       card(dir.path() / "gone", "/dev/sda1", "AAAA-0001"),
                                       card(b.path(), "/dev/sdb1", "BBBB-0002")};
    env.listCards = [&] {
        const std::lock_guard guard(lock);
        std::vector<cards::Card> present;
        for (const cards::Card& each : all) {
            if (std::find(ejected.begin(), ejected.end(), each.device) == ejected.end()) {
                present.push_back(each);
            }
        }
        return present;
    };
    env.ejectCard = [&](const cards::Card& ejecting) {
        const std::lock_guard guard(lock);
        ejected.push_back(ejecting.device);
        return EjectResult{true, "The card may be removed now."};
    };
    batchCardWaitLimit = std::chrono::milliseconds(200);
    const std::string log = (dir.path() / "log.csv").string();
    const CliRun run = Run({"batch", "--settings", Profile(), "--cards",
                            Put("cards.csv", "destination,serialChars\ncard,C001\ncard,C002\n"),
                            "--log", log, "--clock", "2026-01-01 00:00:00"});
    EXPECT_EQ(run.code, kExitWriteFailed) << run.out << run.err;  // a card failed
    // sda1 took C001 and failed; sdb1 took C002; C001 went on to sdc1.
    EXPECT_EQ(ReadBytes(b.path() / "menu.dat").at(28), 2);
    EXPECT_EQ(ReadBytes(c.path() / "menu.dat").at(28), 1);
    std::sort(ejected.begin(), ejected.end());
    EXPECT_EQ(ejected, (std::vector<std::string>{"/dev/sdb1", "/dev/sdc1"}));
    EXPECT_NE(run.out.find("card 1 of 2: card (TOVCARD (64.0 MiB, serial AAAA-0001)): failed: "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("; the line goes to the next card\n"), std::string::npos);
    EXPECT_NE(run.err.find("0 of 2 written and verified; writing TOVCARD (64.0 MiB, serial "
                           "AAAA-0001), TOVCARD (64.0 MiB, serial BBBB-0002)"),
              std::string::npos)
        << run.err;
    const std::string logged = Read(log);
    for (const char* row : {"card,\"TOVCARD (64.0 MiB, serial BBBB-0002)\",menu.dat setup.dat,"
                            "written,ejected; insert the next card\n",
                            "card,\"TOVCARD (64.0 MiB, serial CCCC-0003)\",menu.dat setup.dat,"
                            "written,ejected; insert the next card\n",
                            "card,\"TOVCARD (64.0 MiB, serial AAAA-0001)\",menu.dat setup.dat,"
                            "failed,"}) {
        EXPECT_NE(logged.find(row), std::string::npos) << row << "\n" << logged;
    }
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 4) << logged;
}

// --copies: a lone `card` line that many times, or the first of several, the rest left out;
// a count that cannot be met, or is no count, is refused before anything is written.
TEST_F(BatchCommandTest, CopiesSetTheNumberOfCards) {
    const struct {
        std::string csv;
        std::string copies;
        int code;
        std::string says;
    } cases[] = {
        {"destination,serialChars\ncard,C001\n", "3", kExitOk, "card 3 of 3: card (ONE"},
        {"destination,serialChars\ncard,C001\ncard,C002\ncard,C003\n", "2", kExitOk,
         "card 3 of 3: card: left out: --copies 2 takes the card lines before it"},
        {"destination,serialChars\ncard,C001\ncard,C002\n", "3", kExitBadInput,
         "has 2 \"card\" lines; give one (every card the same) or at least 3"},
        {"destination,serialChars\n" + dir.str() + ",C001\n", "1", kExitBadInput,
         "has no \"card\" line; copies are written to cards"},
        {"destination,serialChars\ncard,C001\n", "0", kExitBadInput,
         "--copies 0: give the number of cards, 1 to 10000"},
        {"destination,serialChars\ncard,C001\n", "2x", kExitBadInput,
         "--copies 2x: give the number of cards"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies + " " + c.csv);
        // Each card taken is ejected and replaced by a new one with the next serial.
        TempDir root;
        std::mutex lock;
        int inserted = 1;
        env.listCards = [&] {
            const std::lock_guard guard(lock);
            cards::Card card;
            card.mountPoint = root.str();
            card.label = "ONE";
            card.device = "/dev/sda1";
            card.serial = "0000-000" + std::to_string(inserted);
            card.format = cards::VolumeFormat::Fat32;
            card.fileSystem = "FAT32";
            return std::vector<cards::Card>{card};
        };
        env.ejectCard = [&](const cards::Card&) {
            const std::lock_guard guard(lock);
            ++inserted;
            return EjectResult{true, "The card may be removed now."};
        };
        const CliRun run = Run({"batch", "--settings", Profile(), "--cards",
                                Put("cards.csv", c.csv), "--copies", c.copies});
        EXPECT_EQ(run.code, c.code) << run.out << run.err;
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
        EXPECT_EQ(inserted - 1, c.code == kExitOk ? std::stoi(c.copies) : 0);
    }
}

}  // namespace
}  // namespace tov::cli
