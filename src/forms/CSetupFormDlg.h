#pragma once

#include "common/AppState.h"
#include "common/FieldTable.h"
#include "common/FileReport.h"
#include "common/SafeFileWriter.h"
#include "common/SettingTexts.h"
#include "forms/FieldLook.h"
#include "forms/FormSurface.h"
#include "forms/Platform.h"
#include "forms/core/CardSession.h"
#include "forms/core/FormProfiles.h"

#include <QDialog>
#include <QKeySequence>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace tov {

class FormCardRow;
class FormProfileButtons;

/// A widget of a form's Designer template standing for a field of the form's table, named
/// by the generated Ui class's member, so that a missing widget fails to compile.
template <class Ui>
struct WidgetBinding {
    std::string_view key;
    QLineEdit* Ui::*edit = nullptr;                 ///< Number, Text, Folder
    QComboBox* Ui::*combo = nullptr;                ///< Choice
    std::array<QComboBox * Ui::*, 4> charCombos{};  ///< Chars, left to right
};

/// Whether every field of the table has exactly one widget of its kind and every binding
/// names a field: checked at compile time by each form.
template <class S, class Ui, std::size_t N>
constexpr bool BindsEveryField(FieldTable<S> table,
                               const std::array<WidgetBinding<Ui>, N>& bindings) {
    // By position, not by pointer: a sanitizer's null checks make pointer comparisons
    // unusable in a constant expression.
    for (const WidgetBinding<Ui>& binding : bindings) {
        std::size_t index = 0;
        while (index < table.size() && table[index].key != binding.key) {
            ++index;
        }
        if (index == table.size()) {
            return false;
        }
        const FieldKind kind = table[index].kind;
        const bool edit =
            kind == FieldKind::Number || kind == FieldKind::Text || kind == FieldKind::Folder;
        const bool combo = kind == FieldKind::Choice;
        const bool chars = kind == FieldKind::Chars;
        if ((binding.edit != nullptr) != edit || (binding.combo != nullptr) != combo ||
            (binding.charCombos[0] != nullptr) != chars) {
            return false;
        }
    }
    for (const Field<S>& field : table) {
        std::size_t count = 0;
        for (const WidgetBinding<Ui>& binding : bindings) {
            count += binding.key == field.key ? 1 : 0;
        }
        if (count != 1) {
            return false;
        }
    }
    return true;
}

/// A field of the form's table bound to its widgets and to the member it edits; the form
/// base works on these whatever the form's settings type is.
struct BoundField {
    FieldKey key;
    FieldKind kind = FieldKind::Number;
    int list = -1;
    int min = 0;
    int max = 0;
    LimitMessage message = LimitMessage::ToolRange;
    bool asciiOnly = false;  ///< Text: reaches a network, so ASCII only
    bool secret = false;     ///< a password: never repeated in a message
    int* number = nullptr;
    std::string* text = nullptr;
    std::array<int, 4>* chars = nullptr;
    QLineEdit* edit = nullptr;
    std::vector<QComboBox*> combos{};  ///< one, or four for Chars
    const int* toggle = nullptr;       ///< the switch that locks the field, if any
    int lockedWhen = 0;
    bool present = true;  ///< whether the family's form shows it
    /// While the field is marked (kRefusalProperty): the held value it was marked over, so
    /// that writing the form replaces the typed text only when a rule changed the value.
    std::string heldAtRefusal{};
};

/// What every setup form does: binds the widgets of its template to its field table, reads
/// the form (the checks in order, stopping at the first failure) and writes it back, fills
/// and shows its lists, locks what a switch locks, keeps the folder row, writes its file
/// through the write transaction with the write-failure message or the confirmation, and
/// closes on Exit. The memory cards (the card session and its row) and the profiles are
/// parts of their own; each form class adds only its own handlers.
class CSetupFormDlg : public QDialog, private FormSurface {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSetupFormDlg)

public:
    ~CSetupFormDlg() override;

    /// The destination folder the next file goes to.
    const std::string& folder() const;

