/*
 * Drives the e-mail setup dialogs on screen through a harness that owns a fake platform and a
 * fresh temporary folder. The harness picks the dialog class by model family and has Select point
 * it at the folder before each test starts. The tests type into fields, change lists and click
 * buttons, then check the widgets, the platform's recorded messages and the bytes of smtp.dat.
 * Expected files come from BuildSmtpFile over OpeningSmtpSettings with the typed values added. The
 * refusal tests check that nothing is written or overwritten until the fault is mended.
 */
#include "camera/ui/CameraFormTestUtil.h"
#include "smtp/core/SmtpFields.h"
#include "smtp/core/SmtpFile.h"
#include "smtp/ui/CSmtpSetup2740Dlg.h"
#include "smtp/ui/CSmtpSetup9030Dlg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace tov::test {

/// An e-mail form of the model's family on screen with a fake platform, pointed at a fresh
/// folder.
struct SmtpHarness {
    // Second-family models get the 9030 dialog and all others get the 2740 one; model 4 gets the
    // 9030 form, and models 3 and 5 get the 2740 form.
    explicit SmtpHarness(int modelIndex, int languageIndex = kEnglish)
        : state(StateFor(modelIndex, languageIndex)) {
        if (FamilyOf(modelIndex) == Family::Second) {
            form = std::make_unique<CSmtpSetup9030Dlg>(state, platform);
        } else {
            form = std::make_unique<CSmtpSetup2740Dlg>(state, platform);
        }
        // Shown before any click, so checks on visibility and focus in the tests hold.
        form->show();
        // Queues the answer that the Select click takes from the fake folder dialog; Clear then
        // empties what opening and selecting recorded, so later message counts start at zero.
        platform.folderAnswers.push_back(dir.str());
        Click(*form, "selectButton");
        platform.Clear();
    }

    QLineEdit* edit(const char* name) const { return Edit(*form, name); }
    QComboBox* combo(const char* name) const { return Combo(*form, name); }
    // Reads smtp.dat from the harness folder; the tests compare it with expected bytes.
    std::vector<std::uint8_t> SmtpFile() const { return ReadBytes(dir.path() / "smtp.dat"); }

    /// Types what Generate needs in Auto mode with SMS Remote Control Off.
    void FillTheSender() {
        TypeInto(edit("smtpServerEdit"), "smtp.example.com");
        TypeInto(edit("portEdit"), "465");
        TypeInto(edit("senderEmailEdit"), "cam01@example.com");
        TypeInto(edit("senderPasswordEdit"), "pw-123");
        TypeInto(edit("recipientEmailEdit"), "me@example.org");
        // Cleared so messages raised while typing do not count toward a test's own checks.
        platform.Clear();
    }

    FakePlatform platform;
    AppState state;
    TempDir dir;
    // Declared last, so it is destroyed first, before the folder, state and platform it was built
    // with.
    std::unique_ptr<CSmtpSetupDlg> form;
};

class CSmtpSetupDlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensInItsStartingState();
    void generateWritesTheFileOfTheForm();
    void modeAndCountryChangeRefillTheLists();
    void emailFieldsTakeTheirFamilysBytes();
    void maxImagesKeepsItsPlatformMessages();
    void enterNeitherGeneratesNorCloses();
    void failedCheckOrWriteLeavesTheOldFile();
    void firstFamilyReadsWhenSmsListClosesUnchanged();
    void controlAndInvisibleCharactersRefused();
    void refusedSenderStaysUntilMended();
    void portIsANumber();
    void loadOfferTakesAFolderFileOnlyWhenAsked();
};

