/*
 * Drives both MMS setup dialogs on screen through a fake platform and a temporary folder, and
 * compares what they show, lock and write with what the command line writes for the same texts.
 * MmsHarness builds the dialog for a model's family and answers its first folder question by
 * clicking Select. It then clears the platform's records, so each test starts with no messages.
 * EditableStates sums up which text fields take typing as a five-letter string, which most tests
 * compare after each change of mode, send way or number. The tests cover the starting state, field
 * locks, phone and picture limits, byte and code page checks, refusal marks, load offers and
 * profiles.
 */
#include "camera/ui/CameraFormTestUtil.h"
#include "mms/core/MmsFile.h"
#include "mms/core/MmsRules.h"
#include "mms/ui/CMmsSetup2740Dlg.h"
#include "mms/ui/CMmsSetup9030Dlg.h"

#include <QtTest>

#include <fstream>
#include <memory>

namespace tov::test {

/// An MMS form of either family on screen with a fake platform whose system language is
/// `langId` (it decides the file's code page), pointed at a fresh temporary folder.
struct MmsHarness {
    MmsHarness(int model, int language, std::uint16_t langId = 0x0409) {
        // Set before the form exists, so the form only ever sees this language.
        platform.langId = langId;
        state = StateFor(model, language);
        // The second family gets the 9030 dialog and every other model the 2740 one, which
        // includes model 5.
        if (FamilyOf(model) == Family::Second) {
            form = std::make_unique<CMmsSetup9030Dlg>(state, platform);
        } else {
            form = std::make_unique<CMmsSetup2740Dlg>(state, platform);
        }
        form->show();
        // The folder answer is queued before Select asks for it; Clear then forgets the messages
        // that step produced, so tests can expect a count of zero.
        platform.folderAnswers.push_back(dir.str());
        Click(*form, "selectButton");
        platform.Clear();
    }

    const QWidget& f() const { return *form; }
    QLineEdit* edit(const char* name) const { return Edit(*form, name); }
    QComboBox* combo(const char* name) const { return Combo(*form, name); }
    // Reads setup.dat from the harness folder for byte-for-byte comparison.
    std::vector<std::uint8_t> File() const { return ReadBytes(dir.path() / "setup.dat"); }
    /// What the command line writes for the same settings, given by key.
    std::vector<std::uint8_t> CommandLineFile(const SettingTexts& texts) const {
        // The texts are always read as English, so the command line's file depends on the texts,
        // the model, the state's language byte and its TV mode.
        const MmsSettingsResult settings = ApplyMmsSettings(state.modelIndex, texts, kEnglish);
        return GenerateMmsFile(settings.settings, ModelFor(state.modelIndex), state.languageByte(),
                               state.TvMode)
            .bytes;
    }
    // Only read-only counts here; a field that is hidden or disabled is not checked.
    bool Editable(const char* name) const { return !edit(name)->isReadOnly(); }

    FakePlatform platform;
    AppState state;
    TempDir dir;
    std::unique_ptr<CMmsSetupDlg> form;
};

namespace {

// The Manual-mode access data, which EditableStates counts together as one letter.
constexpr const char* kAccessEdits[] = {"urlEdit",  "apnEdit",     "gatewayEdit",
                                        "portEdit", "accountEdit", "mmsPasswordEdit"};

/// Which text fields take typing, in the order phone1, email, phone2, phone3, then the access
/// data as one.
QString EditableStates(const MmsHarness& h) {
    QString states;
    // One letter per number field: E when it takes typing, - when it is read-only.
    for (const char* name : {"phone1Edit", "emailEdit", "phone2Edit", "phone3Edit"}) {
        states += h.Editable(name) ? 'E' : '-';
    }
    const auto access = std::count_if(std::begin(kAccessEdits), std::end(kAccessEdits),
                                      [&h](const char* name) { return h.Editable(name); });
    // The six access fields give E when all take typing, - when none do and ? when they disagree,
    // so a partial unlock shows up. For example, "EE--E" means phone1 and email are open, phone2
    // and phone3 are locked, and all access fields are open.
    states += access == 0 ? '-' : (access == std::ssize(kAccessEdits) ? 'E' : '?');
    return states;
}

}  // namespace

// QtTest runs each private slot as one test, in declaration order.
class CMmsSetupDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensInItsStartingState();
    void editableStatesFollowModeAndSend();
    void phoneOrEmailFieldsUnlockInTurn();
    void phoneNumberLimitFollowsFamilyAndFormat();
    void autoTextsStayOffTheScreenButGoIntoTheFile();
    void manualFileAndFirstFailingCheck();
    void textLimitsCountTheFilesBytes();
    void refusedAddressStaysUntilMended();
    void manualPortIsANumber();
    void placeholderPresetIsRefused();
    void pictureLimitIsCheckedAndCorrected();
    void failedWriteIsReportedAndOldFileStays();
    void familiesDifferOnlyInTheirData();
    void loadOfferTakesAFolderFileOnlyWhenAsked();
    void loadedFilesFollowTheEditabilityRule();
    void profileFillsTheFormAsIfTyped();
};