protected:
    CSetupFormDlg(const AppState& state, Platform& platform, QWidget* parent);

    /// Binds the family's fields to the template's widgets and to `settings`; fields of the
    /// other family hide their widgets' frame (the widget's parent). Called once, from the
    /// form's constructor, after setupUi.
    template <class S, class Ui, std::size_t N>
    void bindFields(FieldTable<S> table, Family family, S& settings, Ui& ui,
                    const std::array<WidgetBinding<Ui>, N>& bindings);

    /// The entries of a list, in order, in the form's language.
    using ChoicesFn = std::function<std::vector<std::string_view>(int list)>;
    /// Fills every bound list and shows the held selections (an empty list holds none).
    void fillLists(const ChoicesFn& choices);
    /// Fills one list; the held selection follows the list (none when it is empty).
    void fillList(FieldKey key, const std::vector<std::string_view>& entries, int selection);

    /// Reads the edit fields into the settings in the form's reading order, each checked as
    /// its field says; stops at the first failure, shows its message and focuses the field.
    bool readForm();
    /// Whether writing the form keeps what was typed into a marked field (after an edit) or
    /// replaces it too (a mode that empties the texts, a loaded file, Default).
    enum class Typed { Kept, Replaced };
    /// Writes the held numbers and texts into the edit fields. A field marked as holding what
    /// cannot be written keeps its text unless `typed` replaces it or a rule changed its value.
    void writeForm(Typed typed = Typed::Kept);
    /// Shows the held selections in the lists.
    void showSelections();
    /// Applies the lock of every field whose switch locks it.
    void applyLocks();
    /// Generate, Save profile: while a field holds what cannot be written, shows why, focuses it
    /// and returns true (nothing may be written).
    bool refuseMarkedField();
    /// Puts the focus on the field of `key` (a check's failure names it); none: nothing.
    void focusField(std::string_view key);
    /// Makes a field editable or read-only (lists: enabled or disabled).
    void setEditable(FieldKey key, bool editable);

    /// Wires Select to the folder picker, which opens at the folder shown; a cancelled picker
    /// leaves the folder as it was.
    void bindFolderButton(QPushButton* select);
    /// Wires Exit (and so Escape and the close box) to closing the form.
    void bindExitButton(QPushButton* exit);

    /// A button and the key that presses it.
    struct ButtonKey {
        QPushButton* button;
        QKeySequence key;
    };
    /// Called last by each form, with its texts set: gives Select (Alt+S), Exit (Alt+X) and the
    /// form's own `keys` their shortcuts, sizes the form to the screen (its rows in `rows`
    /// scroll where they do not fit) and puts the focus on the first field that takes typing.
    void prepareForUse(QScrollArea* rows, std::initializer_list<ButtonKey> keys);

    /// The form's file and how it is read (inspect's decoder for the form's model) and
    /// loaded into the form: for the card row's load offer, the backup of a file a write
    /// replaces and the count of the settings it changes. `load` gets a file the decoder
    /// found sound and without values no form writes.
    struct StoredFile {
        std::string_view fileName;
        std::function<FileReport(std::span<const std::uint8_t>)> decode;
        std::function<void(std::span<const std::uint8_t>, const FileReport&)> load = {};
    };
    void setStoredFile(StoredFile file);

    /// The form's file for profiles: its member ("menu"), the bytes Generate would write now
    /// (no value after a refusal the form has shown), and the bytes setting texts (in the
    /// file's code page) give through the command line's checks, or why not. With it, the
    /// form gets Save profile and Open profile beside Exit (prepareForUse).
    struct ProfileFile {
        std::string_view member;
        std::function<std::optional<std::vector<std::uint8_t>>()> build;
        std::function<std::optional<std::vector<std::uint8_t>>(const SettingTexts&,
                                                               std::string& refusal)>
            fromTexts;
    };
    void setProfileFile(ProfileFile file);

    /// Writes `bytes` as `fileName` into `folder`. On failure shows the write-failure message
    /// (path and reason) and returns false; on success shows `confirmation`, if any, with the
    /// written file's full path as its second line. `options.ownerOnly` for a file that holds
    /// passwords. `again` builds the bytes for each further card the user writes the same to
    /// (a file with the clock takes the time of each write); none: the same bytes.
    using Rebuild = std::function<std::vector<std::uint8_t>()>;
    bool writeConfigFile(const std::string& folder, std::string_view fileName,
                         std::span<const std::uint8_t> bytes,
                         const std::optional<std::string>& confirmation, WriteOptions options = {},
                         const Rebuild& again = {});

    /// A list's selection changed (the held value already follows it).
    virtual void listChanged(FieldKey key, int index);
    /// A number or text field was edited by the user (not yet read).
    virtual void fieldEdited(FieldKey key);
    /// A form's own rule on a field that was just read and passed its limit; false stops the
    /// read at that field (the rule shows its message).
    virtual bool fieldRead(FieldKey key);
    /// A file, a profile or the last settings were loaded into the form and the base's locks
    /// applied: a form's own rules of what takes typing follow.
    virtual void fileLoaded();

    void showEvent(QShowEvent* event) override;

    const BoundField* boundField(FieldKey key) const;
    const AppState& appState() const { return m_state; }
    Platform& platform() const { return m_platform; }

