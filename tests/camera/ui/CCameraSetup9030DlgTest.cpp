/*
 * Runs Qt Test slots against the 9030 camera setup dialog through a FormHarness. Each slot builds
 * its own harness from an AppState made by StateFor, finds widgets by object name, and drives them
 * with TypeInto, Click, EraseField or key clicks. It then checks widget text, lock state and
 * colours, the two message lists the harness platform records (popup `messages` and
 * `fieldMessages`), and the bytes of the menu file written to the harness folder. Expected files
 * are built whole with BuildMenuRecord9030 from OpeningCameraSettings plus the fields a slot
 * changed, and from the form's own clock snapshot. Because of this, one stray byte anywhere in the
 * record fails the comparison.
 */
#include "camera/ui/CCameraSetup9030Dlg.h"

#include "camera/ui/CameraFormTestUtil.h"
#include "common/FilePath.h"
#include "common/SafeFileWriterDetail.h"
#include "forms/FieldLook.h"

#include <QtTest>

#include <filesystem>
#include <functional>

namespace tov::test {

using Harness = FormHarness<CCameraSetup9030Dlg>;

// QTEST_MAIN runs each private slot as one test. No slot shares a form, folder or platform double
// with another, because each one constructs its own Harness.
class CCameraSetup9030DlgTest : public QObject {
    Q_OBJECT

private slots:
    void opensInItsStartingState();
    void outOfRangeEntriesAreReportedAndCorrected();
    void erasedFieldKeepsItsNumberForGenerate();
    void chineseFormSpeaksChinese();
    void switchListsLockTheirFieldsWithoutClearingThem();
    void defaultResetsPartOfTheFormAndWritesFactoryFile();
    void getTimeTakesTheClockInTheChosenFormat();
    void folderComesFromPickerOrTyping();
    void generateWritesTheRecordOfTheForm();
    void lithuanianFallsBackToEnglish();
    void failedWriteIsReportedAndOldFileStays();
    void timer2FieldsAreReadInTheirFamilyOrder();
    void exitCloseAndEscapeReject();
};

// Checks the form straight after construction, before any input: its title, the non-first opening
// selections, lock states, the clock text, the English labels and the default button. It also
// checks that opening raised no message.
void CCameraSetup9030DlgTest::opensInItsStartingState() {
    Harness h(StateFor(4, kEnglish));
    const QWidget& f = h.form;
    QCOMPARE(f.windowTitle(), QString("Tov Brenn 9030"));

    // The opening selections that are not the first entry, and the order of the on/off lists.
    const std::pair<const char*, QString> selections[] = {
        {"videoSizeCombo", "1280x720"}, {"timeStampCombo", "On"}, {"sidePirCombo", "On"},
        {"intervalUnitCombo", "Min"},   {"beepSoundCombo", "On"}, {"sdCycleCombo", "Off"},
        {"timeLapseCombo", "Off"},      {"timer2Combo", "Off"},
    };
    for (const auto& [name, text] : selections) {
        QCOMPARE(Combo(f, name)->currentText(), text);
    }
    // Index 35 reading "Z" fixes the length and order of the serial character list; the
    // serialChars values in later expected records, such as 35 and 9, index into this same list.
    QCOMPARE(Combo(f, "serialChar1Combo")->itemText(35), QString("Z"));
    QVERIFY(!Combo(f, "serialChar1Combo")->isEnabled());

    // The video length opens at 10. Fields whose switch list opens at Off start at 0 and
    // read-only.
    QCOMPARE(Edit(f, "videoLengthEdit")->text(), QString("10"));
    QCOMPARE(Edit(f, "intervalValueEdit")->alignment(), Qt::AlignCenter);
    for (const char* name :
         {"timer1StartHourEdit", "timer2StopMinuteEdit", "timeLapseSecondEdit"}) {
        QCOMPARE(Edit(f, name)->text(), QString("0"));
        QVERIFY(Edit(f, name)->isReadOnly());
    }
    // The opening date format shows year/month/day, and the read-only clock field uses the same
    // grey base colour as the locked fields.
    QCOMPARE(Edit(f, "clockTextEdit")->text(), QString("2014/05/07 13:04:09"));
    QVERIFY(Edit(f, "clockTextEdit")->isReadOnly());
    QCOMPARE(Edit(f, "clockTextEdit")->palette().color(QPalette::Base), kReadOnlyBackground);

    // The beep sound label is checked here in English; the Chinese slot expects the same English
    // text, so this label is not translated.
    QCOMPARE(LabelText(f, "beepSoundLabel"), QString("Beep Sound"));
    QCOMPARE(LabelText(f, "timer2StartHourLabel"), QString("Hour"));
    QVERIFY(Child<QPushButton>(f, "generateButton")->isDefault());
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});
}

