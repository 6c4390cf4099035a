/*
 * Drives CSetupApp with a scripted user. ScriptedRun gives the app its dialog runner and form
 * factory, then records what they were asked for and what each main window showed. A run loops: a
 * main window takes the next scripted action, a clicked button makes the app request a form, and
 * the form's scripted result decides whether a fresh main window follows. Each test fills a
 * ScriptedRun, calls Run once and compares the records. The last test instead checks the colours
 * the app leaves on the whole application.
 */
#include "app/shell/CSetupApp.h"
#include "app/shell/ApplicationStyle.h"
#include "app/shell/CMainDlg.h"
#include "forms/FieldLook.h"
#include "support/FakePlatform.h"
#include "support/MemoryPreferenceBackend.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <deque>
#include <vector>

namespace tov {
namespace {

// Runs the application with a scripted user: each main window gets the next action (the
// name of a button to click, or "close"), each form ends with the next form result.
struct ScriptedRun {
    // Tests that skip Store start the app as on a first start; its langId then stands for the
    // system language.
    test::FakePlatform platform;
    MemoryPreferenceBackend backend;
    // Each main window pops one action. Each form that runs pops one result, and an empty queue
    // rejects the form.
    std::deque<QString> mainActions;
    std::deque<int> formResults;
    // When false, the factory returns nullptr, so the app gets a request but no form to run.
    bool formsExist = true;

    // Records every request, even those answered with nullptr. formsRun counts only forms actually
    // run, so the two can differ.
    std::vector<SetupForm> requestedForms;
    std::vector<QString> mainWindows;  ///< language entry, model entry, camera button text
    int formsRun = 0;
    // Stays -1 until app.Run() returns.
    int exitCode = -1;

    // Fills the backend as if settings had been saved before, so the app starts with this language
    // and model instead of the first-start choice.
    void Store(int language, int model) {
        backend.keyExists = true;
        backend.numbers = {{"language", static_cast<std::uint32_t>(language)},
                           {"model", static_cast<std::uint32_t>(model)},
                           {"TvMode", 0}};
        backend.texts = {{"Company", "x"}};
    }

    // Main windows are told apart from forms by qobject_cast. Every other dialog counts as a form.
    int RunDialog(QDialog& dialog) {
        if (auto* mainWindow = qobject_cast<CMainDlg*>(&dialog)) {
            return RunMainWindow(*mainWindow);
        }
        ++formsRun;
        if (formResults.empty()) {
            return QDialog::Rejected;
        }
        const int result = formResults.front();
        formResults.pop_front();
        return result;
    }

    // Records the language entry, model entry and camera button text joined with '|', for example
    // "中文|Tov 2740M|相机设置".
    int RunMainWindow(CMainDlg& dialog) {
        const auto* language = dialog.findChild<QComboBox*>("languageCombo");
        const auto* model = dialog.findChild<QComboBox*>("modelCombo");
        const auto* camera = dialog.findChild<QPushButton*>("cameraButton");
        mainWindows.push_back(language->currentText() + '|' + model->currentText() + '|' +
                              camera->text());
        dialog.show();
        // A script that runs out, or a runaway chain, closes the window.
        const QString action = mainActions.empty() || mainWindows.size() > 10
                                   ? QStringLiteral("close")
                                   : mainActions.front();
        // An action is consumed even when the runaway limit overrode it.
        if (!mainActions.empty()) {
            mainActions.pop_front();
        }
        if (action == QStringLiteral("close")) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(dialog.findChild<QPushButton*>(action), Qt::LeftButton);
        }
        // The result left by Escape or by the clicked button is what the app sees, and the app
        // acts on it.
        return dialog.result();
    }

    void Run() {
        CSetupApp app(
            platform, backend, [this](QDialog& dialog) { return RunDialog(dialog); },
            [this](SetupForm form, const AppState&, Platform&) -> std::unique_ptr<QDialog> {
                // The form is recorded before formsExist decides whether one is returned.
                requestedForms.push_back(form);
                return formsExist ? std::make_unique<QDialog>() : nullptr;
            });
        exitCode = app.Run();
    }
};

}  // namespace