void CMmsSetupDlgTest::opensInItsStartingState() {
    // Model 4 in English opens in Auto with the first country and operator and VGA sending, only
    // phone1 and email open, a picture limit of 0, and no message.
    MmsHarness h(4, kEnglish);
    QCOMPARE(h.f().windowTitle(), QString("Tov Brenn 9030"));
    QString selections;
    for (const char* name : {"modeCombo", "mmsSendCombo", "smsRemoteCombo", "countryCombo",
                             "operatorCombo", "bearerCombo", "phoneFormatCombo"}) {
        selections += h.combo(name)->currentText() + "|";
    }
    // The Domestic entry's text ends with a space, and the comparison keeps it.
    QCOMPARE(selections, QString("Auto|VGA|Off|China|China Mobile|APN|Domestic |"));
    QCOMPARE(h.combo("countryCombo")->count(), 42);
    QCOMPARE(h.combo("bearerCombo")->count(), 1);
    QCOMPARE(h.combo("smsRemoteCombo")->count(), 26);
    QCOMPARE(h.edit("pictureLimitEdit")->text(), QString("0"));
    QCOMPARE(EditableStates(h), QString("EE---"));
    QVERIFY(!h.Editable("folderEdit"));
    QCOMPARE(LabelText(h.f(), "mmsSendLabel"), QString("MMS Status"));
    QCOMPARE(LabelText(h.f(), "hoursLabel"), QString("H"));
    QVERIFY(Child<QPushButton>(h.f(), "generateButton")->isDefault());
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});
}

void CMmsSetupDlgTest::editableStatesFollowModeAndSend() {
    MmsHarness h(4, kEnglish);
    TypeInto(h.edit("phone1Edit"), "13800138000");
    TypeInto(h.edit("emailEdit"), "me@example.com");

    // Manual: every text is emptied, the operator lists hold "Other", CSD is offered.
    h.combo("modeCombo")->setCurrentIndex(kMmsManual);
    QCOMPARE(h.edit("phone1Edit")->text(), QString());
    QCOMPARE(h.edit("emailEdit")->text(), QString());
    QCOMPARE(h.combo("countryCombo")->currentText(), QString("Other"));
    // Manual narrows the operator list to one entry and offers CSD as a second bearer, where Auto
    // offers APN alone.
    QCOMPARE(h.combo("operatorCombo")->count(), 1);
    QCOMPARE(h.combo("bearerCombo")->count(), 2);
    QCOMPARE(EditableStates(h), QString("EE--E"));

    h.combo("mmsSendCombo")->setCurrentIndex(2);  // SMS
    // SMS sending locks Email and the access data and leaves only Phone No open.
    QCOMPARE(EditableStates(h), QString("E----"));
    h.combo("mmsSendCombo")->setCurrentIndex(0);
    // Going back to the first send way restores the Manual locks exactly.
    QCOMPARE(EditableStates(h), QString("EE--E"));
    h.combo("mmsSendCombo")->setCurrentIndex(2);
    // Returning to Auto while SMS is chosen restores the 42 countries and the first operator, but
    // Email stays locked.
    h.combo("modeCombo")->setCurrentIndex(kMmsAuto);
    QCOMPARE(h.combo("countryCombo")->count(), 42);
    QCOMPARE(h.combo("operatorCombo")->currentText(), QString("China Mobile"));
    QCOMPARE(EditableStates(h), QString("E----"));

    // Leaving "SMS" in Auto mode makes Email editable again.
    h.combo("mmsSendCombo")->setCurrentIndex(1);
    QCOMPARE(EditableStates(h), QString("EE---"));
    // None of these switches shows a message.
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});
}

