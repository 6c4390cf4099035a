/*
 * Turns a card file's bytes back into the setting texts that would write it again, or into the
 * reason they cannot. Each kind's reader decodes the file into the model's settings, renders every
 * field the family's form takes as text (TextsOf), then feeds those texts through the form's apply
 * step and compares the result field by field with what was read (Checked, FirstDifference). Any
 * refusal or mismatch empties the texts. ProfileOfFiles runs this for every candidate model, first
 * with named choices and then with positions, and keeps a file only when all candidates agree.
 */
#include "profiles/core/FileSettings.h"
#include "profiles/core/FileKinds.h"

#include "camera/core/CameraChoices.h"
#include "camera/core/CameraFields.h"
#include "camera/core/CameraSettings.h"
#include "camera/core/MenuFile.h"
#include "common/Models.h"
#include "common/RecordFile.h"
#include "mms/core/MmsChoices.h"
#include "mms/core/MmsFields.h"
#include "mms/core/MmsFile.h"
#include "mms/core/MmsRules.h"
#include "smtp/core/SmtpChoices.h"
#include "smtp/core/SmtpFields.h"
#include "smtp/core/SmtpFile.h"
#include "smtp/core/SmtpSettings.h"

#include <algorithm>
#include <functional>

namespace tov::profiles {
namespace {

using Entries = std::function<std::vector<std::string_view>(int list)>;

// A choice as its English entry when that entry reads back as the same position (a list may
// hold digits or one entry twice), else as its position.
std::string ChoiceText(int index, const std::vector<std::string_view>& entries, bool named) {
    // Named output is tried only for an index inside the list; index 7 in a three-entry list, or
    // any index with named off, gives "7".
    if (named && index >= 0 && index < static_cast<int>(entries.size())) {
        const std::string_view entry = entries[static_cast<std::size_t>(index)];
        // The entry is kept only if parsing it against the same list lands back on this index, so
        // a text that would select another position is never written; the returned text has its
        // surrounding spaces trimmed.
        if (ParseChoiceText(entry, entries) == index) {
            return std::string(TrimSpaces(entry));
        }
    }
    return std::to_string(index);
}

// The keys the family's form takes as texts; `skip` leaves out what the form's own rules
// would refuse (a field its mode locks). Empty refusal on success.
template <class S>
FileSettings TextsOf(FieldTable<S> table, Family family, const S& settings, const Entries& entries,
                     const ReadingOptions& options, const FileTextCodec& codec,
                     const std::function<bool(std::string_view key)>& skip = {}) {
    FileSettings result;
    for (const Field<S>& field : table) {
        // Fields outside the family's form, and those `skip` marks, produce no key at all, so the
        // round trip in Checked applies without them.
        if (!IsSettingKey(field, family) || (skip && skip(field.key))) {
            continue;
        }
        const std::string key(field.key);
        switch (field.kind) {
        case FieldKind::Number:
            result.texts[key] = std::to_string(settings.*field.number);
            break;
        case FieldKind::Choice:
            // The choice list is fetched per field by its list id through `entries`, which lets
            // each kind supply the choices its model and mode show.
            result.texts[key] =
                ChoiceText(settings.*field.number, entries(field.list), options.namedChoices);
            break;
        case FieldKind::Text:
            // Text fields are held in the file's code page and decoded here; Encoded turns them
            // back before the check.
            result.texts[key] = codec.Decode(settings.*field.text);
            break;
        case FieldKind::Chars: {
            // A Chars field holds indices into an alphabet list; each must point at an entry
            // exactly one character long, so the joined text maps back index for index.
            const std::vector<std::string_view> alphabet = entries(field.list);
            std::string text;
            for (const int index : settings.*field.chars) {
                if (index < 0 || index >= static_cast<int>(alphabet.size()) ||
                    alphabet[static_cast<std::size_t>(index)].size() != 1) {
                    // One bad index refuses the whole file and stops the walk.
                    result.refusal = key + ": a character no form writes";
                    return result;
                }
                text += alphabet[static_cast<std::size_t>(index)];
            }
            result.texts[key] = text;
            break;
        }
        case FieldKind::Folder:
            // Folder fields produce no text.
            break;
        }
    }
    return result;
}

// The first key the file holds other than the form writes from `texts`: a field's value the
// read-back settings do not give again (an Auto mode text that is not the operator's preset).
template <class S>
std::string FirstDifference(FieldTable<S> table, Family family, const S& file, const S& again) {
    for (const Field<S>& field : table) {
        if (!IsSettingKey(field, family)) {
            continue;
        }
        // The field's kind is taken from whichever member pointer it has; a field with none counts
        // as equal.
        const bool same = field.number != nullptr  ? file.*field.number == again.*field.number
                          : field.text != nullptr  ? file.*field.text == again.*field.text
                          : field.chars != nullptr ? file.*field.chars == again.*field.chars
                                                   : true;
        if (!same) {
            // Only the first differing key is reported, in table order.
            return std::string(field.key);
        }
    }
    return {};
}

// The texts in the file's code page, as the command line gives them to the checks.
SettingTexts Encoded(const SettingTexts& texts, const FileTextCodec& codec) {
    SettingTexts encoded;
    for (const auto& [key, value] : texts) {
        // Only the encoded bytes are kept, so the apply step sees the texts in the same code page
        // the command line hands them over in.
        encoded[key] = codec.Encode(value).bytes;
    }
    return encoded;
}

// Applies `result`'s texts as the model's form would take them and checks that they give the
// file's settings again; a refusal or a difference becomes the result's refusal.
template <class S, class Apply>
FileSettings Checked(FileSettings result, FieldTable<S> table, Family family, const S& file,
                     const ReadingOptions& options, const FileTextCodec& codec, Apply apply) {
    // A refusal from TextsOf passes straight through, without running the form.
    if (!result.refusal.empty()) {
        return result;
    }
    // `apply` returns a pair: the settings the form builds from the texts, and an optional error
    // message.
    const auto [again, error] = apply(Encoded(result.texts, codec));
    if (error) {
        result.refusal = "no form takes these settings again (" + *error + ")";
    } else if (const std::string key = FirstDifference(table, family, file, again); !key.empty()) {
        result.refusal = key + ": the file holds a value the form would not write from it";
    }
    if (!result.refusal.empty()) {
        // On any refusal the texts are dropped, so a caller never gets texts that fail to rebuild
        // the file.
        result.texts.clear();
    }
    // The passwords took part in the check (a form needs them); they leave only when asked.
    for (const Field<S>& field : table) {
        if (field.secret && !options.withSecrets) {
            result.texts.erase(std::string(field.key));
        }
    }
    return result;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Lines are joined by "; ": {"a", "b"} gives "a; b", and an empty list gives an empty
        // text.
        text += (text.empty() ? "" : "; ") + line;
    }
    return text;
}

}  // namespace