// Each out-of-range entry raises exactly one popup giving the allowed range. The field goes back
// to its previous value, the stored setting follows it, and focus returns to the field so the user
// can retype.
void CCameraSetup9030DlgTest::outOfRangeEntriesAreReportedAndCorrected() {
    Harness h(StateFor(4, kEnglish));
    const QWidget& f = h.form;

    Combo(f, "timeLapseCombo")->setCurrentIndex(0);
    TypeInto(Edit(f, "timeLapseMinuteEdit"), "70");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"Please enter an integer between 0 and 59!"});
    QCOMPARE(Edit(f, "timeLapseMinuteEdit")->text(), QString("0"));
    QCOMPARE(h.form.settings().timeLapseMinute, 0);
    QCOMPARE(f.focusWidget(), Edit(f, "timeLapseMinuteEdit"));

    h.platform.Clear();
    TypeInto(Edit(f, "videoLengthEdit"), "0");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"Please enter an integer between 1 and 60!"});
    QCOMPARE(Edit(f, "videoLengthEdit")->text(), QString("10"));

    h.platform.Clear();
    // Entries are checked as each character arrives. The field ends at 1, the value it held before
    // typing, not at the 6 that passed on the way.
    TypeInto(Edit(f, "intervalValueEdit"), "61");  // "6" passes, "61" does not
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"Please enter an integer between 0 and 60!"});
    QCOMPARE(Edit(f, "intervalValueEdit")->text(), QString("1"));

    h.platform.Clear();
    // The timer2 family reports through the field-message list instead of a popup, with the
    // Chinese text even on this English form, so `messages` stays empty.
    Combo(f, "timer2Combo")->setCurrentIndex(1);
    TypeInto(Edit(f, "timer2StartHourEdit"), "30");
    QVERIFY(h.platform.messages.empty());
    QCOMPARE(h.platform.fieldMessages, std::vector<std::string>{"“请填入一个在0和23之间的整数。”"});
    QCOMPARE(Edit(f, "timer2StartHourEdit")->text(), QString("0"));

    // Seconds allow an interval of 0; switching to minutes turns it into 1.
    h.platform.Clear();
    Combo(f, "intervalUnitCombo")->setCurrentIndex(0);
    TypeInto(Edit(f, "intervalValueEdit"), "0");
    QCOMPARE(Edit(f, "intervalValueEdit")->text(), QString("0"));
    // Moving the unit from seconds to minutes raises the 0 silently to 1, with no message of
    // either kind.
    Combo(f, "intervalUnitCombo")->setCurrentIndex(1);
    QCOMPARE(Edit(f, "intervalValueEdit")->text(), QString("1"));
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});
}

// Erasing a field gives a field message and leaves it empty with focus. Generate still writes the
// opening number 10, because the expected record is the unchanged OpeningCameraSettings; the field
// stays empty afterwards.
void CCameraSetup9030DlgTest::erasedFieldKeepsItsNumberForGenerate() {
    Harness h(StateFor(4, kEnglish));
    QLineEdit* videoLength = Edit(h.form, "videoLengthEdit");
    EraseField(videoLength);
    QCOMPARE(h.platform.fieldMessages, std::vector<std::string>{"请键入一个整数。"});
    QCOMPARE(videoLength->text(), QString());
    QCOMPARE(h.form.focusWidget(), videoLength);

    Click(h.form, "generateButton");
    ClockSnapshot clock = h.form.clock();
    QCOMPARE(h.MenuFile(), Bytes(BuildMenuRecord9030(OpeningCameraSettings(4), clock, 2, 0)));
    QCOMPARE(videoLength->text(), QString());
}

