/*
 * Checks that the SMTP setup form keeps the settings it last wrote, so a later session can offer
 * them again. The sender password must go only to the fake keychain, never into a kept file or any
 * message. Each case writes smtp.dat on one FakePlatform, then opens a fresh form on a second
 * FakePlatform that shares the kept folder and a copy of the keychain, and clicks Use them before
 * generating again. With a keychain the new file must match the first byte for byte; without one
 * the password stays empty and nothing is written.
 */
#include "camera/ui/CameraFormTestUtil.h"
#include "smtp/ui/CSmtpSetup2740Dlg.h"
#include "smtp/ui/CSmtpSetup9030Dlg.h"

#include <QtTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace tov::test {

namespace {

// The typed password; every check searches kept files and messages for this exact text.
constexpr char kPassword[] = "pw-Secret-77";

// Picks the 9030 dialog for Second-family models and the 2740 dialog otherwise. The folder answer
// must be queued before selectButton is clicked, because an empty queue reads as a cancel.
std::unique_ptr<CSmtpSetupDlg> OpenForm(const AppState& state, FakePlatform& platform,
                                        const TempDir& dir) {
    std::unique_ptr<CSmtpSetupDlg> form;
    if (FamilyOf(state.modelIndex) == Family::Second) {
        form = std::make_unique<CSmtpSetup9030Dlg>(state, platform);
    } else {
        form = std::make_unique<CSmtpSetup2740Dlg>(state, platform);
    }
    form->show();
    platform.folderAnswers.push_back(dir.str());
    Click(*form, "selectButton");
    return form;
}

/// Whether any file under `folder` holds `text`.
bool AnyFileHolds(const std::filesystem::path& folder, const std::string& text) {
    // Each entry is read whole in binary mode, so a match anywhere in its bytes counts.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

class SmtpFormLastWrittenTest : public QObject {
    Q_OBJECT

private slots:
    void passwordsComeBackFromTheKeychainOnly();
};

void SmtpFormLastWrittenTest::passwordsComeBackFromTheKeychainOnly() {
    const struct {
        int model;
        bool keychain;
        const char* key;    // where the password is kept
        const char* label;  // the offer
        const char* told;   // what Use them says; none when every password came back
    } cases[] = {
        {4, true, "4/smtp/senderPassword", "Use the settings you last wrote for this model",
         nullptr},
        {5, true, "5/smtp/senderPassword", "Use the settings you last wrote for this model",
         nullptr},
        {4, false, nullptr,
         "Use the settings you last wrote for this model (passwords are not kept)",
         "These passwords were not kept and are not filled in: Sender Password. Type them before "
         "you generate the file."},
    };
    for (const auto& c : cases) {
        const std::string model = std::to_string(c.model);
        TempDir kept;
        TempDir cardDir;
        const AppState state = StateFor(c.model, kEnglish);
        // Copied out of the first platform before it goes out of scope, so the second session
        // starts with exactly what the first one stored.
        std::optional<std::map<std::string, std::string, std::less<>>> keychain;
        std::vector<std::uint8_t> written;
        {
            FakePlatform platform;
            platform.lastSettingsFolder = kept.path();
            if (c.keychain) {
                // One the file does not hold (Auto mode locks it) from an earlier write.
                platform.secrets.emplace();
                (*platform.secrets)[model + "/smtp/gprsPassword"] = "stale";
            }
            auto form = OpenForm(state, platform, cardDir);
            TypeInto(Edit(*form, "smtpServerEdit"), "smtp.example.com");
            TypeInto(Edit(*form, "portEdit"), "465");
            TypeInto(Edit(*form, "senderEmailEdit"), "cam01@example.com");
            TypeInto(Edit(*form, "senderPasswordEdit"), kPassword);
            TypeInto(Edit(*form, "recipientEmailEdit"), "me@example.org");
            Click(*form, "generateButton");
            written = ReadBytes(cardDir.path() / "smtp.dat");
            QVERIFY(!written.empty());
            keychain = platform.secrets;
        }
        // The settings are kept, the password in no file but in the keychain alone.
        QVERIFY(!std::filesystem::is_empty(kept.path()));
        QVERIFY(!AnyFileHolds(kept.path(), kPassword));
        if (c.keychain) {
            using Stored = std::map<std::string, std::string, std::less<>>;
            // Map equality means exactly one entry: for model 4 only "4/smtp/senderPassword"
            // holding kPassword, with the stale gprs entry forgotten.
            QCOMPARE(*keychain, (Stored{{c.key, kPassword}}));
        }

        FakePlatform platform;
        platform.lastSettingsFolder = kept.path();
        platform.secrets = keychain;
        TempDir again;
        auto form = OpenForm(state, platform, again);
        // The offer text itself tells whether passwords were kept, which depends only on whether
        // the platform has a keychain.
        QCOMPARE(LabelText(*form, "lastSettingsLabel"), QString(c.label));
        // Opening the form fills nothing; values arrive only when useLastSettingsButton is
        // clicked.
        QVERIFY(Edit(*form, "senderPasswordEdit")->text().isEmpty());
        Click(*form, "useLastSettingsButton");
        QCOMPARE(platform.messages,
                 c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
        QCOMPARE(Edit(*form, "smtpServerEdit")->text(), QString("smtp.example.com"));
        QCOMPARE(Edit(*form, "senderPasswordEdit")->text(),
                 c.keychain ? QString(kPassword) : QString());
        // Drops the Use them message, so the count below covers only what Generate shows.
        platform.Clear();
        Click(*form, "generateButton");
        if (c.keychain) {
            // Taken up as it was typed: Generate writes the same file again.
            QCOMPARE(ReadBytes(again.path() / "smtp.dat"), written);
        } else {
            // The password is the user's to type again: nothing stands in for it.
            QVERIFY(!std::filesystem::exists(again.path() / "smtp.dat"));
            // Without a keychain, Generate refuses and shows one message.
            QCOMPARE(platform.MessageCount(), std::size_t{1});
        }
        // Only messages shown since Clear are left here, and none of them may echo the password.
        for (const std::string& message : platform.messages) {
            QVERIFY2(message.find(kPassword) == std::string::npos, message.c_str());
        }
    }
}

}  // namespace tov::test

QTEST_MAIN(tov::test::SmtpFormLastWrittenTest)
#include "SmtpFormLastWrittenTest.moc"
