/*
 * Edits and checks a Profile, whose files map each member name to its setting texts and whose
 * refused entries record files that could not be read back. Every question about a member goes
 * through the file-kind table: which keys its form takes, which keys are secret or ASCII only, and
 * whether a model writes it. ProfileRefusal reports the first obstacle to writing a profile, in
 * the caller's language.
 */
#include "profiles/core/Profile.h"

#include "common/Models.h"
#include "common/Text.h"
#include "profiles/core/FileKinds.h"

#include <algorithm>

namespace tov::profiles {
namespace {

bool FileTakes(std::string_view member, std::string_view key, Family family) {
    const FileKind* kind = FileKindByMember(member);
    // An unknown member takes no key.
    return kind != nullptr && kind->takesKey(key, family);
}

}  // namespace

bool SetOverProfile(Profile& profile, std::string_view key, const std::string& value,
                    Family family) {
    // A dotted key such as "menu.x" targets one member and sets nothing if the profile lacks that
    // member or its kind does not take the rest of the key.
    if (const std::size_t dot = key.find('.'); dot != std::string_view::npos) {
        const std::string_view member = key.substr(0, dot);
        const std::string_view bare = key.substr(dot + 1);
        const auto file = profile.files.find(member);
        if (file == profile.files.end() || !FileTakes(member, bare, family)) {
            return false;
        }
        file->second[std::string(bare)] = value;
        return true;
    }
    // A bare key is set in every member whose kind takes it; the result is true if at least one
    // did.
    bool taken = false;
    for (auto& [member, texts] : profile.files) {
        if (FileTakes(member, key, family)) {
            texts[std::string(key)] = value;
            taken = true;
        }
    }
    return taken;
}

std::vector<std::string_view> SecretKeysOf(std::string_view member) {
    const FileKind* kind = FileKindByMember(member);
    return kind != nullptr ? kind->secretKeys() : std::vector<std::string_view>{};
}

std::vector<std::string_view> AsciiOnlyKeysOf(std::string_view member) {
    const FileKind* kind = FileKindByMember(member);
    return kind != nullptr ? kind->asciiOnlyKeys() : std::vector<std::string_view>{};
}

bool HoldsSecrets(const Profile& profile) {
    return std::any_of(profile.files.begin(), profile.files.end(), [](const auto& file) {
        const std::vector<std::string_view> secrets = SecretKeysOf(file.first);
        // A profile holds secrets as soon as any member has any of its kind's secret keys present,
        // whatever the value.
        return std::any_of(secrets.begin(), secrets.end(),
                           [&](std::string_view key) { return file.second.contains(key); });
    });
}

void RemoveSecrets(Profile& profile) {
    for (auto& [member, texts] : profile.files) {
        for (const std::string_view key : SecretKeysOf(member)) {
            if (const auto at = texts.find(key); at != texts.end()) {
                texts.erase(at);
            }
        }
    }
}

std::string ProfileRefusal(const Profile& profile, int modelIndex, int languageIndex) {
    const auto say = [languageIndex](const std::string& chinese, const std::string& english) {
        return std::string(PickMessage({chinese, english}, languageIndex));
    };
    if (!profile.refused.empty()) {
        // Only the first refused member the container yields is reported.
        const auto& [member, given] = *profile.refused.begin();
        const FileKind* kind = FileKindByMember(member);
        // Both come from the profile's text: shown, never obeyed.
        const std::string file = kind != nullptr ? std::string(kind->fileName) : Quoted(member);
        const std::string reason = Printable(given);
        return say(file + " 的设置无法再次写入：" + reason,
                   "the settings of " + file + " cannot be written again: " + reason);
    }
    if (profile.files.empty()) {
        return say("配置文件不含任何文件的设置（menu、mms、smtp）",
                   "the profile holds the settings of no file (menu, mms, smtp)");
    }
    const ModelInfo& model = ModelFor(modelIndex);
    // Members unknown to the table are skipped; the first member whose kind refuses the model
    // gives the message.
    for (const auto& [member, texts] : profile.files) {
        const FileKind* kind = FileKindByMember(member);
        if (kind == nullptr) {
            continue;
        }
        if (const std::string why = kind->refusesModel(model, languageIndex); !why.empty()) {
            return say(why + "；配置文件中的 " + member + " 无法写入",
                       why + "; the profile's " + member + " settings cannot be written for it");
        }
    }
    // An empty result means the profile can be written for this model.
    return {};
}

}  // namespace tov::profiles