// A Chinese form shows Chinese labels, buttons and list items, and range popups come in Chinese.
// Generate confirms in Chinese too.
void CCameraSetup9030DlgTest::chineseFormSpeaksChinese() {
    AppState state = StateFor(2, kChinese);
    state.chineseChosen = 1;
    Harness h(state);
    QCOMPARE(LabelText(h.form, "modeLabel"), QString("模式"));
    QCOMPARE(Child<QPushButton>(h.form, "selectButton")->text(), QString("选择目录"));
    QCOMPARE(Combo(h.form, "senseLevelCombo")->itemText(3), QString("关闭"));
    QCOMPARE(LabelText(h.form, "beepSoundLabel"), QString("Beep Sound"));

    Combo(h.form, "timer1Combo")->setCurrentIndex(1);
    TypeInto(Edit(h.form, "timer1StopMinuteEdit"), "75");
    QCOMPARE(h.platform.messages, std::vector<std::string>{"请输入一个介于0和59之间的值!"});

    h.platform.Clear();
    Click(h.form, "generateButton");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{h.Confirmed("Tov 9030 相机菜单设置文件已经生成")});
    // Byte 29 is 1 here, and the Lithuanian slot finds kLithuanian there, so this byte follows the
    // language of the state.
    QCOMPARE(h.MenuFile().at(29), std::uint8_t{1});
}

// Switching a list to its locked entry makes the fields read-only and grey. Their typed text and
// selections stay in place.
void CCameraSetup9030DlgTest::switchListsLockTheirFieldsWithoutClearingThem() {
    Harness h(StateFor(4, kEnglish));
    const QWidget& f = h.form;
    const char* timer2Fields[] = {"timer2StartHourEdit", "timer2StartMinuteEdit",
                                  "timer2StopHourEdit", "timer2StopMinuteEdit"};

    // A locked field is greyed; unlocked, it takes the normal input colours again.
    Combo(f, "timer2Combo")->setCurrentIndex(1);
    // With timer2 switched on, each of its four fields must accept input and lose the grey
    // read-only background.
    for (const char* name : timer2Fields) {
        QVERIFY(!Edit(f, name)->isReadOnly());
        QVERIFY(Edit(f, name)->palette().color(QPalette::Base) != kReadOnlyBackground);
    }
    TypeInto(Edit(f, "timer2StopHourEdit"), "21");
    Combo(f, "timer2Combo")->setCurrentIndex(0);
    for (const char* name : timer2Fields) {
        QVERIFY(Edit(f, name)->isReadOnly());
        QCOMPARE(Edit(f, name)->palette().color(QPalette::Base), kReadOnlyBackground);
        QCOMPARE(Edit(f, name)->palette().color(QPalette::Text), kReadOnlyText);
    }
    QCOMPARE(Edit(f, "timer2StopHourEdit")->text(), QString("21"));

    Combo(f, "timer1Combo")->setCurrentIndex(1);
    TypeInto(Edit(f, "timer1StartMinuteEdit"), "45");
    Combo(f, "timer1Combo")->setCurrentIndex(0);
    QVERIFY(Edit(f, "timer1StartMinuteEdit")->isReadOnly());

    Combo(f, "timeLapseCombo")->setCurrentIndex(0);
    QVERIFY(!Edit(f, "timeLapseHourEdit")->isReadOnly());
    TypeInto(Edit(f, "timeLapseHourEdit"), "2");
    Combo(f, "timeLapseCombo")->setCurrentIndex(1);
    QVERIFY(Edit(f, "timeLapseHourEdit")->isReadOnly());

    // Serial character lists are disabled rather than made read-only; a disabled list keeps its
    // chosen index, here 35.
    Combo(f, "serialOnCombo")->setCurrentIndex(1);
    QVERIFY(Combo(f, "serialChar3Combo")->isEnabled());
    Combo(f, "serialChar3Combo")->setCurrentIndex(35);
    Combo(f, "serialOnCombo")->setCurrentIndex(0);
    QVERIFY(!Combo(f, "serialChar3Combo")->isEnabled());
    QCOMPARE(Combo(f, "serialChar3Combo")->currentIndex(), 35);

    // Locked values are still written.
    Click(f, "generateButton");
    // The expected record carries the values typed or chosen before locking, which shows that
    // locked fields are still read by Generate.
    CameraMenuSettings expected = OpeningCameraSettings(4);
    expected.timer2StopHour = 21;
    expected.timer1StartMinute = 45;
    expected.timeLapseHour = 2;
    expected.serialChars = {0, 0, 35, 0};
    ClockSnapshot clock = h.form.clock();
    QCOMPARE(h.MenuFile(), Bytes(BuildMenuRecord9030(expected, clock, 2, 0)));
}

