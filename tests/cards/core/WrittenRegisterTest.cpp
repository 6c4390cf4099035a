#include "cards/core/WrittenRegister.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace tov::cards {
namespace {

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writing the same bytes again for the same model leaves the register as it was (no second
// write of it); another model or other bytes are noted, and the newest entry answers.
TEST(WrittenRegister, NotesEachChangeOnceAndAnswersWithTheNewest) {
    const test::TempDir root;
    const WrittenRegister written(root.path());
    const std::array<std::uint8_t, 3> first{1, 2, 3};
    const std::array<std::uint8_t, 3> second{1, 2, 4};
    const std::filesystem::path file = root.path() / "CARD" / "written.txt";
    const struct {
        std::span<const std::uint8_t> bytes;
        int model;
        std::size_t lines;  // in the register afterwards
    } steps[] = {
        {first, 4, 1},  {first, 4, 1},  // the same again: not noted twice
        {first, 5, 2},                  // the same bytes for the other family
        {second, 5, 3}, {second, 5, 3},
    };
    for (const auto& step : steps) {
        written.Note("CARD", "menu.dat", step.bytes, step.model);
        const std::string text = Text(file);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), step.lines)
            << text;
        EXPECT_EQ(written.ModelOf("CARD", "menu.dat", step.bytes), step.model);
    }
    EXPECT_EQ(written.ModelOf("CARD", "setup.dat", first), std::nullopt);
    EXPECT_EQ(written.ModelOf("OTHER", "menu.dat", first), std::nullopt);
}

}  // namespace
}  // namespace tov::cards
