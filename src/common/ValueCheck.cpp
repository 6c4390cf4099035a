/*
 * Judges a text or number against a row's limits and words the refusals in Chinese and English,
 * letting PickMessage choose by language index.
 */
#include "common/ValueCheck.h"

#include "common/Text.h"

#include <algorithm>

namespace tov {

ValueVerdict CheckTextBytes(std::string_view bytes, int maxBytes, bool asciiOnly) {
    if (asciiOnly) {
        // ASCII is checked before length, so a text that is both too long and outside ASCII is
        // reported as NotAscii, with `at` as the byte offset of the first such byte.
        const auto outside = std::ranges::find_if(
            bytes, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
        if (outside != bytes.end()) {
            return {ValueFault::NotAscii, static_cast<std::size_t>(outside - bytes.begin()), 0};
        }
    }
    // For a maxBytes of 0, only the empty text passes.
    if (static_cast<long long>(bytes.size()) > maxBytes) {
        return {ValueFault::TooLong, 0, maxBytes};
    }
    return {};
}

ValueVerdict CheckNumberValue(int value, int min, int max) {
    // Both bounds are inclusive: value == min and value == max are accepted.
    return value < min || value > max ? ValueVerdict{ValueFault::OutOfRange, 0, 0} : ValueVerdict{};
}

std::string AsciiOnlyMessage(int languageIndex) {
    return std::string(PickMessage(
        {"只能使用 ASCII 字符：此文本发送给运营商网络或邮件服务器",
         "only ASCII characters: this text goes to the operator's network or the mail server"},
        languageIndex));
}

std::string OutsideAsciiMessage(std::string_view text, int languageIndex) {
    const auto outside =
        std::ranges::find_if(text, [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    // Counted in characters from 1: the bytes that start a UTF-8 character before it, plus it.
    const auto before = std::count_if(text.begin(), outside, [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    const std::string at = std::to_string(before + 1);
    // Both texts share the quoted value. Each appends the ASCII reason in its own language,
    // whatever languageIndex is, and PickMessage then keeps one.
    std::string chinese = Quoted(text);
    std::string english = chinese;
    chinese.append(" 的第 ")
        .append(at)
        .append(" 个字符不是 ASCII；")
        .append(AsciiOnlyMessage(kChinese));
    english.append(" has a character outside ASCII at character ")
        .append(at)
        .append("; ")
        .append(AsciiOnlyMessage(kEnglish));
    return std::string(PickMessage({chinese, english}, languageIndex));
}

std::string ByteLimitMessage(int maxBytes, int languageIndex) {
    const std::string most = std::to_string(maxBytes);
    return std::string(
        PickMessage({"最多 " + most + " 个字节", "at most " + most + " bytes fit in this field"},
                    languageIndex));
}

std::string CharacterLimitMessage(int maxChars, int languageIndex) {
    const std::string most = std::to_string(maxChars);
    return std::string(PickMessage(
        {"最多 " + most + " 个字符", "at most " + most + " characters fit in this field"},
        languageIndex));
}

}  // namespace tov