// Default writes FactoryMenuRecord whatever the form holds, then resets only some fields. The
// other fields, the date format and the clock text stay exactly as the user left them.
void CCameraSetup9030DlgTest::defaultResetsPartOfTheFormAndWritesFactoryFile() {
    Harness h(StateFor(4, kEnglish));
    const QWidget& f = h.form;
    Combo(f, "cameraModeCombo")->setCurrentIndex(2);
    Combo(f, "videoSizeCombo")->setCurrentIndex(2);
    Combo(f, "sidePirCombo")->setCurrentIndex(0);
    Combo(f, "intervalUnitCombo")->setCurrentIndex(0);
    TypeInto(Edit(f, "intervalValueEdit"), "0");
    Combo(f, "beepSoundCombo")->setCurrentIndex(0);
    Combo(f, "sdCycleCombo")->setCurrentIndex(1);
    Combo(f, "timer1Combo")->setCurrentIndex(1);
    TypeInto(Edit(f, "timer1StartHourEdit"), "3");
    Combo(f, "timer2Combo")->setCurrentIndex(1);
    TypeInto(Edit(f, "timer2StartHourEdit"), "7");
    Combo(f, "timeLapseCombo")->setCurrentIndex(0);
    TypeInto(Edit(f, "timeLapseMinuteEdit"), "5");
    Combo(f, "serialOnCombo")->setCurrentIndex(1);
    Combo(f, "serialChar1Combo")->setCurrentIndex(10);
    Combo(f, "dateFormatCombo")->setCurrentIndex(2);
    TypeInto(Edit(f, "videoLengthEdit"), "30");
    const QString clockText = Edit(f, "clockTextEdit")->text();
    h.platform.Clear();

    Click(f, "defaultButton");
    QCOMPARE(h.MenuFile(), Bytes(FactoryMenuRecord()));
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{
                 h.Confirmed("Tov 9030 Camera menu factory settings file has been generated")});

    // These are the fields Default resets: mode, sizes, side PIR, interval unit, timer1, time
    // lapse and the serial lists, which also go back to locked.
    QCOMPARE(Combo(f, "cameraModeCombo")->currentIndex(), 0);
    QCOMPARE(Combo(f, "videoSizeCombo")->currentText(), QString("1440x1080"));
    QCOMPARE(Combo(f, "sidePirCombo")->currentText(), QString("On"));
    QCOMPARE(Combo(f, "intervalUnitCombo")->currentText(), QString("Min"));
    QCOMPARE(Combo(f, "timer1Combo")->currentIndex(), 0);
    QCOMPARE(Combo(f, "timeLapseCombo")->currentText(), QString("Off"));
    QCOMPARE(Combo(f, "serialOnCombo")->currentIndex(), 0);
    QCOMPARE(Combo(f, "serialChar1Combo")->currentIndex(), 0);
    QVERIFY(!Combo(f, "serialChar1Combo")->isEnabled());
    QCOMPARE(Edit(f, "videoLengthEdit")->text(), QString("10"));
    QCOMPARE(Edit(f, "timer1StartHourEdit")->text(), QString("0"));
    QVERIFY(Edit(f, "timer1StartHourEdit")->isReadOnly());
    QCOMPARE(Edit(f, "timeLapseMinuteEdit")->text(), QString("0"));
    QVERIFY(Edit(f, "timeLapseMinuteEdit")->isReadOnly());

    // These are the fields Default leaves alone: interval value, beep, SD cycle, the timer2 family
    // with its unlocked field, the date format and the clock text.
    QCOMPARE(Edit(f, "intervalValueEdit")->text(), QString("0"));
    QCOMPARE(Combo(f, "beepSoundCombo")->currentIndex(), 0);
    QCOMPARE(Combo(f, "sdCycleCombo")->currentIndex(), 1);
    QCOMPARE(Combo(f, "timer2Combo")->currentIndex(), 1);
    QCOMPARE(Edit(f, "timer2StartHourEdit")->text(), QString("7"));
    QVERIFY(!Edit(f, "timer2StartHourEdit")->isReadOnly());
    QCOMPARE(Combo(f, "dateFormatCombo")->currentIndex(), 2);
    QCOMPARE(Edit(f, "clockTextEdit")->text(), clockText);

    // The unit went to minutes without the correction, so the interval byte is 0.
    Click(f, "generateButton");
    QCOMPARE(h.MenuFile().at(6), std::uint8_t{0});
}

