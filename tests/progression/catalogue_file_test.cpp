#include "progression/catalogue_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// A written value must read back as the same float, in as few digits as that takes.
TEST(CatalogueFile, FloatTextIsShortestThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    for (const Case& c : {Case{1.0f, "1"}, Case{0.1f, "0.1"}, Case{25.0f, "25"}, Case{-2.5f, "-2.5"},
                          Case{1.0f / 3.0f, "0.33333334"}, Case{0.0f, "0"}}) {
        const std::string text = CatalogueFile::FloatText(c.value);
        EXPECT_EQ(text, c.text) << c.value;
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
    }
}

TEST(CatalogueFile, EscapedLeavesNoBareMarkup) {
    EXPECT_EQ(CatalogueFile::Escaped("Kill 5 <big> & \"fast\" ones"),
              "Kill 5 &lt;big&gt; &amp; \"fast\" ones");
    EXPECT_EQ(CatalogueFile::Escaped(""), "");
}