bool ModelWritesFile(int modelIndex, std::string_view member, std::span<const std::uint8_t> bytes) {
    const FileKind* kind = FileKindByMember(member);
    // An unknown member, or a model whose forms do not write this kind, answers false before any
    // decoding.
    if (kind == nullptr || !WrittenBy(*kind, ModelFor(modelIndex))) {
        return false;
    }
    // Decoded for this model with secrets hidden; sound means no problems and no notes, the notes
    // being values no form of the model writes.
    const FileReport report = kind->decode(bytes, modelIndex, false);
    return !report.damaged() && report.notes.empty();
}

std::vector<int> ModelsWriting(
    const std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>>& files) {
    std::vector<int> models;
    for (const ModelInfo& model : Models()) {
        // A model is kept only if it writes every file; with an empty list all_of holds, so every
        // model is returned.
        if (std::all_of(files.begin(), files.end(), [&](const auto& file) {
                return ModelWritesFile(model.index, file.first, file.second);
            })) {
            models.push_back(model.index);
        }
    }
    return models;
}

FileSettings SettingsOfFile(std::string_view member, std::span<const std::uint8_t> bytes,
                            const ReadingOptions& options, const FileTextCodec& codec) {
    // Checks run in order: unknown member, a model without the form (reason in English), damaged
    // bytes, then values no form writes; only a sound file reaches the kind's reader.
    const FileKind* kind = FileKindByMember(member);
    if (kind == nullptr) {
        return {{}, "no file of a profile"};
    }
    const ModelInfo& model = ModelFor(options.modelIndex);
    if (std::string refusal = kind->refusesModel(model, kEnglish); !refusal.empty()) {
        return {{}, std::move(refusal)};
    }
    const FileReport report = kind->decode(bytes, options.modelIndex, false);
    if (report.damaged()) {
        return {{}, "the file is damaged (" + Joined(report.problems) + ")"};
    }
    if (!report.notes.empty()) {
        return {{},
                "it holds values no form of the " + std::string(model.name) + " writes (" +
                    Joined(report.notes) + ")"};
    }
    // The report is passed on so a reader can refuse on what decoding found, as the menu reader
    // does for the factory file.
    return kind->toTexts(bytes, report, options, codec);
}