// Changing the date format reads the platform clock again. Index 1 gives month/day/year, index 2
// gives day/month/year and index 0 gives year/month/day.
void CCameraSetup9030DlgTest::getTimeTakesTheClockInTheChosenFormat() {
    Harness h(StateFor(4, kEnglish));
    const QWidget& f = h.form;
    QLineEdit* clockText = Edit(f, "clockTextEdit");

    h.platform.clock = {2021, 12, 31, 23, 58, 7};
    Combo(f, "dateFormatCombo")->setCurrentIndex(1);
    QCOMPARE(clockText->text(), QString("12/31/2021 23:58:07"));
    h.platform.clock = {2022, 1, 2, 3, 4, 5};
    Combo(f, "dateFormatCombo")->setCurrentIndex(2);
    QCOMPARE(clockText->text(), QString("02/01/2022 03:04:05"));
    // A year past the camera's is held, and 29 February with it to a day that exists.
    h.platform.clock = {2040, 2, 29, 8, 0, 30};
    Combo(f, "dateFormatCombo")->setCurrentIndex(1);
    // 2040 is held to 2031, which is not a leap year, so 29 February becomes 28 February.
    QCOMPARE(clockText->text(), QString("02/28/2031 08:00:30"));
    h.platform.clock = {2009, 6, 15, 8, 0, 30};
    Combo(f, "dateFormatCombo")->setCurrentIndex(0);
    // 2009 is raised to 2011, so together with the line above the years shown run from 2011 to
    // 2031.
    QCOMPARE(clockText->text(), QString("2011/06/15 08:00:30"));

    // Get Time writes the held numbers back without reading the form.
    EraseField(Edit(f, "videoLengthEdit"));
    h.platform.Clear();
    h.platform.clock = {2030, 2, 3, 4, 5, 6};
    Click(f, "getTimeButton");
    QCOMPARE(clockText->text(), QString("2030/02/03 04:05:06"));
    // Get Time refills the erased video length with its held 10 and raises no message.
    QCOMPARE(Edit(f, "videoLengthEdit")->text(), QString("10"));
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});

    // Generate writes the time of Generate, not of Get Time or the form's opening, and shows
    // it: the clock fields only show the clock.
    h.platform.clock = {2031, 7, 8, 9, 10, 11};
    Click(f, "generateButton");
    QCOMPARE(clockText->text(), QString("2031/07/08 09:10:11"));
    const auto written = h.MenuFile();
    using V = std::vector<std::uint8_t>;
    // Bytes 14 to 19 hold year, month, day, hour, minute and second, with the year stored as 2031
    // - 2010 = 21.
    QCOMPARE(V(written.begin() + 14, written.begin() + 20), (V{21, 7, 8, 9, 10, 11}));
}

