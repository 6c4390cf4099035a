/*
 * Turns e-mail settings into smtp.dat and reads them back. BuildSmtpRecords starts from empty text
 * records and a blank header, lets the field table place the settings, then applies the family's
 * byte rows. BuildSmtpFile hands those records and the check row's value to BuildRecordFile.
 * GenerateSmtpFile puts in the GPRS preset and validates before building, and SmtpFileFromTexts
 * puts the model check and the parsing of setting texts in front of that, turning each failure
 * into a refusal.
 */
#include "smtp/core/SmtpFile.h"

#include "smtp/core/SmtpFields.h"
#include "smtp/core/SmtpLayout.h"
#include "smtp/core/SmtpMessages.h"

#include <algorithm>

namespace tov {

std::string_view SenderUserName(std::string_view senderEmail) {
    // find gives npos when there is no "@", and substr(0, npos) keeps the whole text; with "@" at
    // index 4 it keeps bytes 0..3.
    return senderEmail.substr(0, senderEmail.find('@'));
}

RecordFileBody BuildSmtpRecords(const SmtpSettings& settings, Family family, int languageByte) {
    RecordFileBody records;
    // Every record starts as an empty text record, so any record the field table does not write
    // stays one; the header starts blank.
    records.fill(MakeTextRecord(""));
    records[kSmtpHeaderRecord] = BlankRecord();
    PlaceFields(SmtpFieldTable(), family, settings, std::span(records));

    // The byte rows come after the field table, so they win wherever both write the same byte.
    for (const ByteRow& row : kSmtpRows) {
        if (!row.present[family]) {
            continue;
        }
        Record60& record = records[static_cast<std::size_t>(row.record)];
        const auto at = static_cast<std::size_t>(row.offset);
        switch (row.role) {
        case ByteRole::ManualMark:
            // Manual mode has no country list: the camera takes 0x80 as "typed GPRS data".
            if (settings.mode == kSmtpManual) {
                record[at] = LowByte(row.value);
            }
            break;
        case ByteRole::Language:
            record[at] = LowByte(languageByte);
            break;
        case ByteRole::Constant:
            std::fill_n(record.begin() + row.offset, row.length, LowByte(row.value));
            break;
        case ByteRole::UserName:
            // This replaces the whole record, not just the byte at the offset.
            record = MakeTextRecord(SenderUserName(settings.senderEmail));
            break;
        default:
            break;  // zeros, line ends and the check come with the records and the file
        }
    }
    return records;
}

std::vector<std::uint8_t> BuildSmtpFile(const SmtpSettings& settings, Family family,
                                        int languageByte) {
    return BuildRecordFile(BuildSmtpRecords(settings, family, languageByte),
                           static_cast<std::uint16_t>(RowOf(kSmtpRows, ByteRole::Check).value));
}

SmtpSettings ReadSmtpSettings(const RecordFileBody& plain, Family family) {
    SmtpSettings settings;
    ReadFields(SmtpFieldTable(), family, std::span(plain), settings);
    return settings;
}

SmtpFileOutcome GenerateSmtpFile(const SmtpSettings& settings, Family family, int languageByte,
                                 int languageIndex) {
    // The checks run on the copy with the preset put in, so they see what the file will hold.
    const SmtpSettings written = WithGprsPreset(settings);
    if (auto failure = ValidateSmtpSettings(written, family, languageIndex)) {
        return {{}, std::move(failure)};
    }
    return {BuildSmtpFile(written, family, languageByte), std::nullopt};
}

BuiltFile SmtpFileFromTexts(const SettingTexts& texts, const AppState& state) {
    const ModelInfo& model = ModelFor(state.modelIndex);
    // The model is refused before any text is parsed.
    if (!model.hasEmailForm) {
        return {.bytes = {},
                .refusal = NoEmailFormMessage(model, state.languageIndex),
                .notes = {},
                .confirmation = {}};
    }
    const SmtpSettingsResult settings =
        ApplySmtpSettings(state.modelIndex, texts, state.languageIndex);
    if (settings.error) {
        return {.bytes = {}, .refusal = settings.error, .notes = {}, .confirmation = {}};
    }
    // The checks passed in the settings already; the form's Generate runs them all the same.
    SmtpFileOutcome file = GenerateSmtpFile(settings.settings, model.family, state.languageByte(),
                                            state.languageIndex);
    if (file.problem) {
        return {.bytes = {},
                .refusal = KeyMessage(file.problem->key, file.problem->keyedMessage),
                .notes = {},
                .confirmation = {}};
    }
    return {.bytes = std::move(file.bytes),
            .refusal = {},
            .notes = {},
            .confirmation = SmtpConfirmation(model, state.languageIndex)};
}

}  // namespace tov