void CSmtpSetupDlgTest::opensInItsStartingState() {
    for (const auto& [model, title] :
         {std::pair{4, "Tov Brenn 9030"}, {3, "Tov Brenn 2740"}, {5, "Tov Brenn 2760"}}) {
        // Each model gets a fresh harness, so nothing carries over from one model's form to the
        // next.
        SmtpHarness h(model);
        QCOMPARE(h.form->windowTitle(), QString(title));
        const std::pair<const char*, QString> lists[] = {{"modeCombo", "Auto"},
                                                         {"countryCombo", "China"},
                                                         {"operatorCombo", "China Mobile"},
                                                         {"smsRemoteHoursCombo", "Off"}};
        for (const auto& [name, text] : lists) {
            QCOMPARE(h.combo(name)->currentText(), text);
        }
        // The lists are filled when the form opens: 41 countries and 26 SMS remote-control hour
        // choices.
        QCOMPARE(h.combo("countryCombo")->count(), 41);
        QCOMPARE(h.combo("smsRemoteHoursCombo")->count(), 26);
        // The status frame shows only on model 4's form; the other forms leave its combo with no
        // current text.
        QCOMPARE(Child<QWidget>(*h.form, "smtpStatusFrame")->isVisible(), model == 4);
        QCOMPARE(h.combo("smtpStatusCombo")->currentText(), QString(model == 4 ? "VGA" : ""));
        // In Auto mode the access fields are read-only; Manual mode unlocks the APN, as the next
        // tests show.
        QVERIFY(h.edit("apnEdit")->isReadOnly() && h.edit("gprsPasswordEdit")->isReadOnly());
        QCOMPARE(h.edit("maxImagesEdit")->text(), QString("0"));
        QCOMPARE(h.edit("senderPasswordEdit")->echoMode(), QLineEdit::Password);
        QCOMPARE(h.edit("gprsPasswordEdit")->echoMode(), QLineEdit::Normal);
        QCOMPARE(LabelText(*h.form, "maxImagesLabel"), QString("Picture No./ day"));
        QCOMPARE(h.platform.MessageCount(), std::size_t{0});
    }
    // Another language changes the labels and list items, so these are compared as exact strings.
    SmtpHarness lithuanian(4, kLithuanian);
    QCOMPARE(LabelText(*lithuanian.form, "smsRemoteLabel"), QString(" SMS nuotol.valdymas"));
    QCOMPARE(lithuanian.combo("smtpStatusCombo")->itemText(0), QString("ISJ."));
}

void CSmtpSetupDlgTest::generateWritesTheFileOfTheForm() {
    for (const auto& [model, number] : {std::pair{4, "9030"}, {5, "2760"}}) {
        SmtpHarness h(model);
        TypeInto(h.edit("maxImagesEdit"), "12");
        h.FillTheSender();
        h.combo("countryCombo")->setCurrentIndex(3);   // United Kingdom
        h.combo("operatorCombo")->setCurrentIndex(7);  // ASDA Mobile
        Click(*h.form, "generateButton");

        const Family family = FamilyOf(model);
        SmtpSettings expected = OpeningSmtpSettings(family);
        expected.smtpServer = "smtp.example.com";
        expected.port = "465";
        expected.senderEmail = "cam01@example.com";
        expected.senderPassword = "pw-123";
        expected.recipientEmail = "me@example.org";
        expected.maxImages = 12;
        expected.countryIndex = 3;
        expected.operatorIndex = 7;
        // The expected file has the GPRS preset applied; the form's own settings keep an empty
        // APN.
        const auto bytes = BuildSmtpFile(WithGprsPreset(expected), family, kEnglish);
        QCOMPARE(h.SmtpFile(), bytes);
        // Exactly one message is recorded, naming the model number and the written path.
        QCOMPARE(h.platform.messages,
                 std::vector<std::string>{"Tov " + std::string(number) +
                                          " SMTP configuration file has been generated\n" +
                                          PathText(ConfigFilePath(h.dir.str(), kSmtpFileName))});
        // The preset went into the file only; a second Generate writes the same file.
        QVERIFY(h.form->settings().apn.empty() && h.edit("apnEdit")->text().isEmpty());
        // The file is removed, so the second Generate must write it again from the unchanged form.
        std::filesystem::remove(h.dir.path() / "smtp.dat");
        Click(*h.form, "generateButton");
        QCOMPARE(h.SmtpFile(), bytes);
        // Only smtp.dat is left in the folder, so Generate leaves no other files beside it.
        QCOMPARE(h.dir.Entries(), std::vector<std::string>{"smtp.dat"});
    }
}