// Checks the three ways the folder reaches the form: the picker, which opens at the shown folder
// and keeps it when cancelled; typing; and over-long paths.
void CCameraSetup9030DlgTest::folderComesFromPickerOrTyping() {
    Harness h(StateFor(4, kEnglish));
    QLineEdit* folder = Edit(h.form, "folderEdit");
    QCOMPARE(folder->text(), QString::fromStdString(h.dir.str()));

    // A cancelled picker, opened at the folder shown, keeps the folder.
    h.platform.folderAnswers.push_back(std::nullopt);
    Click(h.form, "selectButton");
    QCOMPARE(h.platform.folderPickerStarts.back(), h.dir.str());
    QCOMPARE(folder->text(), QString::fromStdString(h.dir.str()));
    QCOMPARE(h.form.settings().folder, h.dir.str());

    // A typed folder is the destination at once, without any other field being read.
    TempDir typed;
    TypeInto(folder, QString::fromStdString(typed.str()));
    Click(h.form, "generateButton");
    // The file lands only in the typed folder, and nothing is written to the harness folder.
    QVERIFY(std::filesystem::exists(typed.path() / "menu.dat"));
    QVERIFY(!std::filesystem::exists(h.dir.path() / "menu.dat"));

    // A longer typed path stays as typed and marks the field; Generate refuses it and writes
    // nowhere. A longer picked path is kept whole and refused when read.
    TypeInto(folder, QString(90, 'x'));
    QCOMPARE(folder->text(), QString(90, 'x'));
    // The 90-character typed path is kept as typed; the refusal text is stored on the widget as a
    // property instead of being shown in a popup.
    QCOMPARE(folder->property(kRefusalProperty).toString(),
             QString("at most 80 characters fit in this field"));
    h.platform.Clear();
    Click(h.form, "generateButton");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"at most 80 characters fit in this field"});
    QVERIFY(!std::filesystem::exists(std::string(90, 'x')));
    // This path is 1 + 99 = 100 characters, past the 80 limit, yet the picker result is shown
    // whole.
    const std::string longPath = "/" + std::string(99, 'p');
    h.platform.folderAnswers.push_back(longPath);
    Click(h.form, "selectButton");
    QCOMPARE(folder->text(), QString::fromStdString(longPath));
    h.platform.Clear();
    // Changing any other field reads the folder field again, which gives the Chinese field
    // message. The settings keep the long path.
    Combo(h.form, "cameraModeCombo")->setCurrentIndex(1);
    QCOMPARE(h.platform.fieldMessages, std::vector<std::string>{"“请填入不多于80个的字符。”"});
    QCOMPARE(h.form.settings().folder, longPath);
}

// Sets several lists and both number fields, then compares the whole written record. TvMode 1 in
// the state becomes the last argument to BuildMenuRecord9030, where the other slots pass 0.
void CCameraSetup9030DlgTest::generateWritesTheRecordOfTheForm() {
    AppState state = StateFor(4, kEnglish);
    state.TvMode = 1;
    Harness h(state);
    const QWidget& f = h.form;
    Combo(f, "cameraModeCombo")->setCurrentIndex(2);
    Combo(f, "imageSizeCombo")->setCurrentIndex(1);
    Combo(f, "pictureCountCombo")->setCurrentIndex(2);
    Combo(f, "timeStampCombo")->setCurrentIndex(1);
    Combo(f, "senseLevelCombo")->setCurrentIndex(3);
    Combo(f, "intervalUnitCombo")->setCurrentIndex(0);
    Combo(f, "beepSoundCombo")->setCurrentIndex(0);
    Combo(f, "sdCycleCombo")->setCurrentIndex(1);
    Combo(f, "serialOnCombo")->setCurrentIndex(1);
    Combo(f, "serialChar4Combo")->setCurrentIndex(9);
    TypeInto(Edit(f, "videoLengthEdit"), "60");
    TypeInto(Edit(f, "intervalValueEdit"), "45");
    QCOMPARE(h.platform.MessageCount(), std::size_t{0});

    // Enter runs Generate and the form stays open.
    QTest::keyClick(Edit(f, "intervalValueEdit"), Qt::Key_Return);
    QVERIFY(f.isVisible());
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{h.Confirmed("Tov 9030 Configuration file is generated")});

    CameraMenuSettings expected = OpeningCameraSettings(4);
    expected.cameraMode = 2;
    expected.imageSize = 1;
    expected.pictureCount = 2;
    expected.timeStamp = 1;
    expected.senseLevel = 3;
    expected.intervalUnit = 0;
    expected.beepSound = 0;
    expected.sdCycle = 1;
    expected.serialOn = 1;
    expected.serialChars = {0, 0, 0, 9};
    expected.videoLength = 60;
    expected.intervalValue = 45;
    ClockSnapshot clock = h.form.clock();
    QCOMPARE(h.MenuFile(), Bytes(BuildMenuRecord9030(expected, clock, 2, 1)));
}

// A Lithuanian state shows English labels, list items and confirmation. Byte 29 still records
// kLithuanian, not the English value.
void CCameraSetup9030DlgTest::lithuanianFallsBackToEnglish() {
    Harness h(StateFor(4, kLithuanian));
    QCOMPARE(LabelText(h.form, "modeLabel"), QString("Mode"));
    QCOMPARE(Child<QPushButton>(h.form, "generateButton")->text(), QString("Generate"));
    QCOMPARE(Combo(h.form, "timeStampCombo")->itemText(0), QString("On"));
    Click(h.form, "generateButton");
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{h.Confirmed("Tov 9030 Configuration file is generated")});
    QCOMPARE(h.MenuFile().at(29), std::uint8_t{kLithuanian});
}

