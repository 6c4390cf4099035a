/*
 * Drives the command-line tool through test::RunCli with empty, malformed or control-laden option
 * values, settings files and preference files in broken states. Each run gets a fresh
 * CliEnvironment over the given preference backend, with a fixed clock. Every case checks the exit
 * code, a substring of the message and that standard error carries no raw control characters. It
 * also checks whether menu.dat appeared in the temporary folder. A write fault injected at the
 * compare step, and reset right after, shows a failed verify keeping the old file.
 */
#include "cli/CommandLine.h"

#include "app/host/SettingsPreferenceBackend.h"
#include "cli/CliRun.h"
#include "common/SafeFileWriterDetail.h"
#include "support/LanguageCodec.h"
#include "support/MemoryPreferenceBackend.h"
#include "support/TempDir.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

// Hostile input in two tables: option values, and preference files in every condition. Input
// files that are no regular file or fail to read are the fault matrix's (fault-matrix.sh).

namespace tov::cli {
namespace {

using test::CliRun;

// Each test gets its own temporary folder. `card` is that folder as a string, and `menuFile` is
// where a successful menu run puts its file.
class HostileInputTest : public ::testing::Test {
protected:
    QtFileTextCodec codec = tov::test::CodecOfLanguage(0x0409);
    test::TempDir dir;
    std::string card = dir.str();
    std::filesystem::path menuFile = dir.path() / "menu.dat";

