/*
 * Pins down the text format of the preferences: one entry per line, made of a type letter, a key
 * and a value with single spaces between them. Parse turns text into a map and lists damaged lines
 * as problems instead of giving up on the rest, and Serialize writes a map back in a fixed order.
 * The tests go from single lines to whole files and then to floats, which must come back with the
 * same bits.
 */
#include "engine/prefs/prefs_format.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace kv {
namespace {

// --- single lines --------------------------------------------------------------------------

struct LineCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    std::string line;
    std::optional<PrefValue> expected;  // nullopt: the line is skipped as damaged
};

class PrefsFormatLine : public ::testing::TestWithParam<LineCase> {};

// Each case is a whole file of one line with the key K. It gives either one entry and no problem,
// or one problem and no entry.
TEST_P(PrefsFormatLine, ParsesOrSkips) {
    const LineCase& c = GetParam();
    const PrefsFormat::Parsed p = PrefsFormat::Parse(c.line);
    if (!c.expected) {
        EXPECT_TRUE(p.entries.empty());
        ASSERT_EQ(p.problems.size(), 1u);
        // Lines are counted from 1.
        EXPECT_EQ(p.problems[0].line, 1);
        return;
    }
    // The reason is read only when the check fails, so an empty problem list is not indexed.
    EXPECT_TRUE(p.problems.empty()) << p.problems[0].reason;
    ASSERT_EQ(p.entries.size(), 1u);
    EXPECT_EQ(p.entries.begin()->first, "K");
    const PrefValue& v = p.entries.begin()->second;
    // This has to stop the test on a mismatch, because std::get below throws when the value holds
    // another type.
    ASSERT_EQ(v.index(), c.expected->index());
    // Index 1 is the float. It is compared by its bits because -0.0f == 0.0f would hide a lost
    // sign.
    if (v.index() == 1)
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(v)),
                  std::bit_cast<uint32_t>(std::get<float>(*c.expected)));
    else
        EXPECT_EQ(v, *c.expected);
}

// Numbers out of range are skipped, not clamped: 2147483647 is read and 2147483648 is damaged. One
// space ends the key, so "i K  5" has the value " 5", which is no int, while a text keeps such
// spaces. "s K" without its last space still reads as an empty text, but an int or a float needs a
// value.
INSTANTIATE_TEST_SUITE_P(
    Prefs, PrefsFormatLine,
    ::testing::Values(
        LineCase{"Int", "i K 123", PrefValue(int32_t{123})},
        LineCase{"IntMin", "i K -2147483648", PrefValue(std::numeric_limits<int32_t>::min())},
        LineCase{"IntMax", "i K 2147483647", PrefValue(std::numeric_limits<int32_t>::max())},
        LineCase{"IntOverflow", "i K 2147483648", std::nullopt},
        LineCase{"IntUnderflow", "i K -2147483649", std::nullopt},
        LineCase{"IntTrailingJunk", "i K 12x", std::nullopt}, LineCase{"IntPlusSign", "i K +5", std::nullopt},
        LineCase{"IntFraction", "i K 1.5", std::nullopt}, LineCase{"IntMissingValue", "i K", std::nullopt},
        LineCase{"IntTwoSpaces", "i K  5", std::nullopt},
        LineCase{"IntTrailingSpace", "i K 5 ", std::nullopt}, LineCase{"EmptyKey", "i  5", std::nullopt},
        LineCase{"NoSpaceAfterType", "iK 5", std::nullopt}, LineCase{"UnknownType", "x K 5", std::nullopt},
        LineCase{"LongType", "int K 5", std::nullopt}, LineCase{"Float", "f K 0.100000001", PrefValue(0.1f)},
        LineCase{"FloatExponent", "f K 1.40129846e-45", PrefValue(std::numeric_limits<float>::denorm_min())},
        LineCase{"FloatNegativeZero", "f K -0", PrefValue(-0.0f)},
        LineCase{"FloatNaN", "f K nan", std::nullopt}, LineCase{"FloatInf", "f K inf", std::nullopt},
        LineCase{"FloatMinusInf", "f K -inf", std::nullopt},
        LineCase{"FloatTooLarge", "f K 1e39", std::nullopt}, LineCase{"FloatWord", "f K abc", std::nullopt},
        LineCase{"FloatEmpty", "f K ", std::nullopt},
        LineCase{"Text", "s K any text", PrefValue(std::string("any text"))},
        LineCase{"TextKeepsInnerSpaces", "s K  two  ", PrefValue(std::string(" two  "))},
        LineCase{"TextEmpty", "s K ", PrefValue(std::string())},
        LineCase{"TextEmptyStripped", "s K", PrefValue(std::string())},
        LineCase{"TextEscapes", "s K a\\nb\\\\c\\r", PrefValue(std::string("a\nb\\c\r"))},
        LineCase{"TextUnknownEscape", "s K a\\qb", std::nullopt},
        LineCase{"TextLoneBackslash", "s K end\\", std::nullopt},
        LineCase{"TextUtf8", "s K d\xC3\xA9j\xC3\xA0 \xE2\x9C\x93",
                 PrefValue(std::string("d\xC3\xA9j\xC3\xA0 \xE2\x9C\x93"))},
        LineCase{"CrLf", "i K 7\r\n", PrefValue(int32_t{7})},
        LineCase{"TextCrLf", "s K x\r\n", PrefValue(std::string("x"))}),
    [](const auto& info) { return std::string(info.param.name); });

