/*
 * Base dialog for setup forms: it ties each field of a form's table to its line edit or combo
 * boxes and to the settings member it edits, and keeps the widgets and those members in step.
 * bindFields hands each field to addField, which stores it in m_fields and wires its signals in
 * connectField; edits mark themselves through markField and refusalOf as the user types. readForm
 * walks m_readOrder through readField and the form's fieldRead hook, while writeForm and
 * showSelections copy held values back, blocking list signals so no handler runs. m_folder points
 * into the settings string of the Folder field, or destination() falls back to m_noFolder.
 * writeConfigFile writes through the card session and may repeat the write for further cards.
 */
#include "forms/CSetupFormDlg.h"

#include "cards/core/CardMessages.h"
#include "common/FieldMessages.h"
#include "common/OwnTexts.h"
#include "common/Text.h"
#include "common/ValueCheck.h"
#include "forms/CardBar.h"
#include "forms/CheckIntRange.h"
#include "forms/FieldLook.h"
#include "forms/FocusMark.h"
#include "forms/FormAccess.h"
#include "forms/FormCardRow.h"
#include "forms/FormProfileButtons.h"
#include "forms/QtText.h"
#include "forms/WindowFit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolTip>

#include <algorithm>

namespace tov {
namespace {

// Four digits hold every value the number fields accept (and more, so an out-of-range entry
// can be reported); a longer number is marked, so that no typed number can overflow an int.
constexpr int kNumberDigits = 4;

// The three kinds shown in a QLineEdit; writeForm and setLocked leave Choice and Chars fields,
// which have only combo boxes, to the list code.
bool IsEditKind(FieldKind kind) {
    return kind == FieldKind::Number || kind == FieldKind::Text || kind == FieldKind::Folder;
}

}  // namespace

CSetupFormDlg::CSetupFormDlg(const AppState& state, Platform& platform, QWidget* parent)
    : QDialog(parent), m_cardSession(state, platform), m_state(state), m_platform(platform) {
    // Before any control is built, so that every list answers screen readers with its label.
    InstallAccessibleListNames();
    AddFocusMark(this);
}

CSetupFormDlg::~CSetupFormDlg() = default;

// With no Folder field bound, m_folder stays null and the unbound m_noFolder is returned, so
// callers always get a reference.
const std::string& CSetupFormDlg::folder() const {
    return m_folder != nullptr ? *m_folder : m_noFolder;
}

// The same string as folder(), but writable: the card row and loadBytes assign through it, so with
// a folder field the new path lands straight in the settings member the folder edit shows.
std::string& CSetupFormDlg::destination() {
    return m_folder != nullptr ? *m_folder : m_noFolder;
}

void CSetupFormDlg::showHeld() {
    writeForm();
}

void CSetupFormDlg::loadBytes(std::span<const std::uint8_t> bytes) {
    // The folder is where the file goes, whatever the file says.
    const std::string kept = folder();
    // The decoder runs on the same bytes and its report is handed to the loader; this relies on
    // setStoredFile having given a load function.
    m_stored.load(bytes, m_stored.decode(bytes));
    destination() = kept;
    // Order matters: the lists show the loaded selections, the base locks follow the loaded
    // switches, fileLoaded lets the form add its own rules, and only then are the edits rewritten,
    // with Replaced so even marked fields lose their typed text.
    showSelections();
    applyLocks();
    fileLoaded();
    writeForm(Typed::Replaced);
}

// Clears the held string (for text and folder fields) and the edit of each field whose key name is
// listed; unlisted fields and unknown names are left alone. Clearing an edit emits textChanged, so
// markField re-evaluates the field.
void CSetupFormDlg::emptyFields(const std::vector<std::string_view>& keys) {
    for (const BoundField& field : m_fields) {
        if (std::find(keys.begin(), keys.end(), field.key.name()) == keys.end()) {
            continue;
        }
        if (field.text != nullptr) {
            field.text->clear();
        }
        if (field.edit != nullptr) {
            field.edit->clear();
        }
    }
}

// Collects, comma-separated, the names of listed fields whose edit is enabled, writable and empty,
// preferring the accessible name over the key name; for two such fields labelled Name and Port it
// returns "Name, Port", and with none, an empty string.
std::string CSetupFormDlg::openEmptyFields(const std::vector<std::string_view>& keys) const {
    std::string names;
    for (const BoundField& field : m_fields) {
        if (field.edit != nullptr && field.edit->isEnabled() && !field.edit->isReadOnly() &&
            field.edit->text().isEmpty() &&
            std::find(keys.begin(), keys.end(), field.key.name()) != keys.end()) {
            const QString name = field.edit->accessibleName();
            names += names.empty() ? "" : ", ";
            names += name.isEmpty() ? std::string(field.key.name()) : name.toStdString();
        }
    }
    return names;
}

void CSetupFormDlg::setStoredFile(StoredFile file) {
    m_stored = std::move(file);
    // The card session learns only whether a loader exists, not the loader itself; the load offer
    // is refreshed at once, which does nothing until bindFolderButton has created the card row.
    m_cardSession.setStoredFile(m_stored.fileName, m_stored.decode,
                                static_cast<bool>(m_stored.load));
    updateLoadOffer();
}

void CSetupFormDlg::setProfileFile(ProfileFile file) {
    m_profile = std::move(file);
    // Each call replaces the earlier profiles object. prepareForUse adds the profile buttons only
    // when this exists, so it must be called first.
    m_profiles = std::make_unique<forms::FormProfiles>(m_state, m_platform, m_profile.member,
                                                       m_profile.fromTexts);
}

void CSetupFormDlg::updateLoadOffer() {
    if (m_cardRow != nullptr) {
        m_cardRow->updateOffer();
    }
}

void CSetupFormDlg::addField(BoundField field, int readOrder) {
    if (field.kind == FieldKind::Folder) {
        // m_folder points into the settings, so a later Folder field would take it over;
        // connectField and bindFolderButton write through it.
        m_folder = field.text;
    }
    if (!field.present) {
        // The other family's row: its frame holds the label and the input.
        for (QWidget* widget : field.combos) {
            widget->parentWidget()->hide();
        }
        if (field.edit != nullptr) {
            field.edit->parentWidget()->hide();
        }
    }
    m_fields.push_back(std::move(field));
    if (readOrder != kNotRead) {
        // An index, not a pointer, is kept because later push_backs may reallocate m_fields.
        // stable_sort keeps fields with the same place in the order they were bound.
        m_readOrder.emplace_back(readOrder, m_fields.size() - 1);
        std::stable_sort(m_readOrder.begin(), m_readOrder.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    // connectField takes this field's index as size() - 1, so it must run right after the
    // push_back.
    connectField(m_fields.back());
}

void CSetupFormDlg::connectField(const BoundField& field) {
    const FieldKey key = field.key;
    if (field.edit != nullptr) {
        QLineEdit* edit = field.edit;
        if (field.kind == FieldKind::Number) {
            edit->setAlignment(Qt::AlignCenter);
        }
        // Nothing typed is taken away: a text that cannot be written stays as typed and marks
        // its field (also one put in by the form), and nothing is written until it is mended.
        const std::size_t index = m_fields.size() - 1;
        // textChanged fires for setText too, so a value writeForm puts in is checked as well; only
        // textEdited, which fires for user typing, reaches the form's hooks.
        connect(edit, &QLineEdit::textChanged, this, [this, index] { markField(index); });
        if (field.kind == FieldKind::Folder) {
            // The typed folder is the destination at once, so Generate never writes to a
            // folder other than the one on screen.
            connect(edit, &QLineEdit::textEdited, this, [this, index](const QString& text) {
                markField(index);
                *m_folder = text.toStdString();
            });
        } else {
            // textEdited, not textChanged: writing the form must not run the handlers again.
            connect(edit, &QLineEdit::textEdited, this, [this, index, key] {
                markField(index);
                fieldEdited(key);
            });
        }
    }
    for (std::size_t i = 0; i < field.combos.size(); ++i) {
        const std::size_t index = m_fields.size() - 1;
        connect(field.combos[i], &QComboBox::currentIndexChanged, this,
                [this, index, i](int selection) {
                    const BoundField& bound = m_fields[index];
                    if (bound.chars != nullptr) {
                        (*bound.chars)[i] = selection;
                    } else {
                        *bound.number = selection;
                    }
                    listChanged(bound.key, selection);
                });
    }
}

// Linear search for the first field with the key; nullptr when none is bound, which setEditable
// treats as nothing to do.
const BoundField* CSetupFormDlg::boundField(FieldKey key) const {
    const auto it = std::find_if(m_fields.begin(), m_fields.end(),
                                 [key](const BoundField& field) { return field.key == key; });
    return it == m_fields.end() ? nullptr : &*it;
}

// Fields with a negative list have no entries to fill. Each combo of a field, all four for Chars,
// gets the same entries, with signals blocked so clearing does not write into the settings;
// showSelections then restores the held values.
void CSetupFormDlg::fillLists(const ChoicesFn& choices) {
    for (const BoundField& field : m_fields) {
        if (field.list < 0) {
            continue;
        }
        const std::vector<std::string_view> entries = choices(field.list);
        for (QComboBox* combo : field.combos) {
            const QSignalBlocker quiet(combo);
            combo->clear();
            for (const std::string_view entry : entries) {
                combo->addItem(ToQString(entry));
            }
        }
    }
    showSelections();
}

void CSetupFormDlg::fillList(FieldKey key, const std::vector<std::string_view>& entries,
                             int selection) {
    const BoundField* field = boundField(key);
    QComboBox* combo = field->combos.front();
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string_view entry : entries) {
        combo->addItem(ToQString(entry));
    }
    combo->setCurrentIndex(selection);
    *field->number = combo->currentIndex();
}

void CSetupFormDlg::showSelections() {
    for (const BoundField& field : m_fields) {
        for (std::size_t i = 0; i < field.combos.size(); ++i) {
            QComboBox* combo = field.combos[i];
            // A reference, so the write-back below corrects the held value itself, not a copy.
            int& held = field.chars != nullptr ? (*field.chars)[i] : *field.number;
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(held);
            held = combo->currentIndex();  // -1 for an empty list
        }
    }
}

bool CSetupFormDlg::readForm() {
    // Fields are read in reading order, not in binding order; only present fields are in
    // m_readOrder, and each has an edit.
    for (const auto& [place, index] : m_readOrder) {
        const BoundField& field = m_fields[index];
        // A marked text or number keeps its value until it is mended, and Generate says why;
        // the folder is read as ever (a picked path over its limit is refused when read).
        const bool kept = field.kind != FieldKind::Folder &&
                          !field.edit->property(kRefusalProperty).toString().isEmpty();
        // The form's own rule runs only after the base read passed, because of the short-circuit;
        // either failure stops the read with the focus on that field.
        if (!kept && (!readField(field) || !fieldRead(field.key))) {
            field.edit->setFocus();
            return false;
        }
    }
    return true;
}

// Folder and text values are stored before their checks, so a refused value is still held; a
// refused number is stored too, as the later comment says. Choice and Chars fields fall to default
// and read nothing here.
bool CSetupFormDlg::readField(const BoundField& field) {
    const QString text = field.edit->text();
    switch (field.kind) {
    case FieldKind::Folder:
        *field.text = text.toStdString();
        // The limit counts QString units, while Text fields count the encoded bytes.
        if (text.size() > field.max) {
            m_platform.ShowFieldMessage(StandardLengthMessage(field.max));
            return false;
        }
        return true;
    case FieldKind::Text: {
        // A text put in without typing (a loaded file) can hold what typing could not.
        if (const auto at = ForbiddenCharacterPosition(text.toStdString())) {
            // The field gets the focus; the message names the place in it.
            m_platform.ShowMessage(ForbiddenCharacterMessage(*at, m_state.languageIndex));
            return false;
        }
        *field.text = m_platform.FileCodec().Encode(text.toStdString()).bytes;
        const ValueVerdict verdict = CheckTextBytes(*field.text, field.max, field.asciiOnly);
        if (verdict.fault == ValueFault::NotAscii) {
            m_platform.ShowMessage(AsciiOnlyMessage(m_state.languageIndex));
            return false;
        }
        if (!verdict.ok()) {
            m_platform.ShowFieldMessage(StandardLengthMessage(field.max));
            return false;
        }
        return true;
    }
    case FieldKind::Number:
        break;
    default:
        return true;
    }
    bool isNumber = false;
    // toInt fails on an empty text or one like "12a", giving the not-an-integer message.
    const int value = text.toInt(&isNumber);
    if (!isNumber) {
        m_platform.ShowFieldMessage(NotAnIntegerMessage());
        return false;
    }
    // Stored before the check: the change handlers replace an out-of-range value.
    *field.number = value;
    if (field.message == LimitMessage::ToolRange) {
        return CheckIntRange(m_platform, m_state.languageIndex, value, field.min, field.max);
    }
    if (!CheckNumberValue(value, field.min, field.max).ok()) {
        m_platform.ShowFieldMessage(StandardRangeMessage(field.min, field.max));
        return false;
    }
    return true;
}

// Computed from the edit's current text, not the held value, for each keystroke; the first fault
// found wins and an empty string means the text can be written.
std::string CSetupFormDlg::refusalOf(const BoundField& field) const {
    const std::string text = field.edit->text().toStdString();
    const int language = m_state.languageIndex;
    switch (field.kind) {
    case FieldKind::Number:
        if (!text.empty() && !AllDigits(text)) {
            return NotAnIntegerMessage(language);
        }
        // More than kNumberDigits characters gets the range message without parsing: "12345" has
        // five, over four, so it is refused before any int conversion could overflow.
        if (text.size() > static_cast<std::size_t>(kNumberDigits)) {
            return field.message == LimitMessage::ToolRange
                       ? RangeMessage(field.min, field.max, language)
                       : StandardRangeMessage(field.min, field.max, language);
        }
        return {};
    case FieldKind::Folder:
        return field.edit->text().size() > field.max ? CharacterLimitMessage(field.max, language)
                                                     : std::string();
    case FieldKind::Text:
        break;
    default:
        return {};
    }
    // In the command line's order: what the camera cannot take, ASCII for a network, the
    // file's code page, the byte limit.
    if (const auto at = ForbiddenCharacterPosition(text)) {
        return ForbiddenCharacterMessage(*at, language);
    }
    // The text's own length is given as the limit, so only the ASCII fault can fail this check. A
    // secret field's message leaves out the text.
    if (field.asciiOnly && !CheckTextBytes(text, static_cast<int>(text.size()), true).ok()) {
        return field.secret ? AsciiOnlyMessage(language) : OutsideAsciiMessage(text, language);
    }
    const FileTextCodec& codec = m_platform.FileCodec();
    const FileTextCodec::Encoded encoded = codec.Encode(text);
    if (!encoded.unrepresentable.empty()) {
        // The encoder stops at the first character it lacks: its first place in the text.
        const std::string_view before =
            std::string_view(text).substr(0, text.find(encoded.unrepresentable));
        // Counts characters, not bytes, before the first unrepresentable one: bytes of the form
        // 10xxxxxx continue a UTF-8 character and are skipped. For "ña" followed by the lacking
        // character, the three bytes before it count as 2, so the message names place 3.
        const auto at = std::count_if(before.begin(), before.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        return UnrepresentableMessage(static_cast<std::size_t>(at) + 1,
                                      field.secret ? std::string() : encoded.unrepresentable,
                                      codec.Name(), language);
    }
    // The limit counts the encoded bytes, so the number of characters that fit depends on the code
    // page.
    if (!CheckTextBytes(encoded.bytes, field.max, false).ok()) {
        return ByteLimitMessage(field.max, language);
    }
    return {};
}

// The inverse of readField's storage: a number in decimal, a text decoded from the file's code
// page, and the folder as held.
QString CSetupFormDlg::heldText(const BoundField& field) const {
    switch (field.kind) {
    case FieldKind::Number:
        return QString::number(*field.number);
    case FieldKind::Text:
        return ToQString(m_platform.FileCodec().Decode(*field.text));
    case FieldKind::Folder:
        return ToQString(*field.text);
    default:
        return {};
    }
}

void CSetupFormDlg::markField(std::size_t index) {
    BoundField& field = m_fields[index];
    QLineEdit* edit = field.edit;
    const QString reason = ToQString(refusalOf(field));
    // Fresh only when the reason differs from the current mark, so the tooltip is not raised again
    // on each keystroke while the same fault stands.
    const bool fresh = !reason.isEmpty() && edit->property(kRefusalProperty).toString() != reason;
    // Kept so writeForm can tell whether a rule changed the held value since the mark; cleared
    // when the mark goes.
    field.heldAtRefusal = reason.isEmpty() ? std::string() : heldText(field).toStdString();
    SetFieldRefusal(edit, reason);
    // Marks set while the field lacks focus, as after writeForm, show no tooltip.
    if (fresh && edit->hasFocus()) {
        QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), reason, edit);
    }
}

// Picks the first marked present field in reading order, so the message matches what readForm
// would reach first; false when no field is marked.
bool CSetupFormDlg::refuseMarkedField() {
    for (const auto& [place, index] : m_readOrder) {
        const BoundField& field = m_fields[index];
        const QString reason = field.edit->property(kRefusalProperty).toString();
        if (field.present && !reason.isEmpty()) {
            m_platform.ShowMessage(reason.toStdString());
            field.edit->setFocus();
            return true;
        }
    }
    return false;
}

void CSetupFormDlg::focusField(std::string_view key) {
    for (const BoundField& field : m_fields) {
        if (field.key.name() == key) {
            QWidget* widget =
                field.edit != nullptr ? static_cast<QWidget*>(field.edit) : field.combos.front();
            widget->setFocus();
            return;
        }
    }
}

// Example: the user types 12345 into a number field holding 80; the field is marked with
// heldAtRefusal "80". A later Kept write still finds "80" and leaves 12345, but if a rule set the
// held value to 100, the edit is set to 100.
void CSetupFormDlg::writeForm(Typed typed) {
    for (const BoundField& field : m_fields) {
        if (field.edit == nullptr || !IsEditKind(field.kind)) {
            continue;
        }
        const QString shown = heldText(field);
        // What was typed into a marked field stays, unless a rule changed the value it held.
        if (typed == Typed::Kept && !field.edit->property(kRefusalProperty).toString().isEmpty() &&
            shown.toStdString() == field.heldAtRefusal) {
            continue;
        }
        // An unchanged text is not set again, so that the cursor stays where the user types.
        if (field.edit->text() != shown) {
            // setText emits textChanged, so markField checks the new text and may clear the mark.
            field.edit->setText(shown);
        }
    }
}

void CSetupFormDlg::applyLocks() {
    for (const BoundField& field : m_fields) {
        if (field.toggle != nullptr) {
            // Called for every toggled field, so it unlocks as well as locks: locked exactly when
            // the switch's value equals lockedWhen.
            setLocked(field, *field.toggle == field.lockedWhen);
        }
    }
}

void CSetupFormDlg::setEditable(FieldKey key, bool editable) {
    if (const BoundField* field = boundField(key)) {
        setLocked(*field, !editable);
    }
}

void CSetupFormDlg::setLocked(const BoundField& field, bool locked) {
    if (field.edit != nullptr && IsEditKind(field.kind)) {
        // Edits become read-only rather than disabled; openEmptyFields checks both states.
        SetFieldReadOnly(field.edit, locked);
    }
    for (QComboBox* combo : field.combos) {
        combo->setEnabled(!locked);
    }
}

void CSetupFormDlg::bindFolderButton(QPushButton* select) {
    m_select = select;
    // Dereferences m_folder, so a Folder field must be bound before Select is clicked. writeForm
    // then shows the picked path in the folder edit.
    connect(select, &QPushButton::clicked, this, [this] {
        // A cancelled picker keeps the folder: the next file must not go to a folder the user
        // never chose.
        if (const std::optional<std::string> picked = m_platform.PickFolder(*m_folder);
            picked && !picked->empty()) {
            *m_folder = *picked;
        }
        writeForm();
        updateLoadOffer();
    });
    // The card row exists from here on; until then updateLoadOffer does nothing.
    m_cardRow =
        new FormCardRow(m_cardSession, *this, m_state.languageIndex, select->parentWidget(), this);
    for (const BoundField& field : m_fields) {
        if (field.kind == FieldKind::Folder && field.edit != nullptr) {
            // editingFinished refreshes the offer once typing in the folder ends, not on each
            // keystroke.
            connect(field.edit, &QLineEdit::editingFinished, this, &CSetupFormDlg::updateLoadOffer);
        }
    }
}

void CSetupFormDlg::bindExitButton(QPushButton* exit) {
    m_exit = exit;
    // Exit closes through reject, as Escape and the close box do.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void CSetupFormDlg::prepareForUse(QScrollArea* rows, std::initializer_list<ButtonKey> keys) {
    GiveShortcut(m_select, QKeySequence(Qt::ALT | Qt::Key_S));
    GiveShortcut(m_exit, QKeySequence(Qt::ALT | Qt::Key_X));
    for (const ButtonKey& key : keys) {
        GiveShortcut(key.button, key.key);
    }
    if (m_profiles != nullptr) {
        m_profileButtons = new FormProfileButtons(
            *m_profiles, *this, m_platform, m_state.languageIndex,
            [this]() -> std::optional<std::vector<std::uint8_t>> {
                if (refuseMarkedField()) {
                    return std::nullopt;
                }
                return m_profile.build();
            },
            this);
        m_profileButtons->addButtons(m_exit);
        if (m_cardRow != nullptr) {
            // The last-written offer needs the card row's bar, so it is only made when
            // bindFolderButton ran.
            m_profileButtons->offerLastWritten(m_cardRow->bar());
        }
    }
    for (const BoundField& field : m_fields) {
        if (field.kind == FieldKind::Folder) {
            field.edit->setAccessibleName(
                ToQString(OwnLabel(OwnText::kFolderName, m_state.languageIndex)));
        }
    }
    // Kept for one more fit in showEvent.
    m_rows = rows;
    FitToScreen(this, rows);
    if (QWidget* first = FirstEditableControl(this)) {
        first->setFocus();
    }
}

void CSetupFormDlg::showEvent(QShowEvent* event) {
    // Again on the screen it opens on, now that the lists have settled their sizes.
    if (m_rows != nullptr) {
        FitToScreen(this, m_rows);
        m_rows = nullptr;
    }
    QDialog::showEvent(event);
}

bool CSetupFormDlg::writeConfigFile(const std::string& folder, std::string_view fileName,
                                    std::span<const std::uint8_t> bytes,
                                    const std::optional<std::string>& confirmation,
                                    WriteOptions options, const Rebuild& again) {
    // An empty folder is refused before anything is written.
    if (folder.empty()) {
        m_platform.ShowMessage(m_state.message(cards::text::kChooseDestination));
        return false;
    }
    const writes::WriteOutcome done = m_cardSession.write(folder, fileName, bytes, options);
    if (!done.ok) {
        m_platform.ShowMessage(m_cardSession.failureMessage(done));
        return false;
    }
    if (m_profiles != nullptr) {
        // Only a successful write is remembered as the last written settings.
        m_profiles->keepLastWritten(bytes);
    }
    if (confirmation) {
        const std::string shown = m_cardSession.confirmationText(*confirmation, done);
        const std::optional<std::string> next =
            m_cardSession.afterCardWrite(folder, shown, destination(), [this] {
                writeForm();
                if (m_cardRow != nullptr) {
                    m_cardRow->showCurrent();
                }
            });
        if (next) {
            // Built again now that the card is in: a file with the clock takes this write's time.
            const std::vector<std::uint8_t> nextBytes =
                again ? again() : std::vector<std::uint8_t>(bytes.begin(), bytes.end());
            // Repeats for each further card the user picks, until afterCardWrite returns no
            // folder; each write rebuilds its bytes through again when given.
            writeConfigFile(*next, fileName, nextBytes, confirmation, options, again);
        }
    }
    updateLoadOffer();
    return true;
}

// Default hooks: do nothing, and fieldRead accepts every field, so a form overrides only those it
// needs.
void CSetupFormDlg::listChanged(FieldKey /*key*/, int /*index*/) {}

void CSetupFormDlg::fieldEdited(FieldKey /*key*/) {}

void CSetupFormDlg::fileLoaded() {}

bool CSetupFormDlg::fieldRead(FieldKey /*key*/) {
    return true;
}

}  // namespace tov