void CMmsSetupDlgTest::phoneOrEmailFieldsUnlockInTurn() {
    MmsHarness h(2, kEnglish);
    // Five characters in Phone No unlock the second number field.
    TypeInto(h.edit("phone1Edit"), "12345");
    QCOMPARE(EditableStates(h), QString("EEE--"));
    // The second field takes an address too, and any content there unlocks the third.
    TypeInto(h.edit("phone2Edit"), "a@b.c");
    QCOMPARE(EditableStates(h), QString("EEEE-"));
    TypeInto(h.edit("phone3Edit"), "67890");

    // Phone No below five bytes empties and locks both.
    h.edit("phone1Edit")->end(false);
    // Backspace at the end leaves four of the five characters.
    QTest::keyClick(h.edit("phone1Edit"), Qt::Key_Backspace);
    QCOMPARE(h.edit("phone2Edit")->text(), QString());
    // The third number is read from settings, so the form's stored value is emptied too, not only
    // the field.
    QCOMPARE(h.form->settings().phone3, std::string());
    QCOMPARE(EditableStates(h), QString("EE---"));

    // An address in Email unlocks the first; an Email without "@" changes nothing.
    TypeInto(h.edit("emailEdit"), "me@x.org");
    QCOMPARE(EditableStates(h), QString("EEE--"));
    TypeInto(h.edit("phone2Edit"), "+4412345");
    h.edit("emailEdit")->setSelection(2, 1);
    QTest::keyClicks(h.edit("emailEdit"), "x");
    QCOMPARE(h.form->settings().email, std::string("mexx.org"));
    QCOMPARE(h.edit("phone2Edit")->text(), QString("+4412345"));
}

void CMmsSetupDlgTest::phoneNumberLimitFollowsFamilyAndFormat() {
    // Model 4 allows 12 digits and model 5 allows 11 in Domestic format; each row's number is
    // exactly one digit too long.
    const std::tuple<int, const char*, std::string> cases[] = {
        {4, "1234567890123", "The max allowable number of digits phone 12!"},
        {5, "123456789012", "The max allowable number of digits phone 11!"},
    };
    for (const auto& [model, digits, message] : cases) {
        MmsHarness h(model, kEnglish);
        // All but the last digit are still taken without a message.
        TypeInto(h.edit("phone1Edit"), QString(digits).chopped(1));
        QCOMPARE(h.platform.MessageCount(), std::size_t{0});
        // The last digit crosses the limit, which gives one message and empties both the field and
        // the setting.
        QTest::keyClicks(h.edit("phone1Edit"), QString(digits).right(1));
        QCOMPARE(h.platform.messages, std::vector<std::string>{message});
        QCOMPARE(h.edit("phone1Edit")->text(), QString());
        QCOMPARE(h.form->settings().phone1, std::string());

        // International shows its notice (Domestic nothing), keeps the number and allows 32.
        h.platform.Clear();
        TypeInto(h.edit("phone1Edit"), "12345");
        // International is chosen twice and shows the notice each time, while Domestic in between
        // shows nothing.
        h.combo("phoneFormatCombo")->setCurrentIndex(kInternational);
        h.combo("phoneFormatCombo")->setCurrentIndex(kDomestic);
        h.combo("phoneFormatCombo")->setCurrentIndex(kInternational);
        const std::string notice = "Phone number will not be displayed in the camera setup menu";
        QCOMPARE(h.platform.messages, (std::vector<std::string>{notice, notice}));
        QCOMPARE(h.edit("phone1Edit")->text(), QString("12345"));
        // With "+" in front, 13 or 12 digits stay within the international limit, so no further
        // message comes.
        TypeInto(h.edit("phone1Edit"), QString("+") + digits);
        QCOMPARE(h.platform.messages.size(), std::size_t{2});
        QCOMPARE(h.form->settings().phone1, "+" + std::string(digits));
    }
}