// --- whole files ---------------------------------------------------------------------------

TEST(PrefsFormat, IgnoresBlankAndCommentLinesAndLaterDuplicateWins) {
    const auto p =
        PrefsFormat::Parse("\xEF\xBB\xBF# saved\r\n\r\n   \n\ti K 1\ni K 2\r\nf F 1\r\n# i K 3\ns K last");
    // "\ti K 1" is damaged (leading tab), the rest reads; the final line has no line end.
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_EQ(p.problems[0].line, 4);
    ASSERT_EQ(p.entries.size(), 2u);
    // The later line wins even though it changes the type from int to text.
    EXPECT_EQ(p.entries.at("K"), PrefValue(std::string("last")));
    EXPECT_EQ(p.entries.at("F"), PrefValue(1.0f));
    // Counts lines, not keys: K is read twice and F once, while the map holds two entries.
    EXPECT_EQ(p.entryLines, 3);
    // The byte order mark does not keep the first line from being a comment, and the entry behind
    // the second # is not read.
    EXPECT_EQ(p.commentLines, 2);
}

TEST(PrefsFormat, ProblemsNameTheirLine) {
    const auto p = PrefsFormat::Parse("i A 1\n\ni B x\n# c\nf C nan\ns D ok\n");
    ASSERT_EQ(p.problems.size(), 2u);
    EXPECT_EQ(p.problems[0].line, 3);
    EXPECT_EQ(p.problems[1].line, 5);
    EXPECT_EQ(p.entries.size(), 2u);
}

// The order follows the key's bytes and not the type letter, so capitals come before small
// letters: C, Unit_02, Unit_10, a, b. A fixed order makes equal maps give equal files.
TEST(PrefsFormat, SerializesSortedByKeyBytes) {
    PrefMap m;
    m.emplace("b", int32_t{-1});
    m.emplace("a", std::string("x y"));
    m.emplace("C", 0.5f);
    m.emplace("Unit_10_Upgrade_Level", int32_t{2});
    m.emplace("Unit_02_Upgrade_Level", int32_t{3});
    EXPECT_EQ(PrefsFormat::Serialize(m),
              "# Korvane preferences\n"
              "f C 0.5\n"
              "i Unit_02_Upgrade_Level 3\n"
              "i Unit_10_Upgrade_Level 2\n"
              "s a x y\n"
              "i b -1\n");
}

TEST(PrefsFormat, EmptyStoreIsHeaderOnly) {
    const std::string text = PrefsFormat::Serialize({});
    const auto p = PrefsFormat::Parse(text);
    EXPECT_TRUE(p.entries.empty());
    EXPECT_TRUE(p.problems.empty());
    // The header is an ordinary comment line to the parser.
    EXPECT_EQ(p.commentLines, 1);
}