private:
    void addField(BoundField field, int readOrder);
    void connectField(const BoundField& field);
    bool readField(const BoundField& field);
    /// Why the field's text cannot be written as it stands (the command line's wording), or
    /// empty. An empty number is left to the read, which asks for a number.
    std::string refusalOf(const BoundField& field) const;
    /// Marks the field, or takes its mark away, as its text now says; a new mark is shown
    /// beside the field being typed into, without a modal box.
    void markField(std::size_t index);
    /// The held value of an edit field as text, as the field shows it.
    QString heldText(const BoundField& field) const;
    void setLocked(const BoundField& field, bool locked);
    void updateLoadOffer();

    // What the card row and the profile buttons do to the form.
    std::string& destination() override;
    void showHeld() override;
    void loadBytes(std::span<const std::uint8_t> bytes) override;
    void emptyFields(const std::vector<std::string_view>& keys) override;
    std::string openEmptyFields(const std::vector<std::string_view>& keys) const override;

    forms::CardSession m_cardSession;
    FormCardRow* m_cardRow = nullptr;
    StoredFile m_stored;
    ProfileFile m_profile;
    std::unique_ptr<forms::FormProfiles> m_profiles;
    FormProfileButtons* m_profileButtons = nullptr;
    std::string m_noFolder;  ///< the destination of a form without a folder field

    const AppState& m_state;
    Platform& m_platform;
    std::vector<BoundField> m_fields;
    std::vector<std::pair<int, std::size_t>> m_readOrder;  // (place, index into m_fields)
    std::string* m_folder = nullptr;
    QPushButton* m_select = nullptr;
    QPushButton* m_exit = nullptr;
    QScrollArea* m_rows = nullptr;  ///< sized to the screen when the form is first shown
};

template <class S, class Ui, std::size_t N>
void CSetupFormDlg::bindFields(FieldTable<S> table, Family family, S& settings, Ui& ui,
                               const std::array<WidgetBinding<Ui>, N>& bindings) {
    for (const WidgetBinding<Ui>& binding : bindings) {
        const Field<S>& field = *FindField(table, binding.key);
        BoundField bound{.key = FieldKey::Of(field)};
        bound.kind = field.kind;
        bound.list = field.list;
        bound.min = field.min;
        bound.max = MaxFor(field, family);
        bound.message = field.message;
        bound.asciiOnly = field.asciiOnly;
        bound.secret = field.secret;
        bound.present = field.present[family];
        if (field.number != nullptr) {
            bound.number = &(settings.*field.number);
        }
        if (field.text != nullptr) {
            bound.text = &(settings.*field.text);
        }
        if (field.chars != nullptr) {
            bound.chars = &(settings.*field.chars);
        }
        if (binding.edit != nullptr) {
            bound.edit = ui.*binding.edit;
        }
        if (binding.combo != nullptr) {
            bound.combos.push_back(ui.*binding.combo);
        }
        for (QComboBox* Ui::*combo : binding.charCombos) {
            if (combo != nullptr) {
                bound.combos.push_back(ui.*combo);
            }
        }
        if (!field.lock.toggleKey.empty()) {
            const Field<S>* toggle = FindField(table, field.lock.toggleKey);
            bound.toggle = &(settings.*toggle->number);
            bound.lockedWhen = field.lock.lockedWhen;
        }
        addField(std::move(bound), field.present[family] ? field.readOrder[family] : kNotRead);
    }
}

}  // namespace tov
