/*
 * Keeps one fixed row per listed camera model and answers every lookup from it: ModelFor turns a
 * stored index into a row, falling back to a reduced row for any index outside the list, and
 * FamilyOf and ModelDisplayName read through that same lookup. ModelNamed goes the other way, from
 * a typed text to an index, accepting digits or either form of a listed name.
 */
#include "common/Models.h"

#include "common/Text.h"

#include <array>

namespace tov {
namespace {

constexpr std::array<std::string_view, 3> kImageSizes9030 = {"12MP", "5MP", "2MP"};
constexpr std::array<std::string_view, 3> kVideoSizes9030 = {"1440x1080", "1280x720", "640x480"};
constexpr std::array<std::string_view, 3> kImageSizes2740 = {"5MP", "12MP", "1.3MP"};
constexpr std::array<std::string_view, 2> kVideoSizes2740 = {"640x480", "320x240"};
constexpr std::array<std::string_view, 3> kImageSizes2760 = {"12MP", "5MP", "1.3MP"};
constexpr std::array<std::string_view, 3> kVideoSizes2760 = {"1280x720", "640x480", "320x240"};

constexpr std::string_view kNamePrefix = "Tov ";

// Each row's index must equal its position plus one, since ModelFor finds a row by subtracting one
// from the index.
constexpr std::array<ModelInfo, kModelCount> kModels = {{
    {1, "Tov 2740M", "2740", Family::First, false, true, kImageSizes2740, kVideoSizes2740, 3, true},
    {2, "Tov 9030M", "9030", Family::Second, false, true, kImageSizes9030, kVideoSizes9030, 3,
     false},
    {3, "Tov 2740MG", "2740", Family::First, true, true, kImageSizes2740, kVideoSizes2740, 3, true},
    {4, "Tov 9030MG", "9030", Family::Second, true, true, kImageSizes9030, kVideoSizes9030, 3,
     false},
    {5, "Tov 2760MG", "2760", Family::First, true, true, kImageSizes2760, kVideoSizes2760, 3,
     false},
}};

// A stored model index outside the list still opens the first family's forms, reduced.
constexpr ModelInfo kUnlisted{0, "",  "2740", Family::First, true, false, {}, kVideoSizes2740,
                              2, true};

}  // namespace

std::span<const ModelInfo> Models() {
    return kModels;
}

const ModelInfo& ModelFor(int modelIndex) {
    // Zero, negatives and anything above kModelCount all land here. For example, ModelFor(7) gives
    // the row whose index is 0.
    if (modelIndex < 1 || modelIndex > kModelCount) {
        return kUnlisted;
    }
    return kModels[static_cast<std::size_t>(modelIndex - 1)];
}

Family FamilyOf(int modelIndex) {
    return ModelFor(modelIndex).family;
}

std::string FormTitle(const ModelInfo& model) {
    return "Tov Brenn " + std::string(model.number);
}

std::string_view ShortModelName(const ModelInfo& model) {
    // Drops as many leading characters as the prefix has, without checking them: "Tov 9030M"
    // becomes "9030M". The min keeps a shorter name such as the unlisted row's "" from going out
    // of range.
    return model.name.substr(std::min(model.name.size(), kNamePrefix.size()));
}

std::string ModelDisplayName(int modelIndex) {
    const ModelInfo& model = ModelFor(modelIndex);
    // Index 0 marks the unlisted row, so ModelDisplayName(9) gives "model 9".
    if (model.index == 0) {
        return "model " + std::to_string(modelIndex);
    }
    return std::string(model.name);
}

std::optional<int> ModelNamed(std::string_view text) {
    // A text of digits is judged only as a number: "04" gives 4, while "6" gives nothing and is
    // never tried against the names.
    if (AllDigits(text)) {
        const std::optional<int> number = ParseInt(text);
        return number && *number >= 1 && *number <= kModelCount ? number : std::nullopt;
    }
    for (const ModelInfo& model : Models()) {
        if (SameIgnoringCase(text, model.name) || SameIgnoringCase(text, ShortModelName(model))) {
            return model.index;
        }
    }
    return std::nullopt;
}

}  // namespace tov
