/*
 * Checks the XML layer at two levels: text turned into typed values, and documents whose elements
 * and attributes remember their source lines. The value tests pair accepted spellings with
 * rejected ones, where a rejected text gives a result that tests false. The document tests parse
 * small strings in memory, then compare line numbers counted by hand from the newlines in those
 * strings. Changing a newline in a literal therefore changes the expected numbers too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/xml/xml_document.hpp"
#include "engine/xml/xml_values.hpp"

using kv::Color;
using kv::SourceError;
using kv::Vec2;
using kv::Vec3;
using kv::XmlDocument;
using kv::XmlValues;

namespace {

TEST(XmlValuesTest, NumbersAndBools) {
    EXPECT_EQ(XmlValues::Int("42"), 42);
    EXPECT_EQ(XmlValues::Int(" -7 "), -7);
    EXPECT_EQ(XmlValues::Int("+3"), 3);
    EXPECT_EQ(XmlValues::Float("1.5"), 1.5f);
    EXPECT_EQ(XmlValues::Float("-2e3"), -2000.0f);
    EXPECT_EQ(XmlValues::Float("0.1"), 0.1f) << "bit-exact, locale-free";
    EXPECT_EQ(XmlValues::Double("0.1"), 0.1);
    // The largest 32-bit unsigned value, which a parser going through a signed int would refuse.
    EXPECT_EQ(XmlValues::UInt("4294967295"), 4294967295u);
    EXPECT_EQ(XmlValues::Int64("-9000000000"), -9000000000LL);
    EXPECT_EQ(XmlValues::Bool("true"), true);
    // Comparing with false asks for a parsed false; EXPECT_FALSE would also pass on a failed
    // parse.
    EXPECT_EQ(XmlValues::Bool("0"), false);
    // The whole text must be one decimal integer: a numeric prefix as in "12a" is not enough, and
    // 2147483648 is one past the largest 32-bit int.
    const char* badInts[] = {"", " ", "1.5", "12a", "0x10", "--1", "2147483648", "1 2"};
    for (const char* s : badInts) EXPECT_FALSE(XmlValues::Int(s)) << '"' << s << '"';
    // 1e999 is well formed but too large for a float, so it fails instead of becoming infinity.
    const char* badFloats[] = {"", "nan", "inf", "1e999", "1,5", "1.5f", "."};
    for (const char* s : badFloats) EXPECT_FALSE(XmlValues::Float(s)) << '"' << s << '"';
    const char* badBools[] = {"", "yes", "True", "2"};
    for (const char* s : badBools) EXPECT_FALSE(XmlValues::Bool(s)) << '"' << s << '"';
    EXPECT_FALSE(XmlValues::UInt("-1"));
}

TEST(XmlValuesTest, Vectors) {
    EXPECT_EQ(XmlValues::Vector2("1,2"), Vec2(1, 2));
    EXPECT_EQ(XmlValues::Vector2(" 1 , -2.5 "), Vec2(1, -2.5f));
    EXPECT_EQ(XmlValues::Vector3("1,2"), Vec3(1, 2, 0));
    // The second argument fills in z when the text has two parts, and z is 0 without it. A third
    // part in the text wins over it, as the next check shows.
    EXPECT_EQ(XmlValues::Vector3("1,2", 1), Vec3(1, 2, 1));
    EXPECT_EQ(XmlValues::Vector3("1,2,3", 1), Vec3(1, 2, 3));
    const char* bad[] = {"", "1", "1,", ",1", "1,2,3,4", "a,b", "1;2"};
    for (const char* s : bad) EXPECT_FALSE(XmlValues::Vector3(s)) << '"' << s << '"';
    EXPECT_FALSE(XmlValues::Vector2("1,2,3"));
}

TEST(XmlValuesTest, Colours) {
    struct Case {
        const char* text;
        Color want;
    };
    // Hex digits are bytes divided by 255, so alpha 80 is 128 / 255, about 0.502. Alpha is 1 when
    // the text leaves it out.
    const Case good[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"0.5,0.25,0", {0.5f, 0.25f, 0, 1}},
        {"1,1,1,0", {1, 1, 1, 0}},
    };
    for (const Case& c : good) EXPECT_EQ(XmlValues::Colour(c.text), c.want) << c.text;
    const char* bad[] = {"#FFF", "#GG0000", "#FF00001", "1,1", "1,1,1,1,1", "red", ""};
    for (const char* s : bad) EXPECT_FALSE(XmlValues::Colour(s)) << '"' << s << '"';
}

TEST(XmlDocumentTest, ElementsAndAttributesKnowTheirLines) {
    SourceError e;
    auto doc = XmlDocument::Parse("<?xml version=\"1.0\"?>\n<Root a=\"1\">\n  <Child\n    b=\"x\"\n    c=\"\"/>\n"
                                  "  <!-- note -->\n  <Child>text</Child>\n</Root>\n",
                                  "mem.xml", &e);
    ASSERT_TRUE(doc) << e.Message();
    auto root = doc->Root();
    EXPECT_EQ(root.line(), 2);
    EXPECT_EQ(root.Where(), "mem.xml:2");
    auto kids = root.Children("Child");
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0].line(), 3);
    EXPECT_EQ(kids[0].AttributeLine("b"), 4);
    EXPECT_EQ(kids[0].AttributeLine("c"), 5);
    // An attribute that is present but empty differs from an absent one: c gives an empty text, d
    // gives no value.
    EXPECT_EQ(kids[0].Attribute("c"), "");
    EXPECT_FALSE(kids[0].Attribute("d"));
    EXPECT_EQ(kids[1].line(), 7);
    EXPECT_EQ(kids[1].Text(), "text");
    EXPECT_EQ(kids[0].NextSibling().line(), 7);
    EXPECT_EQ(kids[1].Parent().name(), "Root");
}

TEST(XmlDocumentTest, MalformedTextGivesFileAndLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        // Truncated: the last line that has text.
        {"<Template>\n  <Object name=\"a\">\n    <Object name=\"b\"/>\n", 3},
        // An unclosed quote: where the attribute starts.
        {"<Template>\n  <Object name=\"a>\n</Template>\n", 2},
        {"<A>\n<B>\n</C>\n</A>\n", 3},
        {"\n<!-- nothing -->\n", 0},
    };
    for (const Case& c : cases) {
        // A fresh error for each case keeps one case's file, line or reason from satisfying the
        // next.
        SourceError e;
        EXPECT_FALSE(XmlDocument::Parse(c.text, "bad.xml", &e)) << c.text;
        EXPECT_EQ(e.file, "bad.xml");
        EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.Message();
        EXPECT_FALSE(e.reason.empty());
    }
}

TEST(XmlDocumentTest, TypedReadsReportTheAttributeLine) {
    SourceError e;
    auto doc = XmlDocument::Parse("<Unit\n id=\"07\"\n damage=\"ten\"\n pos=\"1,2\"/>", "u.xml", &e);
    ASSERT_TRUE(doc);
    auto u = doc->Root();
    int id = 0, damage = 5, missing = 9;
    Vec2 pos;
    EXPECT_TRUE(u.Read("id", id, &e));
    EXPECT_EQ(id, 7);
    EXPECT_TRUE(u.Read("pos", pos, &e));
    EXPECT_EQ(pos, Vec2(1, 2));
    EXPECT_TRUE(u.Read("absent", missing, &e));
    EXPECT_EQ(missing, 9);
    EXPECT_FALSE(u.Read("absent", missing, &e, true));
    EXPECT_EQ(e.line, 1);
    EXPECT_FALSE(u.Read("damage", damage, &e));
    EXPECT_EQ(damage, 5);
    EXPECT_EQ(e.Message().substr(0, 8), "u.xml:3:");
    EXPECT_NE(e.reason.find("ten"), std::string::npos);
}

TEST(XmlDocumentTest, ChildTextReads) {
    SourceError e;
    auto doc = XmlDocument::Parse("<Unit>\n<Id>07</Id>\n<Range>\n2.5x</Range></Unit>", "c.xml", &e);
    ASSERT_TRUE(doc);
    std::string id;
    float range = 0;
    // Read as a string the id keeps its leading zero, while the int read in the test above turns
    // "07" into 7.
    EXPECT_TRUE(doc->Root().ReadChild("Id", id, &e, true));
    EXPECT_EQ(id, "07");
    EXPECT_FALSE(doc->Root().ReadChild("Range", range, &e));
    EXPECT_EQ(e.line, 3);
}

}  // namespace