void CMmsSetupDlgTest::autoTextsStayOffTheScreenButGoIntoTheFile() {
    MmsHarness h(3, kEnglish);
    h.combo("countryCombo")->setCurrentIndex(3);  // United Kingdom
    // United Kingdom lists nine operators.
    QCOMPARE(h.combo("operatorCombo")->count(), 9);
    h.combo("operatorCombo")->setCurrentIndex(4);  // "3"
    TypeInto(h.edit("phone1Edit"), "07700900");
    h.combo("mmsSendCombo")->setCurrentIndex(2);  // QVGA
    Click(h.f(), "generateButton");

    // The file equals the command line's file for the same country, operator, number and send way,
    // so the preset's access data went into it.
    QCOMPARE(
        h.File(),
        h.CommandLineFile(
            {{"country", "3"}, {"operator", "4"}, {"phone1", "07700900"}, {"mmsSend", "QVGA"}}));
    // Model 3 is a 2740, so the message names the 2740 and ends with the file's path.
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{
                 "Tov 2740 MMS configuration file (URL|APN|Gateway|Port ...) has been "
                 "generated\n" +
                 PathText(ConfigFilePath(h.dir.str(), "setup.dat"))});
    // Yet the access fields stay empty on screen and in the settings.
    for (const char* name : kAccessEdits) {
        QCOMPARE(h.edit(name)->text(), QString());
    }
    QVERIFY(h.form->settings().url.empty());

    // Showing the fields again (SMS) still shows no preset text.
    h.combo("mmsSendCombo")->setCurrentIndex(3);
    QCOMPARE(h.edit("urlEdit")->text(), QString());
    // setup.dat is the only entry written into the folder.
    QVERIFY(h.dir.Entries() == std::vector<std::string>{"setup.dat"});
}

void CMmsSetupDlgTest::manualFileAndFirstFailingCheck() {
    MmsHarness h(5, kChinese);
    h.combo("modeCombo")->setCurrentIndex(kMmsManual);
    // Manual with nothing typed fails the first check, on phone and Email, with code 0 in the
    // form's Chinese words, and writes nothing.
    Click(h.f(), "generateButton");
    QCOMPARE(h.platform.messages, std::vector<std::string>{"手机号码和Email错误(0)"});
    QVERIFY(h.dir.Entries().empty());

    SettingTexts typed = {{"phone1", "13800138000"}, {"url", "http://mmsc"}, {"apn", "cmwap"},
                          {"gateway", "10.0.0.172"}, {"port", "80"},         {"mmsPassword", "pw"}};
    for (const auto& [key, text] : typed) {
        // Each field is named after its setting key plus "Edit".
        TypeInto(h.edit((key + "Edit").c_str()), QString::fromStdString(text));
    }
    h.combo("bearerCombo")->setCurrentIndex(1);
    h.combo("smsRemoteCombo")->setCurrentIndex(6);
    h.platform.Clear();
    Click(h.f(), "generateButton");

    // The combo choices reach the command line as words: bearer entry 1 is CSD, and SMS remote
    // entry 6 is 6 hours.
    typed.insert({{"mode", "Manual"}, {"bearer", "CSD"}, {"smsRemoteHours", "6"}});
    QCOMPARE(h.File(), h.CommandLineFile(typed));
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    // Only the start is compared, because the written path follows the newline.
    QVERIFY(h.platform.messages.front().starts_with("Tov 2760 MMS配置文件已生成\n"));
}

namespace {

// The command line's closing words for text outside ASCII, in English and in Chinese.
constexpr const char* kAsciiOnly =
    "only ASCII characters: this text goes to the operator's network or the mail server";
constexpr const char* kAsciiOnlyChinese = "只能使用 ASCII 字符：此文本发送给运营商网络或邮件服务器";

}  // namespace