// The texts hold what could be mistaken for the format's own marks. A real line break must stay
// distinct from a backslash followed by n, and a final carriage return must not be taken for part
// of the line end.
TEST(PrefsFormat, TextRoundTripsThroughAFile) {
    const std::string texts[] = {
        "",
        "plain",
        "back\\slash",
        "new\nline",
        "literal \\n not a newline",
        "ends with \\",
        "\\\\\n\n",
        "crlf\r\n",
        "trailing cr\r",
        " lead and trail ",
        "#not a comment",
        "2020-01-31 23:59:59",
        "d\xC3\xA9j\xC3\xA0 vu \xE2\x9C\x93",
    };
    PrefMap m;
    for (size_t i = 0; i < std::size(texts); ++i) m.emplace("T" + std::to_string(i), texts[i]);
    const std::string file = PrefsFormat::Serialize(m);
    // One line per entry plus the header: no raw line break leaked out of a value.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(m.size() + 1));
    const auto p = PrefsFormat::Parse(file);
    EXPECT_TRUE(p.problems.empty());
    EXPECT_EQ(p.entries, m);
}

// --- floats --------------------------------------------------------------------------------

uint32_t Bits(float f) {
    // Tells 0.0f from -0.0f, which compare equal as floats.
    return std::bit_cast<uint32_t>(f);
}

// Nine significant digits are enough to tell any two floats apart. Zeros at the end are dropped,
// so 1.0f is written as "1".
TEST(PrefsFormat, FloatTextIsNineSignificantDigits) {
    EXPECT_EQ(PrefsFormat::FormatFloat(0.1f), "0.100000001");
    EXPECT_EQ(PrefsFormat::FormatFloat(1.0f), "1");
    EXPECT_EQ(PrefsFormat::FormatFloat(-0.0f), "-0");
}

TEST(PrefsFormat, FloatsRoundTripBitExact) {
    using L = std::numeric_limits<float>;
    // The edges of the range: both zeros, the smallest and largest subnormals, the smallest normal
    // value and the limits. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is
    // already rounded before it is written.
    const float special[] = {0.1f,
                             1.0f / 3.0f,
                             0.0f,
                             -0.0f,
                             L::denorm_min(),
                             -L::denorm_min(),
                             L::min(),
                             L::min() - L::denorm_min(),
                             1e-40f,
                             L::max(),
                             L::lowest(),
                             16777217.0f,
                             123456.789f,
                             3.14159265f,
                             1.0f + L::epsilon()};
    for (float f : special) {
        auto back = PrefsFormat::ParseFloat(PrefsFormat::FormatFloat(f));
        // Checked before the value is used, since ParseFloat returns nothing for text it refuses.
        ASSERT_TRUE(back) << PrefsFormat::FormatFloat(f);
        EXPECT_EQ(Bits(*back), Bits(f)) << PrefsFormat::FormatFloat(f);
    }
    // A sweep of bit patterns over every exponent, subnormals included.
    std::mt19937 gen(12345);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(gen()));
        // NaN and infinity are refused by the parser, so they have no round trip to check.
        if (!std::isfinite(f)) continue;
        auto back = PrefsFormat::ParseFloat(PrefsFormat::FormatFloat(f));
        ASSERT_TRUE(back) << PrefsFormat::FormatFloat(f);
        ASSERT_EQ(Bits(*back), Bits(f)) << PrefsFormat::FormatFloat(f);
        ++checked;
    }
    // About 1 bit pattern in 256 is NaN or infinity, so some 199000 of the 200000 should be
    // checked. The bound makes sure the loop did not skip its way to success.
    EXPECT_GT(checked, 190000);
}

// A space ends the key in its line, and a line break would end the entry. A leading # does no harm
// because the type letter comes first, and bytes above ASCII are accepted.
TEST(PrefsFormat, KeysWithoutWhiteSpaceOnly) {
    EXPECT_TRUE(PrefsFormat::IsValidKey("StarAtLevelHard_12"));
    EXPECT_TRUE(PrefsFormat::IsValidKey("#hash"));
    EXPECT_TRUE(PrefsFormat::IsValidKey("cl\xC3\xA9"));
    for (const char* bad : {"", "two words", "tab\tkey", "new\nline", "cr\r", "nul\x01"})
        EXPECT_FALSE(PrefsFormat::IsValidKey(bad)) << bad;
}

}  // namespace
}  // namespace kv
