/*
 * Checks FormProfiles, which turns a profile's JSON into a form's file bytes. It must refuse a
 * profile for another model, one without this form's member, texts the file's code page cannot
 * hold, texts the form's own step refuses, and broken JSON. It must also fill passwords of the
 * last written profile from the host's keychain when one exists. The host offers a codec that
 * refuses the euro sign and an optional keychain map. Echo records each set of texts the form step
 * saw and joins their values into bytes, and ProfileText builds the JSON the tests feed in.
 */
#include "forms/core/FormProfiles.h"

#include "common/Models.h"
#include "profiles/core/Profile.h"
#include "profiles/json/ProfileJson.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace tov::forms {
namespace {

class IdentityCodec : public FileTextCodec {
public:
    Encoded Encode(std::string_view utf8) const override {
        // Stands for a code page without the euro sign.
        if (utf8.find("\xE2\x82\xAC") != std::string_view::npos) {
            // No bytes, plus the text that could not be held, which the refusal then quotes with
            // the codec's name.
            return {{}, "\xE2\x82\xAC"};
        }
        return {std::string(utf8), {}};
    }
    std::string Decode(std::string_view bytes) const override { return std::string(bytes); }
    // The name the refusal texts quote as "the code page 1252".
    std::string_view Name() const override { return "1252"; }
};

class Host final : public Platform {
public:
    IdentityCodec codec;
    // An empty optional means the host has no secret store at all; a present but empty map is a
    // store holding nothing.
    std::optional<std::map<std::string, std::string, std::less<>>> keychain;
    std::filesystem::path lastFolder;
    void ShowMessage(std::string_view) override {}
    void ShowFieldMessage(std::string_view) override {}
    std::optional<std::string> PickFolder(std::string_view) override { return std::nullopt; }
    LocalDateTime LocalTime() override { return {}; }
    std::uint16_t SystemLanguageId() override { return 0x0409; }
    bool OpenUrl(std::string_view) override { return false; }
    const FileTextCodec& FileCodec() override { return codec; }
    // useLastWritten looks in this folder; the second test points it at a temporary one.
    std::filesystem::path LastSettingsFolder() override { return lastFolder; }
    bool HasSecretStore() override { return keychain.has_value(); }
    std::optional<std::string> ReadSecret(std::string_view key) override {
        // A missing store and a missing key both give nullopt.
        if (!keychain || keychain->find(key) == keychain->end()) {
            return std::nullopt;
        }
        return keychain->find(key)->second;
    }
};

// Builds a profile with one member holding the given texts and renders it with
// profiles::ProfileJson.
std::string ProfileText(std::optional<int> model, const std::string& member, SettingTexts texts) {
    profiles::Profile profile;
    profile.model = model;
    profile.files[member] = std::move(texts);
    return profiles::ProfileJson(profile);
}

// The form's own step from texts to bytes: the texts it was given, in key order, as bytes; it
// refuses an empty password, as the e-mail form's check does.
FormProfiles::FromTexts Echo(std::vector<SettingTexts>& seen) {
    // Captures seen by reference, so the vector must outlive the FormProfiles holding this step.
    return [&seen](const SettingTexts& texts,
                   std::string& refusal) -> std::optional<std::vector<std::uint8_t>> {
        seen.push_back(texts);
        const auto password = texts.find("senderPassword");
        if (password == texts.end() || password->second.empty()) {
            refusal = "senderPassword: Sender Email Password";
            return std::nullopt;
        }
        // With only senderPassword "pw" the bytes are 'p','w', as the last check of the first test
        // expects.
        std::vector<std::uint8_t> bytes;
        for (const auto& [key, value] : texts) {
            bytes.insert(bytes.end(), value.begin(), value.end());
        }
        return bytes;
    };
}

TEST(FormProfiles, OpensOnlyWhatThisFormWrites) {
    Host host;
    AppState state;
    state.modelIndex = 4;
    std::vector<SettingTexts> seen;
    // Model 4 and the "smtp" member are what this form takes; each later row differs from the
    // first in one respect.
    const FormProfiles profiles(state, host, "smtp", Echo(seen));
    const std::string other(ModelFor(1).name);
    struct Case {
        std::string text;
        std::string refusal;  // the start of it; empty: opened
    } cases[] = {
        {ProfileText(4, "smtp", {{"senderPassword", "pw"}}), ""},
        {ProfileText(1, "smtp", {{"senderPassword", "pw"}}), "This profile is for the " + other},
        {ProfileText(4, "menu", {{"videoLength", "30"}}),
         "The profile holds no settings of this form (\"smtp\")."},
        {ProfileText(4, "smtp", {{"senderPassword", "p\x1B[2Jw"}}), "senderPassword: "},
        {ProfileText(4, "smtp", {{"senderPassword", "5\xE2\x82\xAC"}}),
         "senderPassword: the code page 1252 cannot hold this text"},
        {ProfileText(4, "smtp", {{"senderPassword", ""}}),
         "The profile was not loaded: senderPassword: Sender Email Password"},
        {"{\"format\": 1, \"model\": ", "p.json"},
    };
    // A refusal is compared by its start only, so a row states just the leading words. The
    // broken-JSON row expects the refusal to begin with the file name.
    for (const Case& c : cases) {
        const FormProfiles::Opened opened = profiles.open(c.text, "p.json");
        // Bytes are present exactly when the row expects no refusal.
        EXPECT_EQ(opened.bytes.has_value(), c.refusal.empty()) << c.text;
        EXPECT_EQ(opened.refusal.substr(0, c.refusal.size()), c.refusal) << opened.refusal;
    }
    // The first row opened again gives Echo's bytes for "pw".
    EXPECT_EQ(profiles.open(cases[0].text, "p.json").bytes, std::vector<std::uint8_t>({'p', 'w'}));
}

TEST(FormProfiles, LastWrittenPasswordsComeFromTheKeychainOrAreLeftToType) {
    test::TempDir dir;
    Host host;
    host.lastFolder = dir.path();
    AppState state;
    state.modelIndex = 4;
    std::vector<SettingTexts> seen;
    FormProfiles profiles(state, host, "smtp", Echo(seen));
    // The profile holds no password, so the password must come from the keychain or be typed.
    const std::string text = ProfileText(4, "smtp", {{"smtpServer", "mail.example.com"}});

    // No keychain: the offer says passwords are not kept, and the password field is emptied
    // for the user after the check passed on a stand-in.
    EXPECT_TRUE(profiles.passwordsNotKept());
    FormProfiles::LastWritten last = profiles.useLastWritten(text);
    ASSERT_TRUE(last.opened.bytes) << last.opened.refusal;
    // emptied names the fields the user must fill in again, here including senderPassword.
    EXPECT_NE(std::find(last.emptied.begin(), last.emptied.end(), "senderPassword"),
              last.emptied.end());

    // The keychain's password goes in and nothing is emptied.
    host.keychain.emplace();
    (*host.keychain)["4/smtp/senderPassword"] = "from-keychain";
    // passwordsNotKept follows whether the host has a store, even one not yet asked.
    EXPECT_FALSE(profiles.passwordsNotKept());
    seen.clear();
    // The lookup key is model number, member and field joined by slashes
    // ("4/smtp/senderPassword"), and the found value reaches the form step.
    last = profiles.useLastWritten(text);
    ASSERT_TRUE(last.opened.bytes);
    EXPECT_TRUE(last.emptied.empty());
    // seen was cleared, so front() is the texts of this call.
    EXPECT_EQ(seen.front().at("senderPassword"), "from-keychain");
}

}  // namespace
}  // namespace tov::forms
