/*
 * Builds and reads the 60-byte menu record. BuildMenuRecord places the settings through the camera
 * field table, then the clock, language and TV-mode bytes at the offsets kMenuRows gives, and
 * Finish adds the checksum last so it covers the bytes placed before it. ReadMenuSettings reads
 * the same table back into settings. MenuFileFromTexts checks the setting texts first, builds the
 * record, and adds a note when the clock snapshot holds another date than the local time.
 */
#include "camera/core/MenuFile.h"

#include "camera/core/CameraMessages.h"
#include "camera/core/CameraSettings.h"

#include "camera/core/CameraFields.h"
#include "common/Checksum.h"

#include <algorithm>

namespace tov {
namespace {

std::size_t OffsetOf(ByteRole role) {
    return static_cast<std::size_t>(RowOf(kMenuRows, role).offset);
}

// Must come after every other byte is placed: any later change in bytes 0..49 leaves the stored
// checksum stale.
void Finish(MenuRecord& record) {
    PutChecksum(record, kMenuChecksumOffset, MenuChecksum(record));
}

}  // namespace

std::uint16_t MenuChecksum(const MenuRecord& record) {
    return Crc16Xmodem(std::span(record).first(kMenuChecksumLength));
}

MenuRecord BuildMenuRecord(const CameraMenuSettings& settings, Family family, ClockSnapshot& clock,
                           int languageByte, int tvMode) {
    MenuRecord record = BlankRecord();
    PlaceFields(CameraFieldTable(), family, settings, std::span(&record, 1));

    // RecordClock may change the snapshot, and the changed clock goes back to the caller, so
    // callers see the date actually stored.
    clock = RecordClock(clock);
    // The year is stored as an offset from kClockFirstYear: kClockFirstYear + 5 becomes 5. The six
    // values fill consecutive bytes from the Clock offset, and each is cut to its low byte.
    const std::array<int, 6> clockBytes = {clock.year - kClockFirstYear,
                                           clock.month,
                                           clock.day,
                                           clock.hour,
                                           clock.minute,
                                           clock.second};
    std::transform(clockBytes.begin(), clockBytes.end(),
                   record.begin() + static_cast<std::ptrdiff_t>(OffsetOf(ByteRole::Clock)),
                   LowByte);
    record[OffsetOf(ByteRole::Language)] = LowByte(languageByte);
    // Only the TV mode's low byte fits the record.
    record[OffsetOf(ByteRole::TvMode)] = LowByte(tvMode);
    Finish(record);
    return record;
}

MenuRecord BuildMenuRecord9030(const CameraMenuSettings9030& settings, ClockSnapshot& clock,
                               int languageByte, int tvMode) {
    return BuildMenuRecord(settings, Family::Second, clock, languageByte, tvMode);
}

MenuRecord BuildMenuRecord2740(const CameraMenuSettings2740& settings, ClockSnapshot& clock,
                               int languageByte, int tvMode) {
    return BuildMenuRecord(settings, Family::First, clock, languageByte, tvMode);
}

MenuRecord FactoryMenuRecord() {
    MenuRecord record = BlankRecord();
    // The first four bytes are 0xFF, the rest stay as BlankRecord leaves them, and the checksum is
    // added over that.
    std::fill_n(record.begin(), 4, std::uint8_t{0xFF});
    Finish(record);
    return record;
}

CameraMenuSettings ReadMenuSettings(const MenuRecord& record, Family family) {
    CameraMenuSettings settings;
    // Fields the record does not hold keep the values ApplyOpening gives, with the callback
    // answering 1 for every argument.
    ApplyOpening(CameraFieldTable(), family, settings, [](int) { return 1; });
    ReadFields(CameraFieldTable(), family, std::span(&record, 1), settings);
    return settings;
}

BuiltFile MenuFileFromTexts(const SettingTexts& texts, const AppState& state,
                            const LocalDateTime& now) {
    const CameraSettingsResult settings =
        ApplyCameraSettings(state.modelIndex, texts, state.languageIndex);
    // A refused form gives no bytes, only the refusal.
    if (settings.error) {
        return {.bytes = {}, .refusal = settings.error, .notes = {}, .confirmation = {}};
    }
    BuiltFile built;
    ClockSnapshot clock = ReadClockSnapshot(now);
    // Only the year and the day are compared, so a note appears when RecordClock moved either of
    // them.
    if (clock.year != now.year || clock.day != now.day) {
        // The file holds another date than the clock read: say which.
        const std::string held = ClockText(clock);
        const std::string range =
            std::to_string(kClockFirstYear) + ".." + std::to_string(kClockLastYear);
        std::string note = "clock: ";
        note += state.message(
            {"相机时钟的年份只能在 " + range + " 之间；设为 " + held,
             "the camera's clock takes the years " + range + " only; it is set to " + held});
        built.notes.push_back(std::move(note));
    }
    // The record uses the clock as changed by ReadClockSnapshot and BuildMenuRecord, not `now`.
    const MenuRecord record = BuildMenuRecord(settings.settings, FamilyOf(state.modelIndex), clock,
                                              state.languageByte(), state.TvMode);
    built.bytes.assign(record.begin(), record.end());
    built.confirmation = MenuConfirmation(ModelFor(state.modelIndex), false, state.languageIndex);
    return built;
}

}  // namespace tov