    // A new environment is built per call, so each run reads the backend passed in, and the clock
    // always reads 2014-05-07 13:04:09.
    CliRun Run(const std::vector<std::string>& args, PreferenceBackend& prefs) {
        CliEnvironment env{prefs, 0x0409, [] { return LocalDateTime{2014, 5, 7, 13, 4, 9}; },
                           codec};
        return test::RunCli(args, env);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        // A name Windows keeps for a device (NUL, CON, ...) takes the text and leaves no file.
        std::error_code missing;
        // With an error code, file_size returns the all-ones value for a missing file, so a write
        // that left no file fails this check.
        EXPECT_EQ(std::filesystem::file_size(dir.path() / name, missing), text.size()) << name;
        return (dir.path() / name).string();
    }
};

TEST_F(HostileInputTest, OptionValues) {
    // The repeated key holds an escape character, so the "given twice" message must show it as
    // \x1B.
    const std::string twice =
        Write("twice.json", R"({"videoLength": 5, "a\u001b": 1, "a\u001b": 2})");
    const std::vector<std::string> menu = {"menu", "--out", card};
    // Prefixes "menu --out <folder>" so each case lists only the option under test.
    const auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin(), menu.begin(), menu.end());
        return args;
    };
    // The clock cases show the year held being changed while the month and time stay. 2040 and
    // 2000 both have a 29 February, and the years they are set to do not, so the day becomes the
    // 28th.
    const struct {
        std::vector<std::string> args;
        int code;
        std::string says;
    } cases[] = {
        // Given but empty, as from an unset variable in a script.
        {{"menu", "--out", ""}, 2, "--out: a folder is needed"},
        {with({"--model", ""}), 2, "--model: \"\" is not a model"},
        {with({"--language", ""}), 2, "--language: \"\" is not a language"},
        {with({"--tv-mode", ""}), 2, "--tv-mode: \"\" is not a number"},
        {with({"--clock", ""}), 2, "--clock: \"\" is not a valid"},
        {with({"--settings", ""}), 2, "--settings: cannot read : "},
        {with({"--set", ""}), 2, "--set: \"\" is not of the form KEY=VALUE"},
        {with({"--set", "videoLength="}), 2,
         "videoLength: 请键入一个整数。 (Please enter an integer.)"},
        {{"prefs", "--tv-mode", ""}, 2, "--tv-mode: \"\" is not a number"},
        {{"inspect", ""}, 2, "cannot read : "},
        {{"inspect", twice, "--as", ""}, 2, "--as: \"\" is not a file the tool writes"},
        {{"inspect", twice, "--model", ""}, 2, "--model: \"\" is not a model"},
        {{"operators", ""}, 2, "\"\" is not a catalogue"},
        {{"operators", "mms", "--country", ""}, 2, "--country: \"\" is not a country"},
        // Clocks: years no clock reads, a day the held year lacks.
        {with({"--clock", "0000-01-01 00:00:00"}), 2, "in the years 1970..2099"},
        {with({"--clock", "9999-12-31 23:59:59"}), 2, "in the years 1970..2099"},
        {with({"--clock", "2040-02-29 12:00:00"}), 0, "it is set to 2031-02-28 12:00:00"},
        {with({"--clock", "2000-02-29 01:02:03"}), 0, "it is set to 2011-02-28 01:02:03"},
        // The form's standard message with its English text; a key given twice.
        {with({"--set", "timer2StartHour=24"}), 2,
         "“请填入一个在0和23之间的整数。” (Please enter an integer between 0 and 23.)"},
        {with({"--settings", twice}), 2, "a\\x1B: is given twice"},
        // Control characters are shown, not obeyed.
        {with({"--set", "vid\x1b[31m=5"}), 2, "vid\\x1B[31m: unknown setting"},
        {with({"--set", "cameraMode=\x1b]0;x\x07"}), 2,
         "cameraMode: character 1 is a control or invisible formatting character"},
        {with({"--bogus\x1b[2J"}), 2, "--bogus\\x1B[2J"},
        {{"inspect", card + "/\x1b[2J"}, 2, "cannot read " + card + "/\\x1B[2J: No such file"},
    };
    // One memory backend serves all cases; none of them stores a preference.
    MemoryPreferenceBackend memory;
    for (const auto& c : cases) {
        const CliRun run = Run(c.args, memory);
        SCOPED_TRACE(c.says + "\n" + run.err);
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.err.find(c.says), std::string::npos);
        // Escape, bell, carriage return and tab must all arrive escaped, never raw.
        EXPECT_EQ(run.err.find_first_of("\x1b\x07\r\t"), std::string::npos);
        // menu.dat exists exactly when the run succeeded; it is removed next so the following case
        // starts from an empty folder.
        EXPECT_EQ(std::filesystem::exists(menuFile), c.code == 0);
        std::filesystem::remove(menuFile);
    }

    // A card that gives back other bytes than it took: a failed write, the old file kept.
    Write("menu.dat", "old");
    // The predicate answers true only at the compare step, so the bytes are written but read back
    // as different.
    detail::SetWriteFault(
        [](detail::WriteStep step) { return step == detail::WriteStep::Compare; });
    const CliRun differs = Run(with({"--model", "1"}), memory);
    // Clears the fault before any assertion, so a failing check cannot leave it set for later
    // tests.
    detail::SetWriteFault(nullptr);
    EXPECT_EQ(differs.code, kExitWriteFailed);
    EXPECT_EQ(differs.err, "Could not write " + menuFile.string() +
                               ": The card holds different bytes than were written; try another "
                               "card or reader\nThe previous file was left unchanged.\n");
    EXPECT_EQ(test::ReadBytes(menuFile), std::vector<std::uint8_t>({'o', 'l', 'd'}));
}

