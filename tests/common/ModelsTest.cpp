/*
 * Checks the model table by stored model number: the display name, family, form title, flags,
 * picture and video sizes and camera mode count each number yields, and which texts ModelNamed
 * turns into a number. The first test also pins the table at five entries. It shows that numbers
 * outside the table get the first family's values, with no image sizes, no confirmation and two
 * camera modes. The second test lists accepted and refused spellings, one per row.
 */
#include "common/Models.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tov {
namespace {

using List = std::vector<std::string_view>;

// Copies a span of size texts into a vector, so EXPECT_EQ can compare it with the expected list
// element by element and in order.
List ListOf(std::span<const std::string_view> entries) {
    return {entries.begin(), entries.end()};
}

// What the model list fixes for each model; 0 and 7 stand for stored values outside it.
TEST(Models, EveryModelAndWhatItImplies) {
    // One row per stored number, holding what ModelFor and the name functions must give for it.
    struct Case {
        int index;
        std::string name;
        Family family;
        std::string title;
        bool email;
        bool confirms;
        List images;
        List videos;
        int modes;
    };
    // Models 1 and 3 share the 2740 lists and models 2 and 4 share the 9030 lists, so a change to
    // one family's sizes shows in two rows.
    const List images2740 = {"5MP", "12MP", "1.3MP"};
    const List videos2740 = {"640x480", "320x240"};
    const List images9030 = {"12MP", "5MP", "2MP"};
    const List videos9030 = {"1440x1080", "1280x720", "640x480"};
    const Case cases[] = {
        {1, "Tov 2740M", Family::First, "Tov Brenn 2740", false, true, images2740, videos2740, 3},
        {2, "Tov 9030M", Family::Second, "Tov Brenn 9030", false, true, images9030, videos9030, 3},
        {3, "Tov 2740MG", Family::First, "Tov Brenn 2740", true, true, images2740, videos2740, 3},
        {4, "Tov 9030MG", Family::Second, "Tov Brenn 9030", true, true, images9030, videos9030, 3},
        {5,
         "Tov 2760MG",
         Family::First,
         "Tov Brenn 2760",
         true,
         true,
         {"12MP", "5MP", "1.3MP"},
         {"1280x720", "640x480", "320x240"},
         3},
        {0, "model 0", Family::First, "Tov Brenn 2740", true, false, {}, videos2740, 2},
        {7, "model 7", Family::First, "Tov Brenn 2740", true, false, {}, videos2740, 2},
    };
    // Five entries make 0 and 7 numbers outside the table; row 0 expects the name "model 0",
    // family First, no image sizes, the 2740 videos and two modes.
    ASSERT_EQ(Models().size(), 5U);
    for (const Case& c : cases) {
        // Tags any failure with the row's number, since the loop body has no other row marker.
        SCOPED_TRACE(c.index);
        const ModelInfo& model = ModelFor(c.index);
        EXPECT_EQ(ModelDisplayName(c.index), c.name);
        EXPECT_EQ(FamilyOf(c.index), c.family);
        // FormTitle takes the record rather than the number, so for 0 and 7 it checks whatever
        // record ModelFor returned.
        EXPECT_EQ(FormTitle(model), c.title);
        EXPECT_EQ(model.hasEmailForm, c.email);
        EXPECT_EQ(model.confirms, c.confirms);
        EXPECT_EQ(ListOf(model.imageSizes), c.images);
        EXPECT_EQ(ListOf(model.videoSizes), c.videos);
        EXPECT_EQ(model.cameraModeCount, c.modes);
    }
    // Model 4's display name is "Tov 9030MG" and its short name drops the "Tov " part, giving
    // "9030MG".
    EXPECT_EQ(ShortModelName(ModelFor(4)), "9030MG");
}

// What --model and a profile's "model" take: the documented numbers, list entries and short
// forms, and nothing that only looks like one.
TEST(Models, NamedByNumberEntryOrShortForm) {
    // Accepted texts are plain digits for 1 to 5, even with leading zeros ("0002" gives 2), full
    // names in any letter case, and short forms. Signs, spaces, decimals, overflow, partial or
    // padded names and non-ASCII digits all give nullopt.
    const struct {
        std::string text;
        std::optional<int> model;
    } cases[] = {
        {"1", 1},
        {"5", 5},
        {"04", 4},  // the command line has always taken it
        {"0002", 2},
        {"Tov 2740M", 1},
        {"tov 9030m", 2},
        {"TOV 2740MG", 3},
        {"9030MG", 4},
        {"2760mg", 5},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {"-1", std::nullopt},
        {"+4", std::nullopt},
        {" 4", std::nullopt},
        {"4 ", std::nullopt},
        {"4.0", std::nullopt},
        {"99999999999", std::nullopt},
        {"9030", std::nullopt},
        {"2760M", std::nullopt},
        {"Tov", std::nullopt},
        {"Tov  9030MG", std::nullopt},
        {"Tov 9030MG ", std::nullopt},
        {"9030MGX", std::nullopt},
        {"\xEF\xBC\x94", std::nullopt},  // a full-width 4
    };
    // Streams the text on failure so the failing row can be found.
    for (const auto& c : cases) {
        EXPECT_EQ(ModelNamed(c.text), c.model) << c.text;
    }
}

}  // namespace
}  // namespace tov
