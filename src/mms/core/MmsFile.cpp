/*
 * Builds, checks and reads back the MMS setup file. GenerateMmsFile runs its checks in a fixed
 * order (recipients, the Auto preset loaded into a copy, the placeholder preset, SMS Remote
 * Control) and only then calls BuildMmsFile. BuildMmsFile lays out the plain records with
 * BuildMmsRecords and hands them to BuildRecordFile with a check addend chosen by phone format.
 * ReadMmsSettings reverses the field placement. MmsFileFromTexts goes from setting texts through
 * ApplyMmsSettings to GenerateMmsFile and turns either failure into a refusal.
 */
#include "mms/core/MmsFile.h"

#include "mms/core/MmsCatalogue.h"
#include "mms/core/MmsChoices.h"
#include "mms/core/MmsFields.h"
#include "mms/core/MmsLayout.h"
#include "mms/core/MmsMessages.h"
#include "mms/core/MmsRules.h"

namespace tov {
namespace {

// The header byte position of a role, as the kMmsRows table gives it.
std::size_t OffsetOf(ByteRole role) {
    return static_cast<std::size_t>(RowOf(kMmsRows, role).offset);
}

// Refusal wording for an Auto preset whose catalogue row has no real data, as a pair of message
// texts.
constexpr MessagePair kPlaceholderPreset{
    "此运营商的预设没有可用的彩信数据；请选择手动模式（Manual）并输入运营商的接入数据",
    "this operator's preset holds no working MMS data; choose MMS Mode Manual and type the "
    "operator's access data"};

}  // namespace

RecordFileBody BuildMmsRecords(const MmsSettings& settings, const ModelInfo& model,
                               int languageByte, int tvMode) {
    RecordFileBody body;
    // Every record starts blank, so bytes that no field covers keep the blank record's content.
    body.fill(BlankRecord());
    PlaceFields(MmsFieldTable(), model.family, settings, std::span(body));
    Record60& header = body[0];
    // These header bytes are written after PlaceFields, so at their offsets they win over anything
    // a field put there; LowByte keeps only the low eight bits of each int.
    header[OffsetOf(ByteRole::SendCode)] = LowByte(MmsSendCode(model, settings.mmsSend));
    header[OffsetOf(ByteRole::Language)] = LowByte(languageByte);
    header[OffsetOf(ByteRole::TvMode)] = LowByte(tvMode);
    // Manual mode has no country list: the camera takes 0x80 as "typed access data".
    if (settings.mode == kMmsManual) {
        const ByteRow& mark = RowOf(kMmsRows, ByteRole::ManualMark);
        header[static_cast<std::size_t>(mark.offset)] = LowByte(mark.value);
    }
    return body;
}

std::vector<std::uint8_t> BuildMmsFile(const MmsSettings& settings, const ModelInfo& model,
                                       int languageByte, int tvMode) {
    // Domestic format adds nothing to the trailer check; International adds the Check row's value.
    const auto addend = static_cast<std::uint16_t>(
        settings.phoneFormat == kInternational ? RowOf(kMmsRows, ByteRole::Check).value : 0);
    return BuildRecordFile(BuildMmsRecords(settings, model, languageByte, tvMode), addend);
}

MmsFileOutcome GenerateMmsFile(const MmsSettings& settings, const ModelInfo& model,
                               int languageByte, int tvMode) {
    // Recipients are checked against the settings as given, before any preset is loaded, with
    // whether the model's send code means SMS.
    if (auto problem = CheckMmsRecipients(settings, MmsSmsChosen(model, settings.mmsSend))) {
        return {{}, problem};
    }
    // The preset is loaded into this copy, so the caller's settings, and the form holding them,
    // keep their own texts.
    MmsSettings written = settings;
    if (written.mode == kMmsAuto &&
        !LoadMmsPreset(written, settings.countryIndex, settings.operatorIndex)) {
        // A preset that cannot be loaded is refused against the "operator" field, so the form can
        // focus it.
        return {{}, MmsProblem{"operator", {"运营商错误", "Operator Error"}}};
    }
    // A catalogue row without real data would write a file the camera cannot use.
    if (written.mode == kMmsAuto &&
        !MmsPresetPlaceholder(settings.countryIndex, settings.operatorIndex).empty()) {
        return {{}, MmsProblem{"operator", kPlaceholderPreset}};
    }
    if (auto problem = CheckMmsRemoteControl(written)) {
        return {{}, problem};
    }
    return {BuildMmsFile(written, model, languageByte, tvMode), std::nullopt};
}

MmsSettings ReadMmsSettings(const RecordFileBody& plain, Family family) {
    MmsSettings settings;
    // The opening values come first, so anything ReadFields leaves untouched keeps its opening
    // value; the callback answers 1 whatever it is asked.
    ApplyOpening(MmsFieldTable(), family, settings, [](int) { return 1; });
    ReadFields(MmsFieldTable(), family, std::span(plain), settings);
    return settings;
}

BuiltFile MmsFileFromTexts(const SettingTexts& texts, const AppState& state) {
    const MmsSettingsResult settings =
        ApplyMmsSettings(state.modelIndex, texts, state.languageIndex);
    // The form-level error from ApplyMmsSettings is passed on as the refusal unchanged.
    if (settings.error) {
        return {.bytes = {}, .refusal = settings.error, .notes = {}, .confirmation = {}};
    }
    const ModelInfo& model = ModelFor(state.modelIndex);
    MmsFileOutcome file =
        GenerateMmsFile(settings.settings, model, state.languageByte(), state.TvMode);
    // A GenerateMmsFile problem is joined with its field key through KeyMessage, and the message
    // is put in the state's language.
    if (file.problem) {
        return {.bytes = {},
                .refusal = KeyMessage(file.problem->key, state.message(file.problem->message)),
                .notes = {},
                .confirmation = {}};
    }
    // Only a file that passed every check carries the confirmation text for the model.
    return {.bytes = std::move(file.bytes),
            .refusal = {},
            .notes = {},
            .confirmation = MmsConfirmation(model, state.languageIndex)};
}

}  // namespace tov