void CCameraSetup9030DlgTest::failedWriteIsReportedAndOldFileStays() {
    Harness h(StateFor(4, kEnglish));
    Click(h.form, "generateButton");
    const auto oldFile = h.MenuFile();
    h.platform.clock = {2025, 3, 3, 3, 3, 3};
    Click(h.form, "getTimeButton");

    // The old menu.dat itself picked as the folder: nothing can be written below it.
    const std::string notAFolder = (h.dir.path() / "menu.dat").string();
    const std::string missing = (h.dir.path() / "missing").string();
    for (const std::string& folder : {notAFolder, missing}) {
        for (const char* button : {"generateButton", "defaultButton"}) {
            h.platform.Clear();
            h.platform.folderAnswers.push_back(folder);
            Click(h.form, "selectButton");
            Click(h.form, button);
            QCOMPARE(h.platform.messages.size(), std::size_t{1});
            const std::string& message = h.platform.messages.front();
            QVERIFY(message.find(PathText(ConfigFilePath(folder, kMenuFileName))) !=
                    std::string::npos);
            QCOMPARE(h.MenuFile(), oldFile);
            // A failed write must not create the missing folder.
            QVERIFY(!std::filesystem::exists(missing));
        }
    }
    // Only menu.dat is left, so failed writes leave no extra entries behind in the folder.
    QCOMPARE(h.dir.Entries(), std::vector<std::string>{"menu.dat"});

    // A card that gives back other bytes than it took: its own message, the old file kept.
    h.platform.Clear();
    h.platform.folderAnswers.push_back(h.dir.str());
    Click(h.form, "selectButton");
    // The fault hook fails only the Compare step, so the write itself goes through and the
    // read-back check reports the mismatch. The hook is cleared right after the click so that only
    // this Generate is affected.
    detail::SetWriteFault(
        [](detail::WriteStep step) { return step == detail::WriteStep::Compare; });
    Click(h.form, "generateButton");
    detail::SetWriteFault(nullptr);
    QCOMPARE(h.platform.messages,
             std::vector<std::string>{"Could not write " +
                                      PathText(ConfigFilePath(h.dir.str(), kMenuFileName)) +
                                      ": The card holds different bytes than were written; try "
                                      "another card or reader\nThe previous file was left "
                                      "unchanged."});
    QCOMPARE(h.MenuFile(), oldFile);
}

// Erasing both start fields gives two field messages, and focus stays on the start hour rather
// than moving to the minute field erased last.
void CCameraSetup9030DlgTest::timer2FieldsAreReadInTheirFamilyOrder() {
    Harness h(StateFor(4, kEnglish));
    // With both start fields empty, this family stops at the start hour.
    Combo(h.form, "timer2Combo")->setCurrentIndex(1);
    EraseField(Edit(h.form, "timer2StartHourEdit"));
    EraseField(Edit(h.form, "timer2StartMinuteEdit"));
    QCOMPARE(h.form.focusWidget(), Edit(h.form, "timer2StartHourEdit"));
    QCOMPARE(h.platform.fieldMessages.size(), std::size_t{2});
}

// Exit, Escape and closing the window must each hide the dialog and leave it Rejected.
void CCameraSetup9030DlgTest::exitCloseAndEscapeReject() {
    const std::function<void(QDialog&)> closers[] = {
        [](QDialog& form) { Click(form, "exitButton"); },
        [](QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](QDialog& form) { form.close(); },
    };
    for (const auto& close : closers) {
        Harness h(StateFor(4, kEnglish));
        // The result is set to Accepted first, so a Rejected result proves the closer set it and
        // did not just leave the default.
        h.form.setResult(QDialog::Accepted);
        close(h.form);
        QVERIFY(!h.form.isVisible());
        QCOMPARE(h.form.result(), int(QDialog::Rejected));
    }
}

}  // namespace tov::test

// QTEST_MAIN supplies main and the application object. The .moc include is needed because the
// Q_OBJECT test class is declared in this .cpp file rather than in a header.
QTEST_MAIN(tov::test::CCameraSetup9030DlgTest)
#include "CCameraSetup9030DlgTest.moc"