void CMmsSetupDlgTest::textLimitsCountTheFilesBytes() {
    // What cannot be written stays as typed and marks its field with the command line's words,
    // without a message box; Generate then says it and writes nothing. On a Chinese system a
    // character of Chinese takes two bytes of the file; elsewhere it cannot be written at all,
    // and Windows-1252 letters take one byte each.
    struct Case {
        int language;
        std::uint16_t langId;
        const char* field;
        QString typed;
        std::string mark;
    };
    const Case cases[] = {
        {kChinese, 0x0804, "mmsPasswordEdit", QString("密码").repeated(8), "最多 30 个字节"},
        {kChinese, 0x0804, "gatewayEdit", QString("10.0.0.1网关"),
         std::string("\"10.0.0.1网关\" 的第 9 个字符不是 ASCII；") + kAsciiOnlyChinese},
        // A password's character is never repeated, only its place.
        {kEnglish, 0x0409, "mmsPasswordEdit", QString("pw中"),
         "character 3 cannot be written in the file's code page (windows-1252)"},
        {kEnglish, 0x0409, "mmsPasswordEdit", QString("é").repeated(45),
         "at most 30 bytes fit in this field"},
        {kEnglish, 0x0409, "emailEdit", QString("hans.müller@web.de"),
         std::string("\"hans.müller@web.de\" has a character outside ASCII at character 7; ") +
             kAsciiOnly},
        {kEnglish, 0x0409, "urlEdit", QString("http://mmsc\u200B"),
         "character 12 is a control or invisible formatting character, which the camera cannot "
         "take"},
        // A number field keeps a letter too, with the command line's words for it.
        {kEnglish, 0x0409, "pictureLimitEdit", QString("4a"),
         "请键入一个整数。 (Please enter an integer.)"},
    };
    for (const Case& c : cases) {
        MmsHarness h(4, c.language, c.langId);
        // Manual mode, so the access fields, including the password, take typing.
        h.combo("modeCombo")->setCurrentIndex(kMmsManual);
        QLineEdit* field = h.edit(c.field);
        TypeText(field, c.typed);
        QCOMPARE(field->text(), c.typed);
        // The refusal is kept both in a property and in the accessible description, so it can be
        // read without seeing the field.
        QCOMPARE(field->property(kRefusalProperty).toString().toStdString(), c.mark);
        QCOMPARE(field->accessibleDescription().toStdString(), c.mark);
        QVERIFY(h.platform.messages.empty());
        // Focus is moved away first, so the focus check below proves that Generate moved it back
        // to the refused field.
        h.combo("modeCombo")->setFocus();
        Click(h.f(), "generateButton");
        QCOMPARE(h.platform.messages, std::vector<std::string>{c.mark});
        QCOMPARE(h.f().focusWidget(), field);
        QVERIFY(h.dir.Entries().empty());
    }
}

// The same address the command line refuses with exit code 2 stays in the field as typed; the
// field is marked until it is mended, Generate and Save profile refuse with the command line's
// words in the form's language, focus it and write nothing; mended, the file holds what was
// typed.
void CMmsSetupDlgTest::refusedAddressStaysUntilMended() {
    const QString typed = QString::fromUtf8("jäger@müller.de");
    // Character 2 is the ä in every row; the German form uses the English words.
    const std::tuple<int, int, std::string> cases[] = {
        {4, kEnglish,
         std::string("\"jäger@müller.de\" has a character outside ASCII at character 2; ") +
             kAsciiOnly},
        {5, kChinese,
         std::string("\"jäger@müller.de\" 的第 2 个字符不是 ASCII；") + kAsciiOnlyChinese},
        {3, kDeutsch,
         std::string("\"jäger@müller.de\" has a character outside ASCII at character 2; ") +
             kAsciiOnly},
    };
    for (const auto& [model, language, message] : cases) {
        MmsHarness h(model, language);
        QLineEdit* email = h.edit("emailEdit");
        const QString ownTip = email->toolTip();
        TypeText(email, typed);
        TypeInto(h.edit("phone1Edit"), "13800138000");  // a later edit keeps the typed text
        QCOMPARE(email->text(), typed);
        QCOMPARE(email->toolTip().toStdString(), message);
        QCOMPARE(email->palette().color(QPalette::Base), kRefusedBackground);
        QCOMPARE(email->actions().size(), qsizetype{1});  // the sign, not colour alone
        QVERIFY(h.platform.messages.empty());

        Click(h.f(), "generateButton");
        // A save answer is queued, yet no save starts: the refusal comes before the file is
        // chosen.
        h.platform.saveAnswers.push_back(
            Platform::ProfileSaveChoice{(h.dir.path() / "p.json").string(), false});
        Click(h.f(), "saveProfileButton");
        QCOMPARE(h.platform.messages, (std::vector<std::string>{message, message}));
        QCOMPARE(h.f().focusWidget(), email);
        QVERIFY(h.platform.saveStarts.empty());
        QVERIFY(h.dir.Entries().empty());

        h.platform.Clear();
        // An all-ASCII address clears the mark, restores the tip and the normal colour, and
        // removes the sign.
        TypeText(email, QString("jager@muller.de"));
        QCOMPARE(email->property(kRefusalProperty).toString(), QString());
        QCOMPARE(email->toolTip(), ownTip);
        QCOMPARE(email->palette().color(QPalette::Base),
                 h.edit("phone1Edit")->palette().color(QPalette::Base));
        QCOMPARE(email->actions().size(), qsizetype{0});
        Click(h.f(), "generateButton");
        // Once mended, the file matches the command line's for the same two texts.
        QCOMPARE(h.File(),
                 h.CommandLineFile({{"phone1", "13800138000"}, {"email", "jager@muller.de"}}));
    }
}

