/*
 * Qt dialog that edits the MMS settings of one model and writes setup.dat. Each field of
 * MmsFieldTable is bound to one template widget, and the values are held in m_settings. List
 * changes and edits go through listChanged and fieldEdited, which read the form, clear dependent
 * texts, lock or unlock fields, and write the form back. Mode clears every text and refills the
 * lists. SMS sending locks the access data and Email. A long enough Phone No or Email unlocks the
 * first Phone or Email field, and that one unlocks the second. The constructor also wires the
 * stored-file view (decode, then loadSetupFile) and the profile path, and Generate writes the file
 * from the held values.
 */
#include "mms/ui/CMmsSetupDlg.h"

#include "common/FieldHelp.h"
#include "common/RecordFile.h"
#include "forms/FormAccess.h"
#include "forms/QtText.h"
#include "forms/WindowFit.h"
#include "mms/core/MmsChecks.h"
#include "mms/core/MmsChoices.h"
#include "mms/core/MmsFields.h"
#include "mms/core/MmsFile.h"
#include "mms/core/MmsMessages.h"
#include "mms/core/MmsRules.h"
#include "mms/core/MmsTexts.h"
#include "profiles/core/FileKinds.h"
#include "ui_CMmsSetupDlg.h"

#include <array>

namespace tov {
namespace {

using U = Ui::CMmsSetupDlg;

// The template's widget for every field of the MMS table.
constexpr std::array<WidgetBinding<U>, 19> kWidgets = {{
    {.key = "mode", .combo = &U::modeCombo},
    {.key = "mmsSend", .combo = &U::mmsSendCombo},
    {.key = "bearer", .combo = &U::bearerCombo},
    {.key = "pictureLimit", .edit = &U::pictureLimitEdit},
    {.key = "phoneFormat", .combo = &U::phoneFormatCombo},
    {.key = "country", .combo = &U::countryCombo},
    {.key = "operator", .combo = &U::operatorCombo},
    {.key = "smsRemoteHours", .combo = &U::smsRemoteCombo},
    {.key = "url", .edit = &U::urlEdit},
    {.key = "apn", .edit = &U::apnEdit},
    {.key = "gateway", .edit = &U::gatewayEdit},
    {.key = "port", .edit = &U::portEdit},
    {.key = "phone1", .edit = &U::phone1Edit},
    {.key = "email", .edit = &U::emailEdit},
    {.key = "account", .edit = &U::accountEdit},
    {.key = "mmsPassword", .edit = &U::mmsPasswordEdit},
    {.key = "phone2", .edit = &U::phone2Edit},
    {.key = "phone3", .edit = &U::phone3Edit},
    {.key = "folder", .edit = &U::folderEdit},
}};
// Checked at compile time, so a field added to the table without a widget, or bound to the wrong
// kind of widget, stops the build.
static_assert(BindsEveryField(MmsFieldTable(), kWidgets),
              "every MMS field needs exactly one widget of its kind");

// Which labels show which text of the language table.
struct LabelSlot {
    // The pointer to the member of the language table that these labels show.
    std::string_view MmsLabelTexts::*text;
    // Up to two labels per text; a slot with one label leaves the second null, and applyTexts
    // skips it.
    std::array<QLabel * U::*, 2> labels;
};

// Phone or Email is the only text shown on two labels.
constexpr std::array<LabelSlot, 15> kLabelSlots = {{
    {&MmsLabelTexts::mmsMode, {&U::mmsModeLabel}},
    {&MmsLabelTexts::mmsSend, {&U::mmsSendLabel}},
    {&MmsLabelTexts::pictureNo, {&U::pictureNoLabel}},
    {&MmsLabelTexts::pictureNote, {&U::pictureNoteLabel}},
    {&MmsLabelTexts::country, {&U::countryLabel}},
    {&MmsLabelTexts::operatorName, {&U::operatorLabel}},
    {&MmsLabelTexts::url, {&U::urlLabel}},
    {&MmsLabelTexts::gateway, {&U::gatewayLabel}},
    {&MmsLabelTexts::port, {&U::portLabel}},
    {&MmsLabelTexts::phoneNo, {&U::phoneNoLabel}},
    {&MmsLabelTexts::email, {&U::emailLabel}},
    {&MmsLabelTexts::account, {&U::accountLabel}},
    {&MmsLabelTexts::password, {&U::passwordLabel}},
    {&MmsLabelTexts::phoneOrEmail, {&U::phoneOrEmail1Label, &U::phoneOrEmail2Label}},
    {&MmsLabelTexts::smsRemote, {&U::smsRemoteLabel}},
}};

// A button whose caption comes from the language table.
struct ButtonSlot {
    std::string_view MmsLabelTexts::*text;
    QPushButton* U::*button;
};

constexpr std::array<ButtonSlot, 3> kButtonSlots = {{
    {&MmsLabelTexts::select, &U::selectButton},
    {&MmsLabelTexts::generate, &U::generateButton},
    {&MmsLabelTexts::exit, &U::exitButton},
}};

// The two Phone or Email fields; most callers lock them together, but onPhone1Edited unlocks only
// phone2, and onPhone2Edited decides phone3 alone.
constexpr std::array kPhoneOrEmail = {MmsKey("phone2"), MmsKey("phone3")};
// The rows Auto locks, as keys of the form.
constexpr auto kAccess = KeysOf(MmsFieldTable(), kMmsAccessKeys);

}  // namespace

// m_settings starts from the model's opening settings; setupUi must come before bindFields,
// because binding reaches the template's widgets.
CMmsSetupDlg::CMmsSetupDlg(const AppState& state, Platform& platform, int modelIndex,
                           QWidget* parent)
    : CSetupFormDlg(state, platform, parent), m_ui(std::make_unique<U>()),
      m_model(ModelFor(modelIndex)), m_settings(OpeningMmsSettings(modelIndex)) {
    m_ui->setupUi(this);
    bindFields(MmsFieldTable(), m_model.family, m_settings, *m_ui, kWidgets);
    // kMmsFileName must name a registered file kind, since the lookup's result is dereferenced
    // here.
    const profiles::FileKind& kind = *profiles::FileKindByName(kMmsFileName);
    setStoredFile({kind.fileName,
                   [this, decode = kind.decode](std::span<const std::uint8_t> bytes) {
                       // The stored file is decoded for this dialog's model, and the third
                       // argument is true, so passwords are shown.
                       return decode(bytes, m_model.index, true);
                   },
                   [this](std::span<const std::uint8_t> bytes, const FileReport&) {
                       loadSetupFile(bytes);
                   }});
    // The profile gets two builders. The first generates from the held settings and shows a
    // problem as a message. The second applies setting texts and reports a failure through
    // `refusal`, leaving the form untouched.
    setProfileFile(
        {kind.member,
         [this]() -> std::optional<std::vector<std::uint8_t>> {
             MmsFileOutcome outcome =
                 GenerateMmsFile(m_settings, m_model, appState().languageByte(), appState().TvMode);
             if (outcome.problem) {
                 this->platform().ShowMessage(appState().message(outcome.problem->message));
                 return std::nullopt;
             }
             return std::move(outcome.bytes);
         },
         [this](const SettingTexts& texts,
                std::string& refusal) -> std::optional<std::vector<std::uint8_t>> {
             // The texts go through the same form checks as the command line before
             // GenerateMmsFile runs its own.
             const MmsSettingsResult applied =
                 ApplyMmsSettings(m_model.index, texts, appState().languageIndex);
             if (applied.error) {
                 refusal = *applied.error;
                 return std::nullopt;
             }
             MmsFileOutcome outcome = GenerateMmsFile(applied.settings, m_model,
                                                      appState().languageByte(), appState().TvMode);
             if (outcome.problem) {
                 refusal = appState().message(outcome.problem->message);
                 return std::nullopt;
             }
             return std::move(outcome.bytes);
         }});
    // Focus also skips the folder field, so Tab never lands on a field that cannot be typed into.
    m_ui->folderEdit->setReadOnly(true);  // the folder comes from Select only
    m_ui->folderEdit->setFocusPolicy(Qt::NoFocus);

    m_ui->generateButton->setDefault(true);
    connect(m_ui->generateButton, &QPushButton::clicked, this, &CMmsSetupDlg::onGenerate);
    bindFolderButton(m_ui->selectButton);
    bindExitButton(m_ui->exitButton);

    setWindowTitle(ToQString(FormTitle(m_model)));
    applyTexts();
    // Lists are filled from the current mode and country, so they match m_settings before
    // writeForm shows its values.
    fillLists([this](int list) { return choices(list); });
    // Phone No and Email take typing; the access data waits for Manual mode and the Phone or
    // Email fields for a Phone No or Email long enough.
    setEditable(kAccess, false);
    setEditable(kPhoneOrEmail, false);
    writeForm();
    nameControls();
    // The operator list changes with the country: wide enough for every country's operators.
    QStringList operators;
    const int language = appState().languageIndex;
    const std::size_t countries =
        MmsChoices(kMmsCountryList, m_model, language, kMmsAuto, 0).size();
    for (std::size_t country = 0; country < countries; ++country) {
        for (const std::string_view entry :
             MmsChoices(kMmsOperatorList, m_model, language, kMmsAuto, static_cast<int>(country))) {
            operators << ToQString(entry);
        }
    }
    FitEntries(m_ui->operatorCombo, operators);
    // Alt+G is bound to Generate, which is also the default button.
    prepareForUse(m_ui->rowsScroll, {{m_ui->generateButton, QKeySequence(Qt::ALT | Qt::Key_G)}});
}

CMmsSetupDlg::~CMmsSetupDlg() = default;

void CMmsSetupDlg::nameControls() {
    // Labels that name one field alone are its buddy (the template). The APN or CSD list is
    // the label of the field after it; Domestic or International and the hours have none.
    U& u = *m_ui;
    const MmsChoiceTexts words = MmsTextsFor(m_model.family, appState().languageIndex).choices;
    // The APN/CSD list has no label of its own, so it is given a fixed name.
    u.bearerCombo->setAccessibleName(QStringLiteral("APN/CSD"));
    nameApnField();
    // The phone format list shares the Phone No label; its name adds the two choice words, trimmed
    // and joined with a slash.
    NameByLabels(u.phoneFormatCombo, {u.phoneNoLabel},
                 ToQString(words.domestic).trimmed() + QLatin1Char('/') +
                     ToQString(words.international).trimmed());
    NameByLabels(u.smsRemoteCombo, {u.smsRemoteLabel, u.hoursLabel});
    // The two Phone or Email fields share a label text, so "1" and "2" tell them apart for screen
    // readers.
    NameByLabels(u.phone2Edit, {u.phoneOrEmail1Label}, QStringLiteral("1"));
    NameByLabels(u.phone3Edit, {u.phoneOrEmail2Label}, QStringLiteral("2"));

    const AppState& state = appState();
    for (QWidget* hours : std::initializer_list<QWidget*>{u.smsRemoteCombo, u.hoursLabel}) {
        hours->setToolTip(ToQString(state.message(kHoursHelp)));
    }
    u.mmsSendCombo->setToolTip(ToQString(state.message(kMmsSendHelp)));
    u.pictureLimitEdit->setToolTip(ToQString(state.message(kPictureLimitHelp)));
    u.phone2Edit->setToolTip(ToQString(state.message(kPhoneOrEmail1Help)));
    u.phone3Edit->setToolTip(ToQString(state.message(kPhoneOrEmail2Help)));
    // The access keys are all edit fields, so their bound widget's `edit` is used.
    for (const FieldKey key : kAccess) {
        boundField(key)->edit->setToolTip(ToQString(state.message(kAutoAccessHelp)));
    }
    u.modeCombo->setToolTip(ToQString(state.message(kAutoAccessHelp)));
}

// Run again after every refill or change of the bearer list, so the name follows its current text.
void CMmsSetupDlg::nameApnField() {
    // "APN" or "CSD", whichever the list in its label column shows.
    m_ui->apnEdit->setAccessibleName(m_ui->bearerCombo->currentText());
}

void CMmsSetupDlg::applyTexts() {
    const MmsLabelTexts labels = MmsTextsFor(m_model.family, appState().languageIndex).labels;
    for (const LabelSlot& slot : kLabelSlots) {
        for (QLabel* U::*label : slot.labels) {
            // Null second labels of single-label slots are skipped.
            if (label != nullptr) {
                ((*m_ui).*label)->setText(ToQString(labels.*slot.text));
            }
        }
    }
    for (const ButtonSlot& slot : kButtonSlots) {
        ((*m_ui).*slot.button)->setText(ToQString(labels.*slot.text));
    }
    m_ui->mmsFrame->setTitle(ToQString(labels.frame));
}

// The lists depend on mode and country: in Manual mode Country and Operator hold only "Other", and
// in Auto mode Operator follows the country index.
std::vector<std::string_view> CMmsSetupDlg::choices(int list) const {
    return MmsChoices(list, m_model, appState().languageIndex, m_settings.mode,
                      m_settings.countryIndex);
}

bool CMmsSetupDlg::smsChosen() const {
    return MmsSmsChosen(m_model, m_settings.mmsSend);
}

void CMmsSetupDlg::setEditable(std::span<const FieldKey> keys, bool editable) {
    for (const FieldKey key : keys) {
        setEditable(key, editable);
    }
}

// Dispatches a list change by field key; Mode, MMS Send and Country change what other fields
// offer, while Operator and the hours only need the form read back.
void CMmsSetupDlg::listChanged(FieldKey key, int index) {
    if (key == MmsKey("mode")) {
        onModeChanged();
    } else if (key == MmsKey("mmsSend")) {
        onSendChanged();
    } else if (key == MmsKey("country")) {
        onCountryChanged();
    } else if (key == MmsKey("phoneFormat")) {
        // The number already typed stays as it is.
        if (index == kInternational) {
            platform().ShowMessage(appState().message(kInternationalNotice));
        }
    } else if (key == MmsKey("operator") || key == MmsKey("smsRemoteHours")) {
        readForm();
    } else if (key == MmsKey("bearer")) {
        nameApnField();
    }
    // The APN or CSD list simply holds its selection; Generate takes it.
}

void CMmsSetupDlg::onModeChanged() {
    // Every text of the held settings is emptied, so no access data from the other mode is carried
    // over.
    for (const Field<MmsSettings>& field : kMmsFields) {
        if (field.kind == FieldKind::Text) {
            (m_settings.*field.text).clear();
        }
    }
    // Manual mode lists "Other" for Country and Operator and offers "CSD"; Auto mode lists the
    // catalogue again from its first country.
    fillList(MmsKey("country"), choices(kMmsCountryList), 0);
    fillList(MmsKey("operator"), choices(kMmsOperatorList), 0);
    fillList(MmsKey("bearer"), choices(kMmsBearerList), 0);
    nameApnField();
    const bool manual = m_settings.mode == kMmsManual;
    // The access data takes typing only in Manual mode, and not while SMS sending is chosen. The
    // Phone or Email fields stay locked until a new Phone No or Email unlocks them.
    setEditable(kAccess, manual && !smsChosen());
    setEditable(MmsKey("phone1"), true);
    setEditable(MmsKey("email"), !smsChosen());
    setEditable(kPhoneOrEmail, false);
    // Typed::Replaced marks the texts as replaced after the clearing above.
    writeForm(Typed::Replaced);
}

void CMmsSetupDlg::onSendChanged() {
    // SMS sending needs only phone numbers, so everything else is locked whatever the mode.
    if (smsChosen()) {
        // Only phone numbers are sent to: the texts stay, but read-only.
        setEditable(kAccess, false);
        setEditable(MmsKey("email"), false);
        setEditable(kPhoneOrEmail, false);
        setEditable(MmsKey("phone1"), true);
        writeForm();
        return;
    }
    // Outside SMS, Manual mode reopens the access data; Auto mode keeps it locked, as the preset
    // supplies it.
    if (m_settings.mode == kMmsManual) {
        setEditable(kAccess, true);
        setEditable(MmsKey("phone1"), true);
        setEditable(kPhoneOrEmail, false);
    }
    // Leaving "SMS" makes Email editable again in Auto mode as well, so that an e-mail
    // recipient can be typed without switching modes (which empties every text).
    setEditable(MmsKey("email"), true);
    // Read, not written, so what is in the form is kept.
    readForm();
}

void CMmsSetupDlg::onCountryChanged() {
    // Only Auto mode has per-country operators; Manual keeps its single "Other".
    if (m_settings.mode == kMmsAuto) {
        fillList(MmsKey("operator"), choices(kMmsOperatorList), 0);
    }
    writeForm();
}

void CMmsSetupDlg::fieldEdited(FieldKey key) {
    if (key == MmsKey("phone1")) {
        onPhone1Edited();
    } else if (key == MmsKey("email")) {
        onEmailEdited();
    } else if (key == MmsKey("phone2")) {
        onPhone2Edited();
    } else {
        readForm();
        // An out-of-range picture limit is corrected in m_settings and written back, so the field
        // shows the corrected value.
        if (key == MmsKey("pictureLimit") &&
            CorrectOutOfBounds(*FindField(MmsFieldTable(), key.name()), m_settings)) {
            writeForm();
        }
    }
}

// Phone No is measured against the limit for the model's family and the current phone format; a
// longer one gets the message and a false result, and any other key passes.
bool CMmsSetupDlg::fieldRead(FieldKey key) {
    const int limit = Phone1Limit(m_model.family, m_settings.phoneFormat);
    if (key == MmsKey("phone1") && static_cast<int>(m_settings.phone1.size()) > limit) {
        platform().ShowMessage(Phone1TooLongMessage(limit, appState().languageIndex));
        return false;
    }
    return true;
}

void CMmsSetupDlg::onPhone1Edited() {
    readForm();
    if (static_cast<int>(m_settings.phone1.size()) >
        Phone1Limit(m_model.family, m_settings.phoneFormat)) {
        // A Phone No over the limit is dropped, not cut short.
        m_settings.phone1.clear();
    }
    // A Phone No shorter than kUnlockingLength empties and locks both Phone or Email fields. A
    // long enough one unlocks only phone2, and phone3 waits for phone2.
    if (m_settings.phone1.size() < kUnlockingLength) {
        m_settings.phone2.clear();
        m_settings.phone3.clear();
        setEditable(kPhoneOrEmail, false);
    } else {
        setEditable(MmsKey("phone2"), true);
    }
    writeForm();
}

void CMmsSetupDlg::onEmailEdited() {
    readForm();
    // Email needs kUnlockingLength and an '@' to unlock phone2. A long enough Email without '@'
    // changes nothing, and the form is not written.
    if (m_settings.email.size() < kUnlockingLength) {
        m_settings.phone2.clear();
        m_settings.phone3.clear();
        setEditable(kPhoneOrEmail, false);
        writeForm();
    } else if (m_settings.email.find('@') != std::string::npos) {
        setEditable(MmsKey("phone2"), true);
        writeForm();
    }
}

void CMmsSetupDlg::onPhone2Edited() {
    readForm();
    // A short phone2 empties phone3 and locks it, so a second recipient never stands without a
    // first.
    if (m_settings.phone2.size() < kUnlockingLength) {
        m_settings.phone3.clear();
        setEditable(MmsKey("phone3"), false);
    } else {
        setEditable(MmsKey("phone3"), true);
    }
    writeForm();
}

void CMmsSetupDlg::loadSetupFile(std::span<const std::uint8_t> bytes) {
    // The file's records are read as plain records, and the settings replace the held ones
    // completely.
    m_settings = ReadMmsSettings(ReadRecordFile(bytes).plain, m_model.family);
    // The lists and what takes typing as they would stand had the user chosen and typed these.
    // Manual mode lists only "Other" in Country and Operator, whatever positions the file holds.
    const bool manual = m_settings.mode == kMmsManual;
    // Each list is refilled before its selection is set, since the choices depend on the loaded
    // mode and country.
    fillList(MmsKey("country"), choices(kMmsCountryList), manual ? 0 : m_settings.countryIndex);
    fillList(MmsKey("operator"), choices(kMmsOperatorList), manual ? 0 : m_settings.operatorIndex);
    fillList(MmsKey("bearer"), choices(kMmsBearerList), m_settings.bearer);
    nameApnField();
}

void CMmsSetupDlg::fileLoaded() {
    // What takes typing follows the loaded settings as one rule, after the base's own locks.
    const MmsEditable editable = MmsEditability(m_settings, m_model);
    setEditable(kAccess, editable.access);
    setEditable(MmsKey("phone1"), true);
    setEditable(MmsKey("email"), editable.email);
    setEditable(MmsKey("phone2"), editable.phone2);
    setEditable(MmsKey("phone3"), editable.phone3);
}

void CMmsSetupDlg::onGenerate() {
    // A field still marked by the base form refuses Generate before anything is built.
    if (refuseMarkedField()) {
        return;
    }
    // Generate works on the held values: the form is not read.
    const MmsFileOutcome outcome =
        GenerateMmsFile(m_settings, m_model, appState().languageByte(), appState().TvMode);
    if (outcome.problem) {
        platform().ShowMessage(appState().message(outcome.problem->message));
        // The problem's key moves the focus to the field at fault.
        focusField(outcome.problem->key);
        return;
    }
    // The file goes to the selected folder, readable by its owner only, since it can hold the MMS
    // password.
    writeConfigFile(folder(), kMmsFileName, outcome.bytes,
                    MmsConfirmation(m_model, appState().languageIndex), {.ownerOnly = true});
}

}  // namespace tov