void CSmtpSetupDlgTest::modeAndCountryChangeRefillTheLists() {
    SmtpHarness h(4);
    // Index 40 is the last of the 41 countries, and it has a single operator.
    h.combo("countryCombo")->setCurrentIndex(40);
    QCOMPARE(h.combo("operatorCombo")->count(), 1);
    QCOMPARE(h.combo("operatorCombo")->currentText(), QString("Cyta"));
    h.FillTheSender();
    TypeInto(h.edit("phoneNumberEdit"), "+4915100");
    TypeInto(h.edit("maxImagesEdit"), "5");

    // Manual: every text empty but the phone number; Max Image No. and the folder stay.
    h.combo("modeCombo")->setCurrentIndex(kSmtpManual);
    for (const char* name : {"smtpServerEdit", "portEdit", "senderEmailEdit", "senderPasswordEdit",
                             "recipientEmailEdit"}) {
        QVERIFY2(h.edit(name)->text().isEmpty(), name);
    }
    QCOMPARE(h.edit("phoneNumberEdit")->text(), QString("+4915100"));
    QCOMPARE(h.edit("maxImagesEdit")->text(), QString("5"));
    QCOMPARE(h.edit("folderEdit")->text(), QString::fromStdString(h.dir.str()));
    // In Manual mode both lists shrink to the single entry Other.
    for (const char* name : {"countryCombo", "operatorCombo"}) {
        QCOMPARE(h.combo(name)->count(), 1);
        QCOMPARE(h.combo(name)->currentText(), QString("Other"));
    }
    QVERIFY(!h.edit("apnEdit")->isReadOnly());

    // What was typed goes into the file, with 0x80 for the country.
    h.FillTheSender();
    TypeInto(h.edit("apnEdit"), "web.example");
    Click(*h.form, "generateButton");
    // Record 0 holds the country byte at offset 2, record 1 the APN and record 8 the phone number.
    const RecordFileReading written = ReadRecordFile(h.SmtpFile());
    QCOMPARE(written.plain[0][2], std::uint8_t{0x80});
    QCOMPARE(RecordText(written.plain[1]), std::string("web.example"));
    QCOMPARE(RecordText(written.plain[8]), std::string("+4915100"));

    // Back in Auto mode, the APN is emptied and locked again, and the lists return to the first
    // country with its two operators.
    h.combo("modeCombo")->setCurrentIndex(kSmtpAuto);
    QVERIFY(h.edit("apnEdit")->text().isEmpty() && h.edit("apnEdit")->isReadOnly());
    QCOMPARE(h.combo("countryCombo")->currentText(), QString("China"));
    QCOMPARE(h.combo("operatorCombo")->count(), 2);
}

void CSmtpSetupDlgTest::emailFieldsTakeTheirFamilysBytes() {
    // A longer text stays as typed and marks its field; the held value stops at the limit.
    const QString fortyFive(45, QChar('a'));
    // Model 4 allows 40 bytes in the address fields, and models 3 and 5 allow 32.
    for (const auto& [model, limit] : {std::pair{4, 40}, {3, 32}, {5, 32}}) {
        SmtpHarness h(model);
        const std::string mark = "at most " + std::to_string(limit) + " bytes fit in this field";
        for (const char* name : {"senderEmailEdit", "recipientEmailEdit"}) {
            TypeInto(h.edit(name), fortyFive);
            QCOMPARE(h.edit(name)->text(), fortyFive);
            QCOMPARE(h.edit(name)->property(kRefusalProperty).toString().toStdString(), mark);
        }
        // The held sender address is cut to the limit, e.g. 45 typed gives 40 on model 4.
        QCOMPARE(h.form->settings().senderEmail.size(), std::size_t(limit));
        // The phone number has its own limit of 30 bytes, and exceeding it raises no platform
        // message.
        TypeInto(h.edit("phoneNumberEdit"), fortyFive);
        QCOMPARE(h.edit("phoneNumberEdit")->property(kRefusalProperty).toString(),
                 QString("at most 30 bytes fit in this field"));
        QCOMPARE(h.platform.MessageCount(), std::size_t{0});
    }
}