// Settings files that would crash, cut short or drive the terminal: refused with a message,
// nothing written, nothing raw on the terminal.
TEST_F(HostileInputTest, SettingsFiles) {
    // nested(2, "5") gives "[[5]]".
    const auto nested = [](int levels, const std::string& inner) {
        return std::string(static_cast<std::size_t>(levels), '[') + inner +
               std::string(static_cast<std::size_t>(levels), ']');
    };
    // The 17th bracket is the first one too deep, hence column 17 in the expected message.
    const std::string deep = Write("deep.json", nested(20000, ""));
    // The outer object, the menu object and 15 brackets make 17 levels. The 15th bracket sits at
    // column 53, since the prefix is 38 characters long.
    const std::string deepProfile =
        Write("deep-profile.json",
              R"({"format": 1, "menu": {"videoLength": )" + nested(20000, "5") + "}}");
    // One object plus 16 arrays is one level too many; the 16th bracket is at column 21.
    const std::string seventeen = Write("seventeen.json", "{\"a\":" + nested(16, "") + "}");
    // Brackets inside a text are no nesting.
    const std::string inText =
        Write("in-text.json", R"({"videoLength": 5, "serialChars": "[[[[[[[[[[[[[[[[[[[[\"{{"})");
    // Not "nul.json": NUL with any extension is the null device on Windows, no file.
    const std::string nul =
        Write("nul-byte.json", std::string("{\"videoLength\":30}") + '\0' + "{garbage");
    // Here the NUL is inside a string, at column 8.
    const std::string nulInText = Write("nul-text.json", std::string("{\"a\":\"x") + '\0' + "\"}");
    // The refused reason holds escape, bell and U+202E. The message must show them as \x1B, \x07
    // and its UTF-8 bytes \xE2\x80\xAE.
    const std::string refused =
        Write("refused.json",
              R"({"format": 1, "menu": {}, "refused": {"menu": "bad\u001b]0;x\u0007 \u202e"}})");
    // A hostile section name is escaped and quoted in the message, like the reason.
    const std::string refusedKey =
        Write("refused-key.json",
              R"({"format": 1, "menu": {}, "refused": {"m\u001b[2Jenu": "bad\u001b[31m"}})");
    const std::string out = "--out";
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"write", "--settings", deep, out, card},
         "--settings " + deep +
             ": nested deeper than 16 levels at line 1, column 17; a profile "
             "is 3 levels deep\n"},
        {{"menu", "--settings", deepProfile, out, card},
         "nested deeper than 16 levels at line 1, column 53"},
        {{"menu", "--settings", seventeen, out, card},
         "nested deeper than 16 levels at line 1, column 21"},
        {{"menu", "--settings", inText, out, card},
         "serialChars: \"[[[[[[[[[[[[[[[[[[[[\"{{\" must be four"},
        {{"menu", "--settings", nul, out, card},
         "--settings " + nul + ": not valid JSON: a NUL byte at line 1, column 19\n"},
        {{"menu", "--settings", nulInText, out, card}, "a NUL byte at line 1, column 8\n"},
        {{"menu", "--settings", refused, out, card},
         "the settings of menu.dat cannot be written again: bad\\x1B]0;x\\x07 "
         "\\xE2\\x80\\xAE\n"},
        {{"write", "--settings", refused, out, card},
         "the settings of menu.dat cannot be written again: bad\\x1B]0;x\\x07 "
         "\\xE2\\x80\\xAE\n"},
        {{"write", "--settings", refusedKey, out, card},
         "the settings of \"m\\x1B[2Jenu\" cannot be written again: bad\\x1B[31m\n"},
        // What cmd hands over for --out "E:\" --model 4.
        {{"menu", out, "E:\" --model 4"},
         "--out: \"E:\" --model 4\" holds a double quote, which no folder name can: a backslash "
         "before a closing quote escapes the quote on Windows, so the options after it joined "
         "the folder; write \"E:\\\\\" or E: instead\n"},
    };
    MemoryPreferenceBackend memory;
    for (const auto& c : cases) {
        const CliRun run = Run(c.args, memory);
        SCOPED_TRACE(c.says + "\n" + run.err);
        EXPECT_EQ(run.code, kExitBadInput);
        EXPECT_NE(run.err.find(c.says), std::string::npos);
        // The explicit length 3 keeps the NUL in the set; without it the literal would end before
        // it.
        EXPECT_EQ(run.err.find_first_of(std::string("\x1b\x07\0", 3)), std::string::npos);
        // The raw right-to-left override must not reach the terminal either.
        EXPECT_EQ(run.err.find("\u202E"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(menuFile));
    }

    // Standard input holds the profile: a password cannot come from it too.
    std::istringstream profile(R"({"format": 1, "mms": {"mode": "Manual"}})");
    // The profile arrives through standard input, so "--settings -" reads it from there.
    CliEnvironment env{memory, 0x0409, [] { return LocalDateTime{2014, 5, 7, 13, 4, 9}; }, codec};
    env.standardInput = &profile;
    // "mms.mmsPassword=-" also asks for standard input, which the settings have taken already.
    const CliRun both = test::RunCli(
        {"write", "--settings", "-", out, card, "--model", "2", "--set", "mms.mmsPassword=-"}, env);
    EXPECT_EQ(both.code, kExitBadInput);
    EXPECT_EQ(both.err, "--set mms.mmsPassword=-: --settings - reads the settings from standard "
                        "input already; give the password in the settings instead\n");
}

// What prefs says of the file and what menu makes of it; a file that can be read is read.
TEST_F(HostileInputTest, PreferenceFiles) {
    using std::filesystem::perms;
    // `keptIn` is the text expected right after the file's path in the prefs output. `menuCode`
    // and `menuSays` are what a plain menu run gives.
    const struct {
        std::string name;
        std::string text;  // "/": a folder in its place
        perms mode;
        std::string keptIn;
        int menuCode;
        std::string menuSays;
    } cases[] = {
        {"missing", "", perms::none, " (not created yet)", 0, "Tov 2740"},
        {"read-only", "model=4\n", perms::owner_read,
         " (read-only: its values are used, changes are not stored)", 0, "Tov 9030"},
        {"unreadable", "model=4\n", perms::none,
         " (unreadable (Permission denied): the defaults are used)", 0, "Tov 2740"},
        {"damaged", std::string("model=4\n\0", 9), perms::owner_all,
         " (damaged (not an INI text file): the defaults are used)", 0, "Tov 2740"},
        {"folder", "/", perms::owner_all, " (a folder, not a file: the defaults are used)", 0,
         "Tov 2740"},
        {"language 999", "language=999\n", perms::owner_all, "", 2,
         "language: the stored preference \"language\" 999 (kept in "},
        {"model 0", "model=0\n", perms::owner_all, "", 2,
         ") is not in the list, and no form writes a file for it; give --model instead: 1..5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
#ifdef _WIN32
        if (c.name == "unreadable") {
            continue;  // Windows has no permission bit that keeps the owner from reading
        }
#endif
        const auto path = dir.path() / (c.name + ".ini");
        // A folder takes the file's place.
        if (c.text == "/") {
            std::filesystem::create_directory(path);
        } else if (!c.text.empty()) {
            Write(path.filename().string(), c.text);
            // Permissions are set after the text is written, so the write itself is not blocked.
            std::filesystem::permissions(path, c.mode);
        }
        SettingsPreferenceBackend backend(QString::fromStdString(path.string()));
        CliRun prefs{};
        CliRun menu{};
        // Both runs happen inside test::RunWithoutFileRights, whose result must be true or the
        // case stops here.
        ASSERT_TRUE(test::RunWithoutFileRights([&] {
            prefs = Run({"prefs"}, backend);
            menu = Run({"menu", "--out", card}, backend);
        }));
        EXPECT_NE(prefs.out.find("kept in: " + path.string() + c.keptIn), std::string::npos)
            << prefs.out;
        EXPECT_EQ(menu.code, c.menuCode);
        EXPECT_NE((menu.out + menu.err).find(c.menuSays), std::string::npos) << menu.err;
        // The options stand in for a stored value no form writes a file for.
        EXPECT_EQ(Run({"menu", "--out", card, "--model", "2", "--language", "2"}, backend).code, 0);
    }
}

}  // namespace
}  // namespace tov::cli
