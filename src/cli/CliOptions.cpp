/*
 * Turns the text of the shared command-line options into checked values and builds the AppState
 * that a command works with. The Parse functions only accept or refuse text. The Checked wrappers
 * also print a refusal on err in the language of the given state, and the CheckedOptional forms
 * also tell a missing option apart from a refused one. ResolveAppState starts from the stored
 * preferences, read through a read-only backend. It applies --language first, then --model and
 * --tv-mode, and refuses a stored language or model that is outside the list.
 * ResolveFileCommandState adds a profile's model and the --out requirement on top of it.
 */
#include "cli/CliOptions.h"

#include "app/core/PreferenceStore.h"
#include "camera/core/ClockSnapshot.h"
#include "cli/ReadOnlyPreferenceBackend.h"
#include "common/LanguageRules.h"
#include "common/Models.h"
#include "common/Text.h"

#include <ctime>

namespace tov::cli {
namespace {

/// A whole text of decimal digits as a number within min..max.
std::optional<int> NumberIn(std::string_view text, int min, int max) {
    // Only text that AllDigits accepts reaches ParseInt. If either step fails, or the value lies
    // outside min..max, there is no value, so "256" is refused when the range is 0..255.
    const auto value = AllDigits(text) ? ParseInt(text) : std::nullopt;
    if (!value || *value < min || *value > max) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The help text starts with the index range and then adds ", name (short name)" for each model, in
// Models() order.
std::string ModelChoices() {
    std::string text = "1.." + std::to_string(kModelCount);
    for (const ModelInfo& model : Models()) {
        text += ", " + std::string(model.name) + " (" + std::string(ShortModelName(model)) + ")";
    }
    return text;
}

std::string LanguageChoices() {
    std::string text = "1.." + std::to_string(kLanguageCount);
    // Passing false gives the same list that ParseLanguage tries first, so the help shows the
    // names that it accepts on any system.
    for (const std::string_view entry : LanguageListEntries(false)) {
        text += ", " + std::string(entry);
    }
    return text;
}

std::optional<int> ParseLanguage(std::string_view text) {
    // A number in 1..kLanguageCount is taken as the index directly; only other text is compared
    // against the list entries.
    if (const auto number = NumberIn(text, 1, kLanguageCount)) {
        return number;
    }
    // The Chinese entry reads "中文" on a Chinese system and "Chinese" elsewhere: both count.
    for (const bool chineseSystem : {false, true}) {
        const auto entries = LanguageListEntries(chineseSystem);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (SameIgnoringCase(text, entries[i])) {
                // An entry's list position plus one is the language number, so the first entry
                // matches as 1, the same numbering that NumberIn accepts above.
                return static_cast<int>(i) + 1;
            }
        }
    }
    return std::nullopt;
}

std::optional<int> ParseTvMode(std::string_view text) {
    // Every whole byte value is accepted; nothing here compares it with a list of known modes.
    return NumberIn(text, 0, 255);
}

std::optional<LocalDateTime> ParseClock(std::string_view text) {
    // "YYYY-MM-DD HH:MM:SS": the separators at fixed places, digits everywhere else.
    constexpr std::string_view kShape = "0000-00-00 00:00:00";
    // The length check comes first so that the loop below can index text at each of kShape's
    // positions without running past its end.
    if (text.size() != kShape.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in kShape stands for any digit, and every other character must appear exactly as
        // written, so a 'T' instead of the space, or a letter among the digits, is refused.
        if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    const auto field = [text](std::size_t at, std::size_t length) {
        // The dereference always has a value: every field position was just checked to be a digit,
        // and four digits never exceed 9999.
        return *NumberIn(text.substr(at, length), 0, 9999);
    };
    const LocalDateTime clock{field(0, 4),  field(5, 2),  field(8, 2),
                              field(11, 2), field(14, 2), field(17, 2)};
    // The year must lie within the option's years, IsRealDate judges the month and day together,
    // and the time may be at most 23:59:59.
    if (clock.year < kClockOptionFirstYear || clock.year > kClockOptionLastYear ||
        !IsRealDate(clock.year, clock.month, clock.day) || clock.hour > 23 || clock.minute > 59 ||
        clock.second > 59) {
        return std::nullopt;
    }
    return clock;
}

std::optional<int> CheckedModel(std::string_view text, const AppState& state, std::ostream& err) {
    // ModelNamed decides which names count. The message pair is written with Chinese first and
    // English second, and state.message picks one; the empty optional is passed on as it is.
    const auto model = ModelNamed(text);
    if (!model) {
        err << "--model: "
            << state.message({Quoted(text) + " 不是可用的机器型号；可用：" + ModelChoices(),
                              Quoted(text) + " is not a model; allowed: " + ModelChoices()})
            << "\n";
    }
    return model;
}

std::optional<int> CheckedLanguage(std::string_view text, const AppState& state,
                                   std::ostream& err) {
    const auto language = ParseLanguage(text);
    if (!language) {
        err << "--language: "
            << state.message({Quoted(text) + " 不是可用的语言；可用：" + LanguageChoices(),
                              Quoted(text) + " is not a language; allowed: " + LanguageChoices()})
            << "\n";
    }
    return language;
}

std::optional<int> CheckedTvMode(std::string_view text, const AppState& state, std::ostream& err) {
    const auto tvMode = ParseTvMode(text);
    if (!tvMode) {
        err << "--tv-mode: "
            << state.message({Quoted(text) + " 不是 0 到 255 之间的整数",
                              Quoted(text) + " is not a number from 0 to 255"})
            << "\n";
    }
    return tvMode;
}

CheckedOption<int> CheckedOptionalModel(const std::optional<std::string>& text,
                                        const AppState& state, std::ostream& err) {
    // A missing text means the option was left out, so ok stays true and there is no value. Given
    // text sets ok to whether it parsed, so a caller can tell a refusal (ok false) from absence
    // (ok true, no value).
    if (!text) {
        return {};
    }
    const auto model = CheckedModel(*text, state, err);
    return {model.has_value(), model};
}

CheckedOption<LocalDateTime> CheckedOptionalClock(const std::optional<std::string>& text,
                                                  const AppState& state, std::ostream& err) {
    if (!text) {
        return {};
    }
    // ParseClock is called directly instead of through a Checked wrapper, so the refusal below can
    // name both the format and the year range.
    const auto clock = ParseClock(*text);
    if (!clock) {
        const std::string given = Quoted(*text);
        const std::string years =
            std::to_string(kClockOptionFirstYear) + ".." + std::to_string(kClockOptionLastYear);
        err << "--clock: "
            << state.message(
                   {given + " 不是 \"YYYY-MM-DD HH:MM:SS\" 形式、年份在 " + years +
                        " 之间的有效时间",
                    given + " is not a valid \"YYYY-MM-DD HH:MM:SS\" time in the years " + years})
            << "\n";
    }
    return {clock.has_value(), clock};
}

AppState StoredAppState(CliEnvironment& env) {
    // Wrapping env.preferences in the read-only backend lets PreferenceStore read the stored
    // values without creating or changing anything.
    ReadOnlyPreferenceBackend readOnly(env.preferences);
    PreferenceStore store(readOnly, env.systemLangId);
    AppState state;
    // The stored language goes through ApplyStartupLanguage together with the system language id.
    // The model and TV mode are assigned as they are read, with no range check here;
    // ResolveAppState checks them later.
    ApplyStartupLanguage(state, env.systemLangId, store.ReadLanguagePreference().value);
    state.modelIndex = store.ReadModelPreference().value;
    state.TvMode = store.ReadTvModePreference().value;
    return state;
}

std::optional<AppState> ResolveAppState(const CommonOptions& options, CliEnvironment& env,
                                        std::ostream& err) {
    AppState state = StoredAppState(env);
    // The window shows no selection for such a value and writes what it holds; a script gets
    // a refusal instead of a file for no model.
    const auto refuseStored = [&](std::string_view name, int value, std::string_view option,
                                  const std::string& choices) {
        // The refusal names the stored value and the printable location of the preferences, so the
        // user can see where it came from, and it offers the option that replaces it.
        const std::string stored = Quoted(name) + " " + std::to_string(value);
        const std::string where = Printable(env.preferences.Location());
        err << name << ": "
            << state.message({"存储的偏好设置 " + stored + "（保存在 " + where +
                                  "）不在列表中，无法为它写入文件；请用 " + std::string(option) +
                                  " 指定：" + choices,
                              "the stored preference " + stored + " (kept in " + where +
                                  ") is not in the list, and no form writes a file for it; give " +
                                  std::string(option) + " instead: " + choices})
            << "\n";
    };

    // The language comes first, so that the messages about the other options speak it.
    if (options.language) {
        const auto language = CheckedLanguage(*options.language, state, err);
        if (!language) {
            return std::nullopt;
        }
        ApplyStartupLanguage(state, env.systemLangId, *language);
    } else if (state.languageIndex < 1 || state.languageIndex > kLanguageCount) {
        // This is reached only when --language is absent and the stored index lies outside
        // 1..kLanguageCount, for example 0.
        refuseStored("language", state.languageIndex, "--language", LanguageChoices());
        return std::nullopt;
    }
    if (options.model) {
        const auto model = CheckedModel(*options.model, state, err);
        if (!model) {
            return std::nullopt;
        }
        state.modelIndex = *model;
    } else if (ModelFor(state.modelIndex).index == 0) {
        refuseStored("model", state.modelIndex, "--model", ModelChoices());
        return std::nullopt;
    }
    // The TV mode has no check on its stored value: when --tv-mode is absent, whatever was stored
    // is kept.
    if (options.tvMode) {
        const auto tvMode = CheckedTvMode(*options.tvMode, state, err);
        if (!tvMode) {
            return std::nullopt;
        }
        state.TvMode = *tvMode;
    }
    return state;
}

std::optional<AppState> ResolveFileCommandState(const CommonOptions& options,
                                                const std::string& outDir, CliEnvironment& env,
                                                std::ostream& err,
                                                std::optional<int> profileModel) {
    // Working on a copy lets a model taken from the profile act like --model inside
    // ResolveAppState without touching the caller's options; an explicit --model still wins.
    CommonOptions given = options;
    if (!given.model && profileModel) {
        given.model = std::to_string(*profileModel);
    }
    auto state = ResolveAppState(given, env, err);
    // --out is checked only after the state resolves, so its refusal speaks the resolved language.
    // When resolving fails, that message stands alone and --out is not mentioned.
    if (state && outDir.empty()) {
        err << "--out: " << state->message({"需要一个文件夹", "a folder is needed"}) << "\n";
        return std::nullopt;
    }
    // given.model is empty only when neither --model nor a profile model was given, so this notice
    // appears exactly when the stored model is used.
    if (state && !given.model) {
        const std::string model = ModelDisplayName(state->modelIndex);
        const std::string where = Printable(env.preferences.Location());
        err << "model: "
            << state->message(
                   {"未指定 --model，使用存储的型号 " + model + "（保存在 " + where + "）",
                    "no --model given; using the stored model " + model + " (kept in " + where +
                        ")"})
            << "\n";
    }
    return state;
}

LocalDateTime ReadLocalClock() {
    // std::time reads the current calendar time. localtime_s on Windows and localtime_r elsewhere
    // fill local without a shared static buffer; the two take their arguments in opposite order.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_year counts years from 1900 and tm_mon counts months from 0, hence the +1900 and +1; the
    // day and time fields carry over unchanged.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace tov::cli