void CSmtpSetupDlgTest::maxImagesKeepsItsPlatformMessages() {
    SmtpHarness h(4);
    QLineEdit* maxImages = h.edit("maxImagesEdit");
    TypeInto(maxImages, "42");
    // Erasing the field raises the platform's integer message, and the held value stays at 42.
    EraseField(maxImages);
    QCOMPARE(h.platform.fieldMessages, std::vector<std::string>{"请键入一个整数。"});
    QCOMPARE(h.form->settings().maxImages, 42);

    // While it is empty, every edit elsewhere brings the message again and takes nothing over.
    h.platform.Clear();
    TypeInto(h.edit("smtpServerEdit"), "m");
    QCOMPARE(h.platform.fieldMessages, std::vector<std::string>{"请键入一个整数。"});
    QVERIFY(h.form->settings().smtpServer.empty());

    // 100 or more, pasted at once: the standard range message, then 0 in the field; what was
    // typed while it was empty is taken over now.
    h.platform.Clear();
    QGuiApplication::clipboard()->setText("150");
    // Pasting puts 150 into the field in one edit, rather than one digit at a time.
    QTest::keyClick(maxImages, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(h.platform.fieldMessages, std::vector<std::string>{"“请填入一个在0和99之间的整数。”"});
    QCOMPARE(maxImages->text(), QString("0"));
    QCOMPARE(h.form->settings().maxImages, 0);
    QCOMPARE(h.form->settings().smtpServer, std::string("m"));
}

void CSmtpSetupDlgTest::enterNeitherGeneratesNorCloses() {
    SmtpHarness h(5);
    h.FillTheSender();
    // Return is tried on a text field, both buttons and a list, so no widget acts as a default
    // button.
    for (QWidget* target : std::initializer_list<QWidget*>{
             h.edit("portEdit"), Child<QPushButton>(*h.form, "generateButton"),
             Child<QPushButton>(*h.form, "exitButton"), h.combo("modeCombo")}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        // Both the main Return key and the keypad Enter key are sent.
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(h.form->isVisible());
    }
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});
    QVERIFY(h.dir.Entries().empty());
    // result() stays 0, so the dialog was neither accepted nor done with another code.
    QCOMPARE(h.form->result(), 0);
}

void CSmtpSetupDlgTest::failedCheckOrWriteLeavesTheOldFile() {
    // A Chinese form, so the refusal messages below are compared in that language.
    SmtpHarness h(4, kChinese);
    h.FillTheSender();
    Click(*h.form, "generateButton");
    const auto oldFile = h.SmtpFile();

    h.platform.Clear();
    // A one-character port counts as missing, so Generate refuses it and the existing file stays.
    TypeInto(h.edit("portEdit"), "4");
    Click(*h.form, "generateButton");
    QCOMPARE(h.platform.messages, std::vector<std::string>{"请设置端口"});

    // A folder that does not exist, so the write fails after the checks pass.
    const std::string missing = (h.dir.path() / "missing").string();
    h.platform.folderAnswers.push_back(missing);
    Click(*h.form, "selectButton");
    TypeInto(h.edit("portEdit"), "587");
    h.platform.Clear();
    Click(*h.form, "generateButton");
    QCOMPARE(h.platform.messages.size(), std::size_t{1});
    // rfind at position 0 tests that the message starts with the failed path; any text after it is
    // not checked.
    QVERIFY(h.platform.messages.front().rfind(
                "无法写入文件 " + PathText(ConfigFilePath(missing, kSmtpFileName)), 0) == 0);
    QCOMPARE(h.SmtpFile(), oldFile);
    QCOMPARE(h.dir.Entries(), std::vector<std::string>{"smtp.dat"});
}

void CSmtpSetupDlgTest::firstFamilyReadsWhenSmsListClosesUnchanged() {
    // Model 3 is first family and model 4 is second, so the two expected counts differ.
    for (const int model : {3, 4}) {
        SmtpHarness h(model);
        // With the field empty, a takeover of the fields repeats its message, which makes the
        // takeover visible.
        EraseField(h.edit("maxImagesEdit"));
        QComboBox* sms = h.combo("smsRemoteHoursCombo");
        h.platform.Clear();
        // Opening and closing the list without a new choice is the case only the first family
        // reacts to.
        sms->showPopup();
        sms->hidePopup();
        // Only the first family takes over its fields (and so repeats the field's message).
        QCOMPARE(h.platform.fieldMessages.size(), std::size_t(model == 3 ? 1 : 0));
        h.platform.Clear();
        // Choosing an item records no message and stores the hours index.
        sms->setCurrentIndex(4);
        QCOMPARE(h.platform.MessageCount(), std::size_t{0});
        QCOMPARE(h.form->settings().smsRemoteHours, 4);
    }
}