// The port of Manual mode is the command line's number from 1 to 65535, kept as typed.
void CMmsSetupDlgTest::manualPortIsANumber() {
    // A letter, 0 and 65536 get the range message, while an empty port gets the form's own Port
    // Error(0). A leading zero, as in "08080", is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"80a80", "the port must be a number from 1 to 65535"},
        {"0", "the port must be a number from 1 to 65535"},
        {"65536", "the port must be a number from 1 to 65535"},
        {"", "Port Error(0)"},
        {"08080", ""},
    };
    for (const auto& [port, message] : cases) {
        MmsHarness h(4, kEnglish);
        h.combo("modeCombo")->setCurrentIndex(kMmsManual);
        const SettingTexts typed = {{"phone1", "13800138000"},
                                    {"url", "http://mmsc"},
                                    {"apn", "cmwap"},
                                    {"gateway", "10.0.0.172"},
                                    {"port", port}};
        for (const auto& [key, text] : typed) {
            TypeInto(h.edit((key + "Edit").c_str()), QString::fromStdString(text));
        }
        // Focus starts on phone1, so the check below shows that Generate moved focus to the port
        // field.
        h.edit("phone1Edit")->setFocus();
        h.platform.Clear();
        Click(h.f(), "generateButton");
        // An empty message marks the accepted row.
        if (*message == '\0') {
            SettingTexts all = typed;
            // The Manual choice also goes into the file, so it joins the texts for the comparison.
            all["mode"] = "Manual";
            QCOMPARE(h.File(), h.CommandLineFile(all));
            continue;
        }
        QCOMPARE(h.platform.messages, std::vector<std::string>{message});
        QCOMPARE(h.f().focusWidget(), h.edit("portEdit"));
        QCOMPARE(h.edit("portEdit")->text(), QString(port));
        QVERIFY(h.dir.Entries().empty());
    }
}

// Auto with a catalogue row that holds no working data writes nothing and names Manual mode.
void CMmsSetupDlgTest::placeholderPresetIsRefused() {
    MmsHarness h(4, kEnglish);
    TypeInto(h.edit("phone1Edit"), "13800138000");
    h.combo("countryCombo")->setCurrentIndex(37);  // Namibia, MTC
    // Country 37 is a catalogue row without working data, so Generate refuses even with a valid
    // number.
    Click(h.f(), "generateButton");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"this operator's preset holds no working MMS data; choose "
                                      "MMS Mode Manual and type the operator's access data"});
    QVERIFY(h.dir.Entries().empty());
}

void CMmsSetupDlgTest::pictureLimitIsCheckedAndCorrected() {
    MmsHarness h(2, kEnglish);
    // 57 lies within 0 to 99 and is kept.
    TypeInto(h.edit("pictureLimitEdit"), "57");
    QCOMPARE(h.form->settings().pictureLimit, 57);
    // 150 is out of range: one message, and both the field and the setting go back to 0.
    TypeInto(h.edit("pictureLimitEdit"), "150");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"Please enter an integer between 0 and 99!"});
    QCOMPARE(h.edit("pictureLimitEdit")->text(), QString("0"));
    QCOMPARE(h.form->settings().pictureLimit, 0);
}