class CSetupAppTest final : public QObject {
    Q_OBJECT

private slots:
    // With nothing stored, the app starts from langId. After one closed window it has stored
    // language 1 and model 1, requested no form and returned 0.
    void closingTheFirstMainWindowEndsTheRun() {
        ScriptedRun run;
        run.platform.langId = 0x0804;
        run.mainActions = {"close"};
        run.Run();
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.mainWindows.size(), std::size_t{1});
        QVERIFY(run.requestedForms.empty());
        // First start on a Chinese system.
        QCOMPARE(run.mainWindows[0], QStringLiteral("中文|Tov 2740M|相机设置"));
        QCOMPARE(run.backend.numbers.at("language"), 1U);
        QCOMPARE(run.backend.numbers.at("model"), 1U);
    }

    // The model index, not the name, picks the family. For example, model 4 with smtpButton gives
    // Smtp9030, while model 5 gives Smtp2740.
    void buttonsOpenTheFormsOfTheModelsFamily_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("form");
        const auto row = [](const char* name, int model, const char* button, SetupForm form) {
            QTest::newRow(name) << model << QString::fromLatin1(button) << static_cast<int>(form);
        };
        row("9030M camera", 2, "cameraButton", SetupForm::Camera9030);
        row("9030M mms", 2, "mmsButton", SetupForm::Mms9030);
        row("9030MG smtp", 4, "smtpButton", SetupForm::Smtp9030);
        row("2760MG smtp", 5, "smtpButton", SetupForm::Smtp2740);
        row("model 7 camera", 7, "cameraButton", SetupForm::Camera2740);
    }

    void buttonsOpenTheFormsOfTheModelsFamily() {
        QFETCH(int, model);
        QFETCH(QString, button);
        QFETCH(int, form);
        ScriptedRun run;
        run.Store(kEnglish, model);
        // No form result is queued, so the form is rejected and a second main window follows,
        // which "close" ends.
        run.mainActions = {button, "close"};
        run.Run();
        QCOMPARE(run.requestedForms.size(), std::size_t{1});
        QCOMPARE(static_cast<int>(run.requestedForms[0]), form);
        QCOMPARE(run.formsRun, 1);
        QCOMPARE(run.mainWindows.size(), std::size_t{2});
        QCOMPARE(run.exitCode, 0);
    }

    void exitOfAFormShowsAFreshMainWindowWithTheSameChoices() {
        ScriptedRun run;
        // The platform's langId is left at its default here. The comment's English system
        // therefore comes from the fake's default.
        run.Store(kChinese, 5);  // on an English system: the Chinese entry with English texts
        run.mainActions = {"mmsButton", "cameraButton", "close"};
        run.formResults = {QDialog::Rejected, QDialog::Rejected};
        run.Run();
        QCOMPARE(run.formsRun, 2);
        QCOMPARE(run.mainWindows.size(), std::size_t{3});
        const QString expected = QStringLiteral("Chinese|Tov 2760MG|Camera Setup");
        // All three windows, the first and the two shown after each rejected form, carry the same
        // language, model and texts.
        for (const QString& shown : run.mainWindows) {
            QCOMPARE(shown, expected);
        }
        QCOMPARE(run.exitCode, 0);
    }

    void acceptedFormEndsTheRun() {
        ScriptedRun run;
        run.Store(kEnglish, 4);
        run.mainActions = {"smtpButton", "cameraButton"};
        // An accepted form ends the run: the queued cameraButton is never used and only one main
        // window is recorded.
        run.formResults = {QDialog::Accepted};
        run.Run();
        QCOMPARE(run.mainWindows.size(), std::size_t{1});
        QCOMPARE(run.formsRun, 1);
        QCOMPARE(run.exitCode, 0);
    }

    void missingFormBringsTheMainWindowBackAtOnce() {
        ScriptedRun run;
        run.Store(kEnglish, 3);
        // Without a form, the app asks for Smtp2740 (model 3), runs nothing and shows the main
        // window again.
        run.formsExist = false;
        run.mainActions = {"smtpButton", "close"};
        run.Run();
        QCOMPARE(run.requestedForms, std::vector<SetupForm>{SetupForm::Smtp2740});
        QCOMPARE(run.formsRun, 0);
        QCOMPARE(run.mainWindows.size(), std::size_t{2});
    }

    void everyDialogGetsTheColours() {
        ScriptedRun run;
        // The run happens first, so whatever the app applies application-wide is in place for a
        // dialog built afterwards.
        run.Run();

        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* label = new QLabel(QStringLiteral("label"));
        auto* group = new QGroupBox(QStringLiteral("group"));
        auto* check = new QCheckBox(QStringLiteral("check"), group);
        auto* edit = new QLineEdit;
        auto* locked = new QLineEdit(QStringLiteral("locked"));
        auto* button = new QPushButton(QStringLiteral("button"));
        for (QWidget* widget :
             std::initializer_list<QWidget*>{label, group, edit, locked, button}) {
            layout->addWidget(widget);
        }
        SetFieldReadOnly(locked, true);
        dialog.resize(240, 220);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        const QImage image = dialog.grab().toImage();
        // The pixel just inside the bottom-left corner lies in the layout's margin and shows the
        // dialog's own background.
        QCOMPARE(image.pixelColor(1, image.height() - 2), kDialogBackground);
        for (const QWidget* text : std::initializer_list<const QWidget*>{label, group, check}) {
            QCOMPARE(text->palette().color(QPalette::WindowText), kDialogText);
        }
        // Samples the grabbed picture at a point a quarter of the widget's width right of its
        // centre, mapped into dialog coordinates.
        const auto inside = [&](const QWidget* widget) {
            return image.pixelColor(widget->mapTo(&dialog, widget->rect().center()) +
                                    QPoint(widget->width() / 4, 0));
        };
        QVERIFY(inside(edit) != kDialogBackground);
        QVERIFY(edit->palette().color(QPalette::Text) != kDialogText);
        QVERIFY(button->palette().color(QPalette::ButtonText) != kDialogText);
        QCOMPARE(inside(locked), kReadOnlyBackground);
        QCOMPARE(locked->palette().color(QPalette::Text), kReadOnlyText);

        // Unlocked, the field looks like any other input again.
        SetFieldReadOnly(locked, false);
        QVERIFY(!locked->isReadOnly());
        // Unlocking must restore a plain field's Base and Text colours, not just clear read-only.
        QCOMPARE(locked->palette().color(QPalette::Base), edit->palette().color(QPalette::Base));
        QCOMPARE(locked->palette().color(QPalette::Text), edit->palette().color(QPalette::Text));

        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tov Brenn"), QStringLiteral("m"));
        // Polishing is forced so the palette compared below is the one the box would be shown
        // with.
        box.ensurePolished();
        const auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(text != nullptr);
        // A message box keeps the platform's colours: its text must read on any style's panel.
        QCOMPARE(box.palette().color(QPalette::Window),
                 QApplication::palette().color(QPalette::Window));
        QCOMPARE(text->palette().color(text->foregroundRole()),
                 QApplication::palette().color(QPalette::WindowText));
        // The text must not take the dialogs' own text colour, which is chosen for their panel and
        // not for the platform's.
        QVERIFY(text->palette().color(text->foregroundRole()) != kDialogText);
    }
};

}  // namespace tov

QTEST_MAIN(tov::CSetupAppTest)
#include "CSetupAppTest.moc"