// A control, C1 or invisible formatting character, typed, pasted or put in otherwise, stays
// where it is and marks its field; Generate refuses it by its position and writes nothing.
// Mended, the file is written, and is its owner's only.
void CSmtpSetupDlgTest::controlAndInvisibleCharactersRefused() {
    SmtpHarness h(4);
    h.FillTheSender();
    for (const char* name : {"smtpServerEdit", "senderPasswordEdit", "recipientEmailEdit"}) {
        // Tab, escape, the C1 next-line character, a right-to-left override, a zero-width joiner
        // and a byte-order mark, each placed third in "ab?cd".
        for (const char* bad : {"\t", "\x1B", "\u0085", "\u202E", "\u200D", "\uFEFF"}) {
            QLineEdit* field = h.edit(name);
            const QString before = field->text();
            // Converted whole: a byte-order mark at the start of a conversion is dropped.
            const QString text = QString::fromStdString("ab" + std::string(bad) + "cd");
            h.platform.Clear();
            field->setText(text);
            // setText does not emit textEdited, so the signal is emitted by hand to run the form's
            // handling of an edit.
            emit field->textEdited(text);
            QCOMPARE(field->text(), text);
            QVERIFY(h.platform.messages.empty());
            Click(*h.form, "generateButton");
            // The refusal names the position, 3, and no file is written for any of the bad
            // characters.
            QCOMPARE(h.platform.messages,
                     std::vector<std::string>{"character 3 is a control or invisible formatting "
                                              "character, which the camera cannot take"});
            QVERIFY(h.dir.Entries().empty());
            // The earlier text is put back, with the same signal, so the next case starts from a
            // valid field.
            field->setText(before);
            emit field->textEdited(before);
        }
    }
    h.platform.Clear();
    Click(*h.form, "generateButton");
    QCOMPARE(h.dir.Entries(), std::vector<std::string>{"smtp.dat"});
#ifndef _WIN32
    // Outside Windows, the written file must have owner read and write permission and nothing
    // else.
    QCOMPARE(std::filesystem::status(h.dir.path() / "smtp.dat").permissions() &
                 std::filesystem::perms::all,
             std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

// The sender's address the command line refuses with exit code 2 stays in the field as typed:
// Generate refuses with the command line's words in the form's language, focuses the field
// and writes nothing, until it is mended; then the file holds what was typed.
void CSmtpSetupDlgTest::refusedSenderStaysUntilMended() {
    // The second character is not ASCII, so the refusal names character 2.
    const QString typed = QString::fromUtf8("jäger@müller.de");
    const std::tuple<int, int, std::string> cases[] = {
        {4, kEnglish,
         "\"jäger@müller.de\" has a character outside ASCII at character 2; only ASCII "
         "characters: this text goes to the operator's network or the mail server"},
        {3, kChinese,
         "\"jäger@müller.de\" 的第 2 个字符不是 ASCII；只能使用 ASCII "
         "字符：此文本发送给运营商网络或邮件服务器"},
    };
    for (const auto& [model, language, message] : cases) {
        SmtpHarness h(model, language);
        h.FillTheSender();
        QLineEdit* sender = h.edit("senderEmailEdit");
        TypeText(sender, typed);
        // Typing in another field afterwards shows that the refused text stays as typed.
        TypeInto(h.edit("smtpServerEdit"), "mail.example.com");
        QCOMPARE(sender->text(), typed);
        // The refusal is also set as the field's accessible description, in the form's language.
        QCOMPARE(sender->accessibleDescription().toStdString(), message);
        QVERIFY(h.platform.messages.empty());
        Click(*h.form, "generateButton");
        QCOMPARE(h.platform.messages, std::vector<std::string>{message});
        // Generate moves the focus to the refused field.
        QCOMPARE(h.form->focusWidget(), sender);
        QVERIFY(h.dir.Entries().empty());

        TypeInto(sender, "jager@muller.de");
        // Mending the text clears the field's refusal mark.
        QCOMPARE(sender->property(kRefusalProperty).toString(), QString());
        h.platform.Clear();
        Click(*h.form, "generateButton");
        const Family family = FamilyOf(model);
        SmtpSettings expected = OpeningSmtpSettings(family);
        expected.smtpServer = "mail.example.com";
        expected.port = "465";
        expected.senderEmail = "jager@muller.de";
        expected.senderPassword = "pw-123";
        expected.recipientEmail = "me@example.org";
        QCOMPARE(h.SmtpFile(),
                 BuildSmtpFile(WithGprsPreset(expected), family, h.state.languageByte()));
    }
}

// The SMTP port is the command line's number from 1 to 65535 (a text shorter than two
// characters is missing, as the command line says too), kept as typed.
void CSmtpSetupDlgTest::portIsANumber() {
    // An empty message means the port is accepted; "0587" is written with its leading zero.
    const std::pair<const char*, const char*> cases[] = {
        {"80a80", "the port must be a number from 1 to 65535"},
        {"65536", "the port must be a number from 1 to 65535"},
        {"00", "the port must be a number from 1 to 65535"},
        {"0", "Port"},
        {"", "Port"},
        {"0587", ""},
    };
    for (const auto& [port, message] : cases) {
        SmtpHarness h(4);
        h.FillTheSender();
        EraseField(h.edit("portEdit"));
        TypeInto(h.edit("portEdit"), port);
        // The focus is moved away first, so a refusal must bring it back to the port field.
        h.edit("smtpServerEdit")->setFocus();
        h.platform.Clear();
        Click(*h.form, "generateButton");
        if (*message == '\0') {
            // The port record holds the text exactly as typed.
            QCOMPARE(RecordText(ReadRecordFile(h.SmtpFile()).plain[kPortRecord]),
                     std::string(port));
            continue;
        }
        QCOMPARE(h.platform.messages, std::vector<std::string>{message});
        QCOMPARE(h.form->focusWidget(), h.edit("portEdit"));
        QCOMPARE(h.edit("portEdit")->text(), QString(port));
        QVERIFY(h.dir.Entries().empty());
    }
}

void CSmtpSetupDlgTest::loadOfferTakesAFolderFileOnlyWhenAsked() {
    SmtpHarness h(3);
    const SettingTexts typed{{"country", "Germany"},
                             {"smtpServer", "smtp.example.com"},
                             {"port", "465"},
                             {"senderEmail", "cam01@example.com"},
                             {"senderPassword", "pw-123"},
                             {"recipientEmail", "me@example.org"}};
    // The settings are built from texts, with the country given by its English name.
    const SmtpSettingsResult settings = ApplySmtpSettings(3, typed, kEnglish);
    QVERIFY(!settings.error);
    const std::vector<std::uint8_t> stored =
        BuildSmtpFile(settings.settings, Family::First, h.state.languageByte());
    // A second folder already holding a stored file; selecting it offers Load but fills no field
    // yet.
    TempDir other;
    WriteBytes(other.path() / "smtp.dat", stored);
    h.platform.folderAnswers.push_back(other.str());
    Click(*h.form, "selectButton");
    QVERIFY(Child<QPushButton>(*h.form, "loadButton")->isVisible());
    QCOMPARE(h.edit("smtpServerEdit")->text(), QString());

    // Only the Load click takes the file's values into the form.
    Click(*h.form, "loadButton");
    QCOMPARE(h.combo("countryCombo")->currentText().trimmed(),
             QString("Deutschland"));  // listed by its own name
    QCOMPARE(h.edit("smtpServerEdit")->text(), QString("smtp.example.com"));
    QCOMPARE(h.edit("senderEmailEdit")->text(), QString("cam01@example.com"));
    QCOMPARE(h.edit("recipientEmailEdit")->text(), QString("me@example.org"));
    QVERIFY(h.edit("apnEdit")->isReadOnly());  // Auto mode: the catalogue's access data
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});
    Click(*h.form, "generateButton");
    // Generating right after loading writes back the same bytes that were stored.
    QCOMPARE(ReadBytes(other.path() / "smtp.dat"), stored);
}

}  // namespace tov::test

// The test class declares Q_OBJECT inside this .cpp file, so the generated moc file is included
// here.
QTEST_MAIN(tov::test::CSmtpSetupDlgTest)
#include "CSmtpSetupDlgTest.moc"