void CMmsSetupDlgTest::failedWriteIsReportedAndOldFileStays() {
    MmsHarness h(4, kEnglish);
    TypeInto(h.edit("phone1Edit"), "13800138000");
    Click(h.f(), "generateButton");
    const auto oldFile = h.File();
    // A model 4 file is 720 bytes.
    QCOMPARE(oldFile.size(), std::size_t{720});
    h.platform.Clear();

    h.combo("countryCombo")->setCurrentIndex(5);
    // The existing setup.dat is chosen as the folder; since it is a file, the write into it must
    // fail.
    const std::string notAFolder = (h.dir.path() / "setup.dat").string();
    h.platform.folderAnswers.push_back(notAFolder);
    Click(h.f(), "selectButton");
    Click(h.f(), "generateButton");
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    QVERIFY(h.platform.messages.front().starts_with("Could not write "));
    // The failed write leaves the earlier bytes and no other entry.
    QCOMPARE(h.File(), oldFile);
    QVERIFY(h.dir.Entries() == std::vector<std::string>{"setup.dat"});
    // Auto access texts still stay out of the settings after a failed write.
    QVERIFY(h.form->settings().url.empty());
}

void CMmsSetupDlgTest::familiesDifferOnlyInTheirData() {
    // The 2740 and 2760 forms use the Lithuanian word for Domestic while the 9030 form keeps the
    // English one; the 2740 has four send entries and the others three.
    const std::tuple<int, QString, int, QString> cases[] = {
        // model, title, MMS Send entries, Lithuanian Domestic word
        {1, "Tov Brenn 2740", 4, "Vietinis "},
        {5, "Tov Brenn 2760", 3, "Vietinis "},
        {2, "Tov Brenn 9030", 3, "Domestic "},
    };
    for (const auto& [model, title, sendEntries, domestic] : cases) {
        MmsHarness h(model, kLithuanian);
        QCOMPARE(h.f().windowTitle(), title);
        QCOMPARE(h.combo("mmsSendCombo")->count(), sendEntries);
        QCOMPARE(h.combo("phoneFormatCombo")->itemText(0), domestic);
        QCOMPARE(LabelText(h.f(), "smsRemoteLabel"), QString(" SMS nuotol.valdymas"));
        // "SMS" is the last entry in every list: it locks Email.
        h.combo("mmsSendCombo")->setCurrentIndex(sendEntries - 1);
        QVERIFY(!h.Editable("emailEdit"));
    }
}

void CMmsSetupDlgTest::loadOfferTakesAFolderFileOnlyWhenAsked() {
    MmsHarness h(4, kEnglish);
    const SettingTexts typed{{"mode", "Manual"},
                             {"url", "http://mms.example/"},
                             {"apn", "mms"},
                             {"gateway", "10.0.0.1"},
                             {"port", "8080"},
                             {"phone1", "07700900123"},
                             {"email", "me@example.org"},
                             {"phone2", "07700900456"}};
    TempDir other;
    const std::vector<std::uint8_t> stored = h.CommandLineFile(typed);
    // The command line's file for model 4 is 720 bytes, the same size the form writes.
    QCOMPARE(stored.size(), std::size_t{720});
    WriteBytes(other.path() / "setup.dat", stored);
    h.platform.folderAnswers.push_back(other.str());
    Click(h.f(), "selectButton");
    // Selecting a folder with a setup.dat only shows an offer label.
    QVERIFY(LabelText(h.f(), "loadOfferLabel").startsWith("This folder holds settings for a Tov "));
    // Nothing changes until the user asks.
    QCOMPARE(h.edit("urlEdit")->text(), QString());
    QCOMPARE(EditableStates(h), QString("EE---"));

    Click(h.f(), "loadButton");
    // Load sets the mode from the file first, so the fields it fills are already open.
    QCOMPARE(h.combo("modeCombo")->currentIndex(), kMmsManual);
    for (const auto& [edit, text] : {std::pair{"urlEdit", "http://mms.example/"},
                                     {"apnEdit", "mms"},
                                     {"gatewayEdit", "10.0.0.1"},
                                     {"portEdit", "8080"},
                                     {"phone1Edit", "07700900123"},
                                     {"emailEdit", "me@example.org"},
                                     {"phone2Edit", "07700900456"}}) {
        QCOMPARE(h.edit(edit)->text(), QString(text));
    }
    // As if typed: Manual opens the access data, the numbers open the next number.
    QCOMPARE(EditableStates(h), QString("EEEEE"));
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});

    // Generate gives back the file it came from.
    Click(h.f(), "generateButton");
    // Generate writes into the folder the file came from, and the bytes are the stored ones.
    QCOMPARE(ReadBytes(other.path() / "setup.dat"), stored);
}

