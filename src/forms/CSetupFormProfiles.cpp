// The form base's profiles: Save profile writes the settings Generate would write as a
// profile of the form's model; Open profile fills the form from one, through the command
// line's checks, as loading the file from a card does.

#include "common/FieldMessages.h"
#include "common/FilePath.h"
#include "common/Models.h"
#include "common/OwnTexts.h"
#include "common/Text.h"
#include "forms/CSetupFormDlg.h"
#include "forms/CardBar.h"
#include "forms/FormAccess.h"
#include "forms/QtText.h"
#include "profiles/core/FileSettings.h"
#include "profiles/json/ProfileJson.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tov {
namespace {

// A profile holds a few dozen short values; anything larger is none.
constexpr std::uintmax_t kMaxProfileSize = 1024 * 1024;

// Returns the file's whole content as raw bytes. It returns nullopt when the path (taken as UTF-8)
// is not a regular file, when it exceeds 1 MiB, when a size query fails, or when the stream breaks
// off while reading.
std::optional<std::string> ReadProfileText(const std::string& path) {
    const std::filesystem::path file = std::filesystem::u8path(path);
    std::error_code ec;
    // On failure, file_size with an error_code returns the largest uintmax_t, which already
    // exceeds the limit; the ec test refuses that case as well.
    if (!std::filesystem::is_regular_file(file, ec) ||
        std::filesystem::file_size(file, ec) > kMaxProfileSize || ec) {
        return std::nullopt;
    }
    // Binary mode keeps line ends untranslated, so the parser sees the bytes exactly as stored.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal way the read stops; only bad() means the data is
    // incomplete.
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Stores the member name and the build/fromTexts pair used by the form. With an empty member,
// addProfileButtons adds nothing and lastSettingsPath returns an empty path.
void CSetupFormDlg::setProfileFile(ProfileFile file) {
    m_profile = std::move(file);
}

// Adds Save profile and Open profile just before Exit in the layout that holds Exit directly.
// Nothing is added when the member is empty or no such layout is found.
void CSetupFormDlg::addProfileButtons() {
    // The row of buttons Exit stands in, wherever the template nests it.
    QBoxLayout* row = nullptr;
    for (QBoxLayout* layout : findChildren<QBoxLayout*>()) {
        // Every layout is checked, so if several hold Exit, the last one found wins.
        if (m_exit != nullptr && layout->indexOf(m_exit) >= 0) {
            row = layout;
        }
    }
    // The layout search runs first, but an empty member or a missing row still leaves the dialog
    // unchanged.
    if (m_profile.member.empty() || row == nullptr) {
        return;
    }
    const auto add = [&](const char* name, OwnText text, Qt::Key key,
                         void (CSetupFormDlg::*action)()) {
        auto* button = new QPushButton(ToQString(OwnLabel(text, m_state.languageIndex)), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        // Each button goes in at Exit's current index, so after both calls the row reads Save,
        // Open, Exit.
        row->insertWidget(row->indexOf(m_exit), button);
        // Alt+P saves and Alt+O opens, in both languages.
        GiveShortcut(button, QKeySequence(Qt::ALT | key));
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    // This is read before any button exists, so it is the widget that preceded Exit and the new
    // buttons can be placed between the two.
    QWidget* before = m_exit->previousInFocusChain();
    QPushButton* save =
        add("saveProfileButton", OwnText::kSaveProfile, Qt::Key_P, &CSetupFormDlg::saveProfile);
    QPushButton* open =
        add("openProfileButton", OwnText::kOpenProfile, Qt::Key_O, &CSetupFormDlg::openProfile);
    // Tab follows the row: the new buttons before Exit.
    setTabOrder(before, save);
    setTabOrder(save, open);
    setTabOrder(open, m_exit);
}

// The order is: refuse on a marked field, build the file bytes, ask where to save, read the
// settings back from those bytes, then write JSON. Each step that fails stops the save, and
// nothing is written.
void CSetupFormDlg::saveProfile() {
    // When refuseMarkedField returns true, nothing is built or asked.
    if (refuseMarkedField()) {
        return;
    }
    const auto bytes = m_profile.build();
    if (!bytes) {
        return;  // the form has said why
    }
    // In the user's documents, never on the card: a profile may hold passwords in clear text,
    // and a card's file system keeps no permissions.
    const std::string documents = m_platform.DocumentsFolder();
    // Falls back to DefaultFolder when the platform reports no documents folder.
    const auto choice = m_platform.AskProfileToSave(documents.empty() ? DefaultFolder() : documents,
                                                    m_state.languageIndex);
    if (!choice) {
        return;
    }
    // Passwords are read back from the bytes only when the user chose to include them in the save
    // dialog.
    const profiles::FileSettings read = profiles::SettingsOfFile(
        m_profile.member, *bytes,
        {.modelIndex = m_state.modelIndex, .withSecrets = choice->includePasswords},
        m_platform.FileCodec());
    // A non-empty refusal is shown as it stands, and no file is written.
    if (!read.refusal.empty()) {
        m_platform.ShowMessage(read.refusal);
        return;
    }
    profiles::Profile profile;
    profile.model = m_state.modelIndex;
    // The profile holds exactly one entry, keyed by this form's member name.
    profile.files[std::string(m_profile.member)] = read.texts;
    const std::string json = profiles::ProfileJson(profile) + "\n";
    // This one result chooses both the owner-only write and the password note in the final
    // message.
    const bool secret = profiles::HoldsSecrets(profile);
    const std::filesystem::path target = std::filesystem::u8path(choice->path);
    // Owner-only from its creation when it holds passwords (the temporary file is made so and
    // a replaced profile loses what others could read before the new one takes its name).
    const WriteResult written = WriteFileAtomically(
        target, std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()),
        {.ownerOnly = secret});
    // The message names the target path and the writer's own error text.
    if (!written.ok) {
        m_platform.ShowMessage(
            std::string(m_state.message({"配置未能保存：", "The profile could not be saved: "})) +
            PathText(target) + ": " + written.error);
        return;
    }
    // The note is only appended when the profile holds secrets. modesIgnored picks the wording for
    // file systems that dropped the owner-only mode.
    const MessagePair where =
        written.modesIgnored
            ? MessagePair{"（含密码；此处的文件系统不保存权限，谁可读取由挂载决定）",
                          " (with passwords; this file system keeps no permissions, so the "
                          "mount decides who may read it)"}
            : MessagePair{"（含密码，仅所有者可读）", " (with passwords; only you may read it)"};
    m_platform.ShowMessage(
        std::string(m_state.message({"配置已保存：", "The profile is saved: "})) +
        PathText(target) + (secret ? std::string(m_state.message(where)) : std::string()));
}

// Asks for a file starting in folder() and reads at most 1 MiB of it. The file name is passed on
// for parse and refusal messages. The success message appears only when applyProfileText returned
// true; its failures show their own message, since no quietRefusal is given.
void CSetupFormDlg::openProfile() {
    const auto path = m_platform.AskProfileToOpen(folder(), m_state.languageIndex);
    if (!path) {
        return;
    }
    const auto say = [this](const std::string& chinese, const std::string& english) {
        m_platform.ShowMessage(m_state.message({chinese, english}));
    };
    const auto text = ReadProfileText(*path);
    if (!text) {
        say("无法读取配置 " + *path, "The profile " + *path + " cannot be read");
        return;
    }
    if (applyProfileText(*text, PathText(std::filesystem::u8path(*path).filename()))) {
        say("已载入配置 " + PathText(std::filesystem::u8path(*path).filename()),
            "Loaded the profile " + PathText(std::filesystem::u8path(*path).filename()));
    }
}

// Checks run in a fixed order: parse, model match, a refusal for this member, presence of this
// member's settings, password overrides, then per value a forbidden-character check and a
// code-page encode, and finally fromTexts. The first failure is reported and returns false. With
// quietRefusal set, the text goes there instead of being shown.
bool CSetupFormDlg::applyProfileText(const std::string& text, const std::string& name,
                                     const SettingTexts& passwords, std::string* quietRefusal) {
    const auto tell = [this, quietRefusal](const std::string& message) {
        if (quietRefusal != nullptr) {
            *quietRefusal = message;
        } else {
            m_platform.ShowMessage(message);
        }
    };
    const auto say = [this, &tell](const std::string& chinese, const std::string& english) {
        tell(std::string(m_state.message({chinese, english})));
    };
    std::string error;
    const auto profile = profiles::ParseProfileJson(text, name, m_state.languageIndex, error);
    if (!profile) {
        tell(error);
        return false;
    }
    const std::string formModel(ModelFor(m_state.modelIndex).name);
    // A profile that names no model passes; only one naming a different model index is refused.
    if (profile->model && *profile->model != m_state.modelIndex) {
        const std::string other(ModelFor(*profile->model).name);
        say("此配置属于 " + other + "，本表格为 " + formModel + " 写入文件；未载入",
            "This profile is for the " + other + "; this form writes the " + formModel +
                "'s file. Nothing was loaded.");
        return false;
    }
    const std::string member(m_profile.member);
    // A recorded refusal for this member is reported ahead of the lookup, even if settings for the
    // member are also present.
    if (const auto refused = profile->refused.find(member); refused != profile->refused.end()) {
        say("此配置的设置无法载入：" + refused->second,
            "The profile's settings cannot be loaded: " + refused->second);
        return false;
    }
    const auto texts = profile->files.find(member);
    if (texts == profile->files.end()) {
        say("此配置不含本表格的设置（\"" + member + "\"）",
            "The profile holds no settings of this form (\"" + member + "\").");
        return false;
    }
    // This is a copy: the given passwords replace stored values with the same key, or add keys the
    // profile lacks.
    SettingTexts settings = texts->second;
    for (const auto& [key, value] : passwords) {
        settings[key] = value;
    }
    // Texts enter the file in its code page, as typed ones do.
    SettingTexts encoded;
    for (const auto& [key, value] : settings) {
        // The first forbidden character stops the whole load, and the message names the key and
        // the character's position.
        if (const auto at = ForbiddenCharacterPosition(value)) {
            tell(KeyMessage(key, ForbiddenCharacterMessage(*at, m_state.languageIndex)));
            return false;
        }
        // Any character the platform's file code page cannot represent refuses the load, naming
        // the key and the code page.
        FileTextCodec::Encoded bytes = m_platform.FileCodec().Encode(value);
        if (!bytes.unrepresentable.empty()) {
            say(key + "：代码页 " + std::string(m_platform.FileCodec().Name()) + " 无法表示此文本",
                key + ": the code page " + std::string(m_platform.FileCodec().Name()) +
                    " cannot hold this text");
            return false;
        }
        encoded[key] = std::move(bytes.bytes);
    }
    std::string refusal;
    const auto bytes = m_profile.fromTexts(encoded, refusal);
    if (!bytes) {
        say("配置未载入：" + refusal, "The profile was not loaded: " + refusal);
        return false;
    }
    // This is reached only after every check, and none of the earlier returns touches the form, so
    // a refused profile leaves the form as it was.
    loadFileBytes(*bytes);
    return true;
}

bool CSetupFormDlg::applyLastWritten(const std::string& text, const SettingTexts& passwords,
                                     const std::vector<std::string_view>& missing) {
    const std::string name = PathText(lastSettingsPath().filename());
    std::string refusal;
    if (applyProfileText(text, name, passwords, &refusal)) {
        return true;
    }
    // A form that needs a password the keychain did not give takes the rest: the check passes
    // on a stand-in, which is emptied at once for the user to type. Only the fields the
    // settings leave open take one (Auto locks the GPRS password), hence each choice in turn.
    constexpr std::string_view kStandIn = "standin";
    // Only the first four missing keys are varied. For example, two missing keys give choices = 4,
    // and masks 3, 2 and 1 are tried. With no missing key, choices = 1 and the loop does not run.
    const std::size_t choices = std::size_t{1} << std::min<std::size_t>(missing.size(), 4);
    for (std::size_t mask = choices - 1; mask > 0; --mask) {
        SettingTexts withStandIns = passwords;
        std::vector<std::string_view> standIns;
        for (std::size_t i = 0; i < missing.size() && i < 4; ++i) {
            if ((mask & (std::size_t{1} << i)) != 0) {
                withStandIns[std::string(missing[i])] = kStandIn;
                standIns.push_back(missing[i]);
            }
        }
        // Refusals from the retries are dropped.
        std::string ignored;
        if (applyProfileText(text, name, withStandIns, &ignored)) {
            for (BoundField& field : m_fields) {
                if (std::find(standIns.begin(), standIns.end(), field.key.name()) ==
                    standIns.end()) {
                    continue;
                }
                if (field.text != nullptr) {
                    field.text->clear();
                }
                if (field.edit != nullptr) {
                    field.edit->clear();
                }
            }
            return true;
        }
    }
    m_platform.ShowMessage(refusal);
    return false;
}

// Builds the path as folder/<short model name>-<member>.json. It is empty when there is no folder
// or no member, and that empty path turns off both keepLastWritten and offerLastWritten.
std::filesystem::path CSetupFormDlg::lastSettingsPath() const {
    const std::filesystem::path folder = m_platform.LastSettingsFolder();
    if (folder.empty() || m_profile.member.empty()) {
        return {};
    }
    return folder / (std::string(ShortModelName(ModelFor(m_state.modelIndex))) + "-" +
                     std::string(m_profile.member) + ".json");
}

// Builds a key such as "3/<member>/<key>" for model index 3. Including the model index and member
// keeps forms and models from sharing an entry.
std::string CSetupFormDlg::lastSecretKey(std::string_view key) const {
    return std::to_string(m_state.modelIndex) + "/" + std::string(m_profile.member) + "/" +
           std::string(key);
}

// Saves the just-written file's settings as JSON next to the lastSettingsPath name. Secret values
// are moved into the keychain or forgotten.
void CSetupFormDlg::keepLastWritten(std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = lastSettingsPath();
    if (path.empty()) {
        return;
    }
    // Passwords never go into this file: into the keychain where there is one, else nowhere
    // (the offer says so).
    const std::vector<std::string_view> secretKeys = profiles::SecretKeysOf(m_profile.member);
    // Secrets are read from the bytes only when the member has secret keys and the platform has a
    // secret store.
    const bool keepSecrets = !secretKeys.empty() && m_platform.HasSecretStore();
    profiles::FileSettings read = profiles::SettingsOfFile(
        m_profile.member, bytes, {.modelIndex = m_state.modelIndex, .withSecrets = keepSecrets},
        m_platform.FileCodec());
    if (!read.refusal.empty()) {
        return;
    }
    // When keepSecrets is false, this loop runs over no key.
    for (const std::string_view key : keepSecrets ? secretKeys : std::vector<std::string_view>{}) {
        const auto value = read.texts.find(key);
        // One the file does not hold (locked by the mode) must not come back from an earlier
        // write, nor one the keychain refused now.
        if (value == read.texts.end() ||
            !m_platform.StoreSecret(lastSecretKey(key), value->second)) {
            m_platform.ForgetSecret(lastSecretKey(key));
        }
        // Each stored value is taken out of the texts, so it never reaches the JSON.
        if (value != read.texts.end()) {
            read.texts.erase(value);
        }
    }
    profiles::Profile profile;
    profile.model = m_state.modelIndex;
    profile.files[std::string(m_profile.member)] = read.texts;
    // RemoveSecrets also strips what remains, including secrets that were never read when
    // keepSecrets was false.
    profiles::RemoveSecrets(profile);
    const std::string json = profiles::ProfileJson(profile) + "\n";
    std::error_code ec;
    // The error is ignored. If the folder is missing, the atomic write fails, and its result is
    // unused too.
    std::filesystem::create_directories(path.parent_path(), ec);
    // A convenience beside the written file: a failure here changes nothing the user did.
    WriteFileAtomically(path,
                        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

// Adds a row under the card bar when the last-settings file can be read, a card bar exists, and a
// layout holds it directly. The text is captured now, so later changes to the file are not seen
// when the button is pressed.
void CSetupFormDlg::offerLastWritten() {
    const std::filesystem::path path = lastSettingsPath();
    const auto text = path.empty() ? std::nullopt : ReadProfileText(PathText(path));
    if (!text || m_cardBar == nullptr) {
        return;
    }
    QBoxLayout* column = nullptr;
    // As with Exit, the last layout holding the card bar directly wins.
    for (QBoxLayout* layout : findChildren<QBoxLayout*>()) {
        if (layout->indexOf(m_cardBar) >= 0) {
            column = layout;
        }
    }
    if (column == nullptr) {
        return;
    }
    // A quiet line as the card's load offer: nothing changes until the button is pressed.
    auto* row = new QWidget(this);
    row->setObjectName(QStringLiteral("lastSettingsRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    const std::vector<std::string_view> secretKeys = profiles::SecretKeysOf(m_profile.member);
    const bool keychain = m_platform.HasSecretStore();
    // The "passwords not kept" notice appears only when the member has secret keys and there is no
    // keychain.
    const bool secrets = !secretKeys.empty() && !keychain;
    auto* label = new QLabel(
        ToQString(std::string(OwnLabel(OwnText::kUseLastSettings, m_state.languageIndex)) +
                  (secrets
                       ? std::string(OwnLabel(OwnText::kPasswordsNotKept, m_state.languageIndex))
                       : std::string())),
        row);
    label->setObjectName(QStringLiteral("lastSettingsLabel"));
    label->setWordWrap(true);
    auto* use = new QPushButton(ToQString(OwnLabel(OwnText::kUseThem, m_state.languageIndex)), row);
    use->setObjectName(QStringLiteral("useLastSettingsButton"));
    use->setAutoDefault(false);
    line->addWidget(label, 1);
    line->addWidget(use);
    // Placed directly below the card bar.
    column->insertWidget(column->indexOf(m_cardBar) + 1, row);
    connect(use, &QPushButton::clicked, this, [this, row, text = *text, secretKeys, keychain] {
        SettingTexts passwords;
        std::vector<std::string_view> missing;
        for (const std::string_view key : secretKeys) {
            // Without a keychain, every secret key counts as missing.
            if (auto value = keychain ? m_platform.ReadSecret(lastSecretKey(key)) : std::nullopt) {
                passwords[std::string(key)] = std::move(*value);
            } else {
                missing.push_back(key);
            }
        }
        // On failure the refusal has already been shown, and the row stays so the user can retry.
        if (!applyLastWritten(text, passwords, missing)) {
            return;
        }
        row->hide();
        // Which open password fields stay empty, as no password was kept for them (one the
        // settings lock is not asked for).
        std::string names;
        // Lists only fields that are enabled, editable, still empty and among the missing keys.
        // Each is named by its accessible name, or by the key name when that is empty.
        for (const BoundField& field : m_fields) {
            if (field.edit != nullptr && field.edit->isEnabled() && !field.edit->isReadOnly() &&
                field.edit->text().isEmpty() &&
                std::find(missing.begin(), missing.end(), field.key.name()) != missing.end()) {
                const QString name = field.edit->accessibleName();
                names += names.empty() ? "" : ", ";
                names += name.isEmpty() ? std::string(field.key.name()) : name.toStdString();
            }
        }
        // Nothing is shown when every missing field is locked or already filled.
        if (!names.empty()) {
            std::string chinese = "以下密码没有保存，未填入：";
            chinese += names;
            chinese += "。生成文件前请输入。";
            std::string english = "These passwords were not kept and are not filled in: ";
            english += names;
            english += ". Type them before you generate the file.";
            m_platform.ShowMessage(m_state.message({chinese, english}));
        }
    });
}

}  // namespace tov