FileSettings MenuFileTexts(std::span<const std::uint8_t> bytes, const FileReport& report,
                           const ReadingOptions& options, const FileTextCodec& codec) {
    const int modelIndex = options.modelIndex;
    const ModelInfo& model = ModelFor(modelIndex);
    if (report.factory) {
        return {{}, "it is the factory-settings file, which `menu --factory` writes"};
    }
    MenuRecord record{};
    // The record is value-initialised, so a short file leaves its tail zero and a long one is cut
    // to the record's size.
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
    const CameraMenuSettings settings = ReadMenuSettings(record, model.family);
    // Choices are listed in English for this model; the apply step rebuilds the camera settings
    // from the texts, and any field they do not reproduce refuses the file.
    return Checked(
        TextsOf(
            CameraFieldTable(), model.family, settings,
            [modelIndex](int list) { return CameraChoices(list, modelIndex, kEnglish); }, options,
            codec),
        CameraFieldTable(), model.family, settings, options, codec, [&](const SettingTexts& texts) {
            const CameraSettingsResult again = ApplyCameraSettings(modelIndex, texts, kEnglish);
            return std::pair{again.settings, again.error};
        });
}

FileSettings MmsFileTexts(std::span<const std::uint8_t> bytes, const FileReport&,
                          const ReadingOptions& options, const FileTextCodec& codec) {
    const int modelIndex = options.modelIndex;
    const ModelInfo& model = ModelFor(modelIndex);
    const MmsSettings settings = ReadMmsSettings(ReadRecordFile(bytes).plain, model.family);
    // Manual mode has no operator list: the form takes no country or operator there.
    const bool manual = settings.mode == kMmsManual;
    FileSettings result = TextsOf(
        MmsFieldTable(), model.family, settings,
        [&](int list) {
            // Only the bearer list is taken as Manual mode shows it; every other list is taken as
            // Auto shows it, with the file's country so the operator list is that country's.
            const int mode = list == kMmsBearerList ? kMmsManual : kMmsAuto;
            return MmsChoices(list, model, kEnglish, mode, settings.countryIndex);
        },
        options, codec,
        [&](std::string_view key) {
            const Field<MmsSettings>* field = FindField(MmsFieldTable(), key);
            // Fields the table locks for these very settings are left out, as the form would
            // refuse them.
            return IsLocked(MmsFieldTable(), *field, settings) ||
                   (manual && (key == "country" || key == "operator"));
        });
    // Manual mode writes its own mark in place of the country: the country is not read.
    return Checked(std::move(result), MmsFieldTable(), model.family, settings, options, codec,
                   [&](const SettingTexts& texts) {
                       MmsSettingsResult again = ApplyMmsSettings(modelIndex, texts, kEnglish);
                       // In Auto the rebuilt settings are overwritten with the operator's preset,
                       // so a file whose access texts differ from the preset shows up as a
                       // difference.
                       if (again.settings.mode == kMmsAuto) {
                           // What Generate writes in Auto mode: the operator's preset.
                           LoadMmsPreset(again.settings, again.settings.countryIndex,
                                         again.settings.operatorIndex);
                       } else {
                           // In Manual the country and operator were not emitted, so the file's
                           // own values are copied in to keep them out of the comparison.
                           again.settings.countryIndex = settings.countryIndex;
                           again.settings.operatorIndex = settings.operatorIndex;
                       }
                       return std::pair{again.settings, again.error};
                   });
}