// Loaded files follow one rule of what takes typing, whatever the form's own locks said: a
// Manual file sent by SMS keeps its access texts and Email read-only and its lists show
// "Other"; an Auto file keeps the access texts read-only and opens the numbers it holds.
void CMmsSetupDlgTest::loadedFilesFollowTheEditabilityRule() {
    const struct {
        SettingTexts typed;
        const char* states;  // phone1, email, phone2, phone3, access
        const char* country;
    } cases[] = {
        {{{"mode", "Manual"},
          {"mmsSend", "SMS"},
          {"url", "http://mms.example/"},
          {"apn", "mms"},
          {"phone1", "07700900123"},
          {"email", "me@example.org"}},
         "E----",
         "Other"},
        {{{"mode", "Auto"}, {"phone1", "07700900123"}, {"phone2", "07700900456"}},
         "EEEE-",
         "China"},
    };
    for (const auto& c : cases) {
        MmsHarness h(4, kEnglish);
        TempDir other;
        // The command line makes each file, so only what the file holds can decide the locks.
        WriteBytes(other.path() / "setup.dat", h.CommandLineFile(c.typed));
        h.platform.folderAnswers.push_back(other.str());
        Click(h.f(), "selectButton");
        Click(h.f(), "loadButton");
        QCOMPARE(EditableStates(h), QString(c.states));
        QCOMPARE(h.combo("countryCombo")->currentText(), QString(c.country));
    }
}

void CMmsSetupDlgTest::profileFillsTheFormAsIfTyped() {
    MmsHarness h(4, kEnglish);
    const std::string path = (h.dir.path() / "p.json").string();
    // The profile names its model by display name and holds the form's texts under "mms".
    std::ofstream(path) << R"({"format": 1, "model": "Tov 9030MG", "mms": {"mode": "Manual",
        "url": "http://mms.example/", "apn": "mms", "gateway": "10.0.0.1", "port": "8080",
        "phone1": "07700900123", "email": "me@example.org", "phone2": "07700900456"}})";
    h.platform.openAnswers.push_back(path);
    Click(h.f(), "openProfileButton");
    QCOMPARE(h.platform.messages, std::vector<std::string>{"Loaded the profile p.json"});
    QCOMPARE(h.edit("urlEdit")->text(), QString("http://mms.example/"));
    QCOMPARE(h.edit("phone2Edit")->text(), QString("07700900456"));
    QCOMPARE(EditableStates(h), QString("EEEEE"));

    // A profile of the other family's model is refused and changes nothing.
    std::ofstream(path) << R"({"format": 1, "model": "Tov 2740MG", "mms": {"phone1": "0770090"}})";
    // The second profile names a 2740 model, which this 9030 form refuses.
    h.platform.Clear();
    h.platform.openAnswers.push_back(path);
    Click(h.f(), "openProfileButton");
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    QVERIFY2(h.platform.messages.front().starts_with("This profile is for the Tov 2740MG"),
             h.platform.messages.front().c_str());
    // phone1 keeps the first profile's number.
    QCOMPARE(h.edit("phone1Edit")->text(), QString("07700900123"));
}

}  // namespace tov::test

// QTEST_MAIN creates the application and runs the slots; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tov::test::CMmsSetupDlgTest)
#include "CMmsSetupDlgTest.moc"
