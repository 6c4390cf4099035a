/*
 * Saves a form's settings to a JSON profile the user chooses, opens such a profile back into file
 * bytes, and keeps the settings of the last write for the form to offer later. Saving and keeping
 * both turn file bytes into setting texts with SettingsOfFile. Opening parses the profile, checks
 * its model and member, encodes each text in the file's code page and hands the results to the
 * fromTexts function given at construction. Passwords of the last write go only to the platform's
 * secret store, under keys made of model, member and setting name. useLastWritten gathers them
 * back before opening.
 */
#include "forms/core/FormProfiles.h"

#include "common/FieldMessages.h"
#include "common/FilePath.h"
#include "common/Models.h"
#include "common/Text.h"
#include "profiles/core/FileSettings.h"
#include "profiles/json/ProfileJson.h"
#include "writes/core/ProfileWrite.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace tov::forms {
namespace {

// A profile holds a few dozen short values; anything larger is none.
constexpr std::uintmax_t kMaxProfileSize = 1024 * 1024;

std::optional<std::string> ReadProfileText(const std::filesystem::path& file) {
    std::error_code ec;
    // As for stored card files, a size that cannot be read also fails the limit.
    if (!std::filesystem::is_regular_file(file, ec) ||
        std::filesystem::file_size(file, ec) > kMaxProfileSize || ec) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

// AppState::message chooses between the pair by the form's language.
std::string Pick(const AppState& state, const std::string& chinese, const std::string& english) {
    return std::string(state.message({chinese, english}));
}

}  // namespace

FormProfiles::FormProfiles(const AppState& state, Platform& platform, std::string_view member,
                           FromTexts fromTexts)
    : m_state(state), m_platform(platform), m_member(member), m_fromTexts(std::move(fromTexts)) {}

std::optional<std::string> FormProfiles::save(std::span<const std::uint8_t> bytes) {
    // In the user's documents, never on the card: a profile may hold passwords in clear text,
    // and a card's file system keeps no permissions.
    const std::string documents = m_platform.DocumentsFolder();
    // An empty documents folder falls back to DefaultFolder.
    const auto choice = m_platform.AskProfileToSave(documents.empty() ? DefaultFolder() : documents,
                                                    m_state.languageIndex);
    // Cancelled: this is the only case that returns no message.
    if (!choice) {
        return std::nullopt;
    }
    // Passwords are read into the texts only when the user chose to include them.
    const profiles::FileSettings read = profiles::SettingsOfFile(
        m_member, bytes,
        {.modelIndex = m_state.modelIndex, .withSecrets = choice->includePasswords},
        m_platform.FileCodec());
    if (!read.refusal.empty()) {
        return read.refusal;
    }
    profiles::Profile profile;
    profile.model = m_state.modelIndex;
    profile.files[m_member] = read.texts;
    // Whether the profile holds secrets decides how WriteProfileFile writes it and which note is
    // added to the success message.
    const bool secret = profiles::HoldsSecrets(profile);
    const std::filesystem::path target = std::filesystem::u8path(choice->path);
    const WriteResult written =
        writes::WriteProfileFile(target, profiles::ProfileJson(profile) + "\n", secret);
    if (!written.ok) {
        return Pick(m_state, "配置未能保存：", "The profile could not be saved: ") +
               PathText(target) + ": " + written.error;
    }
    return Pick(m_state, "配置已保存：", "The profile is saved: ") + PathText(target) +
           writes::ProfileSecrecyNote(written, secret, m_state.languageIndex);
}

std::optional<FormProfiles::Opened> FormProfiles::askAndOpen(const std::string& folder,
                                                             std::string& message) const {
    const auto path = m_platform.AskProfileToOpen(folder, m_state.languageIndex);
    // Cancelled: there is no result, and message is left as it was.
    if (!path) {
        return std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::u8path(*path);
    const auto text = ReadProfileText(file);
    if (!text) {
        message =
            Pick(m_state, "无法读取配置 " + *path, "The profile " + *path + " cannot be read");
        // An unreadable file still returns a result, with no bytes, so that the caller shows
        // message.
        return Opened{};
    }
    const std::string name = PathText(file.filename());
    Opened opened = open(*text, name);
    message = opened.bytes ? Pick(m_state, "已载入配置 " + name, "Loaded the profile " + name)
                           : opened.refusal;
    return opened;
}

FormProfiles::Opened FormProfiles::open(const std::string& text, const std::string& name,
                                        const SettingTexts& passwords) const {
    const auto refused = [](std::string why) {
        return Opened{std::nullopt, std::move(why)};
    };
    std::string error;
    const auto profile = profiles::ParseProfileJson(text, name, m_state.languageIndex, error);
    if (!profile) {
        return refused(error);
    }
    const std::string formModel(ModelFor(m_state.modelIndex).name);
    // A profile with no model is accepted for any model. A profile for another model is refused
    // before anything else is checked.
    if (profile->model && *profile->model != m_state.modelIndex) {
        const std::string other(ModelFor(*profile->model).name);
        return refused(Pick(m_state,
                            "此配置属于 " + other + "，本表格为 " + formModel + " 写入文件；未载入",
                            "This profile is for the " + other + "; this form writes the " +
                                formModel + "'s file. Nothing was loaded."));
    }
    if (const auto why = profile->refused.find(m_member); why != profile->refused.end()) {
        return refused(Pick(m_state, "此配置的设置无法载入：" + why->second,
                            "The profile's settings cannot be loaded: " + why->second));
    }
    const auto texts = profile->files.find(m_member);
    if (texts == profile->files.end()) {
        return refused(Pick(m_state, "此配置不含本表格的设置（\"" + m_member + "\"）",
                            "The profile holds no settings of this form (\"" + m_member + "\")."));
    }
    SettingTexts settings = texts->second;
    // Given passwords override the profile's texts for the same keys and add any it lacks.
    for (const auto& [key, value] : passwords) {
        settings[key] = value;
    }
    // Texts enter the file in its code page, as typed ones do.
    SettingTexts encoded;
    for (const auto& [key, value] : settings) {
        // The first text with a forbidden character, or one the code page cannot hold, refuses the
        // whole profile, so nothing is partly loaded.
        if (const auto at = ForbiddenCharacterPosition(value)) {
            return refused(KeyMessage(key, ForbiddenCharacterMessage(*at, m_state.languageIndex)));
        }
        FileTextCodec::Encoded bytes = m_platform.FileCodec().Encode(value);
        if (!bytes.unrepresentable.empty()) {
            const std::string codePage(m_platform.FileCodec().Name());
            return refused(Pick(m_state, key + "：代码页 " + codePage + " 无法表示此文本",
                                key + ": the code page " + codePage + " cannot hold this text"));
        }
        encoded[key] = std::move(bytes.bytes);
    }
    std::string refusal;
    // fromTexts builds the file bytes and fills refusal when it cannot.
    auto bytes = m_fromTexts(encoded, refusal);
    if (!bytes) {
        return refused(
            Pick(m_state, "配置未载入：" + refusal, "The profile was not loaded: " + refusal));
    }
    return Opened{std::move(bytes), {}};
}

std::filesystem::path FormProfiles::lastSettingsPath() const {
    const std::filesystem::path folder = m_platform.LastSettingsFolder();
    // Without a folder from the platform or a member name there is no path, which turns off both
    // keeping and offering the last settings.
    if (folder.empty() || m_member.empty()) {
        return {};
    }
    // For example, short model name X and member m give X-m.json.
    return folder /
           (std::string(ShortModelName(ModelFor(m_state.modelIndex))) + "-" + m_member + ".json");
}

std::string FormProfiles::lastSecretKey(std::string_view key) const {
    // For example, model index 3, member m and key k give "3/m/k", so each model and form keeps
    // its own passwords.
    return std::to_string(m_state.modelIndex) + "/" + m_member + "/" + std::string(key);
}

void FormProfiles::keepLastWritten(std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = lastSettingsPath();
    if (path.empty()) {
        return;
    }
    // Passwords never go into this file: into the keychain where there is one, else nowhere
    // (the offer says so).
    const std::vector<std::string_view> secretKeys = profiles::SecretKeysOf(m_member);
    // Secrets are read from the bytes only when the form has some and a store can take them.
    const bool keepSecrets = !secretKeys.empty() && m_platform.HasSecretStore();
    profiles::FileSettings read = profiles::SettingsOfFile(
        m_member, bytes, {.modelIndex = m_state.modelIndex, .withSecrets = keepSecrets},
        m_platform.FileCodec());
    // Bytes the settings cannot be read from leave the previously kept file as it was.
    if (!read.refusal.empty()) {
        return;
    }
    // With no store this loop runs over nothing, and RemoveSecrets below still strips secrets from
    // what is written.
    for (const std::string_view key : keepSecrets ? secretKeys : std::vector<std::string_view>{}) {
        const auto value = read.texts.find(key);
        // One the file does not hold (locked by the mode) must not come back from an earlier
        // write, nor one the keychain refused now.
        if (value == read.texts.end() ||
            !m_platform.StoreSecret(lastSecretKey(key), value->second)) {
            m_platform.ForgetSecret(lastSecretKey(key));
        }
        // Removed from the texts whether or not the store took the value.
        if (value != read.texts.end()) {
            read.texts.erase(value);
        }
    }
    profiles::Profile profile;
    profile.model = m_state.modelIndex;
    profile.files[m_member] = read.texts;
    profiles::RemoveSecrets(profile);
    std::error_code ec;
    // An error making the folder is ignored, as is the result of the write.
    std::filesystem::create_directories(path.parent_path(), ec);
    // A convenience beside the written file: a failure here changes nothing the user did.
    writes::WriteProfileFile(path, profiles::ProfileJson(profile) + "\n", false);
}

std::optional<std::string> FormProfiles::lastWritten() const {
    const std::filesystem::path path = lastSettingsPath();
    // Nothing when there is no path or the file cannot be read as a profile of at most
    // kMaxProfileSize.
    return path.empty() ? std::nullopt : ReadProfileText(path);
}

bool FormProfiles::passwordsNotKept() const {
    // True only when the form has password settings and the platform has no secret store.
    return !profiles::SecretKeysOf(m_member).empty() && !m_platform.HasSecretStore();
}

FormProfiles::LastWritten FormProfiles::useLastWritten(const std::string& text) const {
    const bool keychain = m_platform.HasSecretStore();
    SettingTexts passwords;
    std::vector<std::string_view> missing;
    for (const std::string_view key : profiles::SecretKeysOf(m_member)) {
        // Without a keychain every secret key counts as missing.
        if (auto value = keychain ? m_platform.ReadSecret(lastSecretKey(key)) : std::nullopt) {
            passwords[std::string(key)] = std::move(*value);
        } else {
            missing.push_back(key);
        }
    }
    const std::string name = PathText(lastSettingsPath().filename());
    // The first attempt uses only the passwords the store gave.
    Opened opened = open(text, name, passwords);
    if (opened.bytes) {
        // Loaded, so nothing is emptied. The missing keys are still returned so that the form can
        // name the fields left open.
        return {std::move(opened), {}, missing};
    }
    // A form that needs a password the keychain did not give takes the rest: the check passes
    // on a stand-in, which the form empties at once for the user to type. Only the fields the
    // settings leave open take one (Auto locks the GPRS password), hence each choice in turn.
    constexpr std::string_view kStandIn = "standin";
    constexpr std::size_t kMostTried = 4;
    // At most four missing keys are tried, so the loop makes at most 15 more attempts.
    const std::size_t tried = std::min(missing.size(), kMostTried);
    // Counts down through the non-empty subsets of the first tried keys. With three missing keys
    // the masks run from 7 to 1: all three first, then 6 (keys 1 and 2), 5 (keys 0 and 2), and so
    // on down to 1 (key 0 alone). The first subset that loads wins, and with tried at 0 the loop
    // does not run.
    for (std::size_t mask = (std::size_t{1} << tried) - 1; mask > 0; --mask) {
        SettingTexts withStandIns = passwords;
        std::vector<std::string_view> standIns;
        for (std::size_t i = 0; i < tried; ++i) {
            if ((mask & (std::size_t{1} << i)) != 0) {
                withStandIns[std::string(missing[i])] = kStandIn;
                standIns.push_back(missing[i]);
            }
        }
        Opened withThem = open(text, name, withStandIns);
        if (withThem.bytes) {
            // standIns tells the form which fields to empty.
            return {std::move(withThem), std::move(standIns), missing};
        }
    }
    // If no subset loaded, the first refusal is returned, the one made with only the stored
    // passwords.
    return {std::move(opened), {}, missing};
}

std::string FormProfiles::notFilledMessage(const std::string& names) const {
    return Pick(m_state, "以下密码没有保存，未填入：" + names + "。生成文件前请输入。",
                "These passwords were not kept and are not filled in: " + names +
                    ". Type them before you generate the file.");
}

}  // namespace tov::forms
