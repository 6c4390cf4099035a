/*
 * Drives CardSession against a scripted host and checks three behaviours: how the working folder
 * follows the cards seen at opening and on later looks, when a folder's stored file is offered for
 * loading, and how writing another card waits for the eject and for the next card. Host keeps its
 * card list as plain state that the tests set between calls. EjectCard empties that list and
 * WaitForNextCard puts the next card into it, so the session sees the same changes a real card
 * swap would give. CardAt builds a card whose label is the last part of its mount point.
 */
#include "forms/core/CardSession.h"

#include "camera/core/MenuFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tov::forms {
namespace {

// Passes text through unchanged in both directions and reports nothing as unencodable, so file
// bytes equal the UTF-8 the session hands over.
class IdentityCodec : public FileTextCodec {
public:
    Encoded Encode(std::string_view utf8) const override { return {std::string(utf8), {}}; }
    std::string Decode(std::string_view bytes) const override { return std::string(bytes); }
    std::string_view Name() const override { return "ascii"; }
};

// The host as far as the card session asks it: the cards there, the eject and the next card.
class Host final : public Platform {
public:
    // What Cards() returns; tests replace it between refreshes to make a card come or go.
    std::vector<cards::Card> cards;
    std::vector<std::string> messages;
    std::vector<std::string> ejected;
    // The answer to the card-written question; WriteAnother makes afterCardWrite eject the card
    // and wait for another.
    AfterCardWrite choice = AfterCardWrite::Done;
    // The card the wait yields; an empty optional acts as a cancelled wait.
    std::optional<cards::Card> next;
    IdentityCodec codec;

    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void ShowFieldMessage(std::string_view text) override { messages.emplace_back(text); }
    std::optional<std::string> PickFolder(std::string_view) override { return std::nullopt; }
    LocalDateTime LocalTime() override { return {2026, 12, 11, 9, 30, 0}; }
    std::uint16_t SystemLanguageId() override { return 0x0409; }
    bool OpenUrl(std::string_view) override { return false; }
    const FileTextCodec& FileCodec() override { return codec; }
    std::vector<cards::Card> Cards() override { return cards; }
    AfterCardWrite ShowCardWritten(std::string_view, std::string_view, std::string_view) override {
        return choice;
    }
    // Records the ejected mount point and clears the list, as a removed card would, then reports
    // success with a message naming the card's label.
    cards::EjectResult EjectCard(const cards::Card& card, int) override {
        ejected.push_back(card.mountPoint);
        cards.clear();
        return {true, "The card " + card.label + " may be removed now."};
    }
    // A set next card becomes the only listed card before it is returned, so a refresh after the
    // wait finds it there.
    std::optional<cards::Card> WaitForNextCard(std::string_view, int) override {
        if (next) {
            cards = {*next};
        }
        return next;
    }
};

// The label is the mount point's last component: "/media/A" gives label "A" and device "/dev/sdA".
// The sizes are 64 MiB total (64 << 20 = 67108864 bytes) and 60 MiB free.
cards::Card CardAt(const std::string& root,
                   cards::VolumeFormat format = cards::VolumeFormat::ExFat) {
    cards::Card card;
    card.mountPoint = root;
    card.label = std::filesystem::path(root).filename().string();
    card.device = "/dev/sd" + card.label;
    card.format = format;
    card.totalBytes = 64 << 20;
    card.freeBytes = 60 << 20;
    return card;
}

// Each row gives the cards at opening, refreshed with true, and at a later look, refreshed with
// false, plus the folder expected after each. The NTFS card is listed in the first row, yet that
// row still lands on /media/A.
TEST(CardSession, TheFolderFollowsTheCards) {
    const cards::Card a = CardAt("/media/A");
    const cards::Card b = CardAt("/media/B");
    const cards::Card ntfs = CardAt("/media/N", cards::VolumeFormat::Ntfs);
    struct Case {
        const char* what;
        std::vector<cards::Card> before;  // listed at opening; the second look lists `after`
        std::vector<cards::Card> after;
        std::string folder;
        std::string atOpening;
        std::string afterwards;
    } cases[] = {
        {"one usable card gives its root",
         {a, ntfs},
         {a, ntfs},
         "/home/anna",
         "/media/A",
         "/media/A"},
        {"two leave the choice to the user", {a, b}, {a, b}, "/home/anna", "", ""},
        {"two keep a chosen card", {a, b}, {a, b}, "/media/B", "/media/B", "/media/B"},
        {"none keep the folder", {}, {}, "/home/anna", "/home/anna", "/home/anna"},
        {"a card that goes takes the folder", {a}, {}, "/home/anna", "/media/A", ""},
        {"another card leaves a plain folder", {}, {b}, "/home/anna", "/home/anna", "/home/anna"},
    };
    for (const Case& c : cases) {
        // A fresh host, state and session per row, so no earlier row's cards or folder carry over.
        Host host;
        const AppState state;
        CardSession session(state, host);
        std::string folder = c.folder;
        host.cards = c.before;
        // The first look reports a change in every row, even with no cards at all.
        EXPECT_TRUE(session.refresh(true, folder));
        EXPECT_EQ(folder, c.atOpening) << c.what;
        host.cards = c.after;
        // A later look reports a change exactly when the number of listed cards differs between
        // the two looks, as it does when a card comes or goes in these rows.
        EXPECT_EQ(session.refresh(false, folder), c.before.size() != c.after.size()) << c.what;
        EXPECT_EQ(folder, c.afterwards) << c.what;
    }
}

// A missing file gives no offer, the factory record is offered as loadable, and 30 zero bytes give
// a refusal text and no loadable bytes.
TEST(CardSession, OffersOnlyASoundFileOfTheForm) {
    test::TempDir dir;
    Host host;
    AppState state;
    state.modelIndex = 1;
    CardSession session(state, host);
    // Tells the session which file name to look for in a folder and how to decode its bytes, here
    // as a menu file for model 1.
    session.setStoredFile(
        "menu.dat", [](auto bytes) { return DecodeMenuFile(bytes, 1); }, true);
    const std::string folder = dir.path().string();
    // An empty folder yields an empty offer text.
    EXPECT_EQ(session.loadOffer(folder).text, "");

    // Overwrites menu.dat in binary mode, so each step sees only its own bytes.
    const auto put = [&](const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir.path() / "menu.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    const MenuRecord factory = FactoryMenuRecord();
    put({factory.begin(), factory.end()});
    const CardSession::Offer sound = session.loadOffer(folder);
    EXPECT_TRUE(sound.loadable);
    // rfind at position 0 checks that the text starts with this phrase.
    EXPECT_EQ(sound.text.rfind("This folder holds settings for a ", 0), 0U) << sound.text;
    EXPECT_TRUE(session.loadableBytes(folder).has_value());

    put(std::vector<std::uint8_t>(30, 0));  // cut short
    const CardSession::Offer cut = session.loadOffer(folder);
    EXPECT_FALSE(cut.loadable);
    EXPECT_NE(cut.text.find("holds a menu.dat that cannot be loaded"), std::string::npos)
        << cut.text;
    EXPECT_FALSE(session.loadableBytes(folder).has_value());
}

TEST(CardSession, AnotherCardIsWrittenOnlyAfterTheFirstIsEjected) {
    Host host;
    const AppState state;
    CardSession session(state, host);
    std::string folder = "/media/A";
    host.cards = {CardAt("/media/A")};
    session.refresh(true, folder);
    host.choice = Platform::AfterCardWrite::WriteAnother;
    host.next = CardAt("/media/B");
    int shown = 0;
    // With WriteAnother chosen, the session ejects /media/A, waits for the host's next card and
    // returns its root. It calls the callback once after the eject and once when /media/B arrives.
    const auto next = session.afterCardWrite("/media/A", "written", folder, [&] { ++shown; });
    EXPECT_EQ(host.ejected, std::vector<std::string>{"/media/A"});
    EXPECT_EQ(next, "/media/B");
    EXPECT_EQ(folder, "/media/B");
    EXPECT_EQ(shown, 2);  // after the eject, and when the next card came

    // Cancelling the wait leaves the form on no card: the ejected one's folder is gone.
    host.next.reset();
    // B is listed again, so the refresh finds one card, as the first look in this test did.
    host.cards = {CardAt("/media/B")};
    session.refresh(false, folder);
    // With no next card the wait comes back empty, so afterCardWrite returns nothing and clears
    // the folder.
    EXPECT_FALSE(session.afterCardWrite("/media/B", "written", folder, [] {}));
    EXPECT_EQ(folder, "");
}

}  // namespace
}  // namespace tov::forms