FileSettings SmtpFileTexts(std::span<const std::uint8_t> bytes, const FileReport&,
                           const ReadingOptions& options, const FileTextCodec& codec) {
    const int modelIndex = options.modelIndex;
    const ModelInfo& model = ModelFor(modelIndex);
    const SmtpSettings settings = ReadSmtpSettings(ReadRecordFile(bytes).plain, model.family);
    // Manual decides both which keys are skipped and whether the file's country and operator are
    // copied into the rebuilt settings.
    const bool manual = settings.mode == kSmtpManual;
    return Checked(
        TextsOf(
            SmtpFieldTable(), model.family, settings,
            [&](int list) { return SmtpChoices(list, model.family, kEnglish, settings); }, options,
            codec,
            [&](std::string_view key) {
                // Auto takes the GPRS texts from the preset; Manual has no operator list.
                const Field<SmtpSettings>* field = FindField(SmtpFieldTable(), key);
                return IsLocked(SmtpFieldTable(), *field, settings) ||
                       (manual && (key == "country" || key == "operator"));
            }),
        SmtpFieldTable(), model.family, settings, options, codec, [&](const SettingTexts& texts) {
            SmtpSettingsResult again = ApplySmtpSettings(modelIndex, texts, kEnglish);
            // Unlike the MMS reader, Auto here loads no preset: the rebuilt settings are compared
            // as ApplySmtpSettings gives them.
            if (manual) {
                again.settings.countryIndex = settings.countryIndex;
                again.settings.operatorIndex = settings.operatorIndex;
            }
            return std::pair{again.settings, again.error};
        });
}

}  // namespace tov::profiles

namespace tov::profiles {

Profile ProfileOfFiles(const std::vector<ReadFile>& files, std::optional<int> model,
                       bool withSecrets, const FileTextCodec& codec) {
    Profile profile;
    std::vector<int> candidates;
    // A given model is the sole candidate; otherwise the candidates are the models that could have
    // written every file at once.
    if (model) {
        candidates = {*model};
    } else {
        std::vector<std::pair<std::string_view, std::span<const std::uint8_t>>> all;
        for (const ReadFile& file : files) {
            all.emplace_back(file.member, file.bytes);
        }
        candidates = ModelsWriting(all);
    }
    if (candidates.size() == 1) {
        // The profile names a model only when exactly one candidate remains; several leave it
        // unset.
        profile.model = candidates.front();
    }
    for (const ReadFile& file : files) {
        const std::string member(file.member);
        if (candidates.empty()) {
            // Read for the first model that writes this file alone, to name the reason.
            int reading = 0;
            for (const ModelInfo& each : Models()) {
                if (reading == 0 && ModelWritesFile(each.index, file.member, file.bytes)) {
                    reading = each.index;
                }
            }
            // With no writer, the reason comes from reading the file as the last model in the
            // list; with one, the file fits alone, so the mismatch lies between the files.
            profile.refused[member] =
                reading == 0 ? SettingsOfFile(file.member, file.bytes,
                                              {.modelIndex = Models().back().index}, codec)
                                   .refusal
                             : "the files together fit no single model; read them with --model";
            continue;
        }
        // Every candidate must read the file alike: by name where they all can, else by
        // position.
        std::optional<FileSettings> agreed;
        // Named choices are tried first; if any candidate renders the texts or refusal
        // differently, the whole pass is redone with positions. With one candidate the first pass
        // always agrees.
        for (const bool named : {true, false}) {
            std::optional<FileSettings> first;
            bool alike = true;
            for (const int candidate : candidates) {
                FileSettings read = SettingsOfFile(
                    file.member, file.bytes,
                    {.modelIndex = candidate, .namedChoices = named, .withSecrets = withSecrets},
                    codec);
                if (!first) {
                    first = std::move(read);
                } else if (read.texts != first->texts || read.refusal != first->refusal) {
                    alike = false;
                }
            }
            if (alike) {
                agreed = std::move(first);
                break;
            }
        }
        // Candidates that disagree even by position refuse the file; an agreed refusal is kept
        // with its reason, and only agreed texts enter the profile.
        if (!agreed) {
            profile.refused[member] =
                "the file reads differently for the models it fits; read it with --model";
        } else if (!agreed->refusal.empty()) {
            profile.refused[member] = agreed->refusal;
        } else {
            profile.files[member] = std::move(agreed->texts);
        }
    }
    return profile;
}

}  // namespace tov::profiles
