// The input script language: every command form reads back as meant, and a bad line stops the
// whole script with its file and line before anything runs.
#include "app/input_script.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using korvane::InputScript;
using Op = InputScript::Op;

// A failed parse is recorded with its error but doesn't end the test: the caller gets an empty
// script, so each test asserts the command count before it indexes.
InputScript ParseOk(const std::string& text) {
    std::string error;
    auto script = InputScript::Parse(text, "road.txt", &error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript();
}

TEST(InputScript, EveryCommandFormReadsBack) {
    const InputScript s = ParseOk(
        "# the road to the map\n"
        "\n"
        "tap Button_Play\n"
        "tap 640 360   # the centre\n"
        "tap Panel/Button_Ok[2]\n"
        "tap \"Dialog Root\"\n"
        "drag UnitSelect[3] 100.5,200\n"
        "press 1300 -4\n"
        "wait 0.25\n"
        "wait-scene Menu\n"
        "wait-visible LevelSelected 2.5\n"
        "expect-scene Play\n"
        "expect-label GoldLabel  Gold: 120 #1  \n"
        "expect-label Title \"  spaced  \" # comment\n"
        "expect-label Empty \"\"\n"
        "key escape\n"
        "key-up F12\n"
        "autoplay\n"
        "screenshot \"out dir/shot.png\"\n");
    const auto& c = s.commands();
    // The text has 19 lines; the comment and the blank one give no command, which leaves 17. An
    // assert, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(c.size(), 17u);

    EXPECT_EQ(c[0].op, Op::Tap);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].a.name, "Button_Play");
    // Two bare numbers make a point, where a single word makes an object name; the drag below
    // writes its point with a comma instead.
    EXPECT_TRUE(c[1].a.isPoint);
    EXPECT_FLOAT_EQ(c[1].a.point.x, 640);
    EXPECT_FLOAT_EQ(c[1].a.point.y, 360);
    EXPECT_EQ(c[2].a.parent, "Panel");
    EXPECT_EQ(c[2].a.name, "Button_Ok");
    EXPECT_EQ(c[2].a.index, 2);
    EXPECT_EQ(c[3].a.name, "Dialog Root");

    EXPECT_EQ(c[4].op, Op::Drag);
    EXPECT_EQ(c[4].a.name, "UnitSelect");
    EXPECT_EQ(c[4].a.index, 3);
    EXPECT_TRUE(c[4].b.isPoint);
    EXPECT_FLOAT_EQ(c[4].b.point.x, 100.5f);
    // A recorded pointer may be off the screen.
    EXPECT_EQ(c[5].op, Op::Press);
    // The same x of 1300 is refused for a tap in the bad-line cases below, so only the recorded
    // form takes points beyond the 1280x720 screen.
    EXPECT_FLOAT_EQ(c[5].a.point.y, -4);

    // Seconds become frames at 60 a second: 0.25 gives 15, and the 2.5 of wait-visible gives 150.
    EXPECT_EQ(c[6].frames, 15);
    EXPECT_EQ(c[7].op, Op::WaitScene);
    EXPECT_EQ(c[7].name, "Menu");
    EXPECT_EQ(c[7].frames, 600) << "ten seconds by default";
    EXPECT_EQ(c[8].frames, 150);
    EXPECT_EQ(c[9].name, "Play");

    EXPECT_EQ(c[10].a.name, "GoldLabel");
    // Unquoted text loses the blanks at both ends, yet a '#' inside it starts no comment.
    EXPECT_EQ(c[10].text, "Gold: 120 #1") << "the rest of the line, '#' included";
    // Quotes keep the outer blanks, and after the closing quote a '#' starts a comment again.
    EXPECT_EQ(c[11].text, "  spaced  ");
    EXPECT_EQ(c[12].text, "");

    EXPECT_EQ(c[13].key, kv::Key::Escape);
    EXPECT_EQ(c[14].op, Op::KeyUp);
    EXPECT_EQ(c[14].key, kv::Key::F12);
    EXPECT_EQ(c[15].op, Op::Autoplay);
    EXPECT_EQ(c[16].name, "out dir/shot.png");
}

TEST(InputScript, QuotesMayCoverPartOfAWord) {
    const InputScript s = ParseOk("tap \"Button Start\"/Label[2]\nexpect-label \"Dialog Root\" \"say \\\"hi\\\"\"\n");
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].a.parent, "Button Start");
    EXPECT_EQ(s.commands()[0].a.name, "Label");
    EXPECT_EQ(s.commands()[0].a.index, 2);
    EXPECT_EQ(s.commands()[1].a.name, "Dialog Root");
    EXPECT_EQ(s.commands()[1].text, "say \"hi\"");
}

TEST(InputScript, WaitsRoundToWholeFramesAndRecordedPointsReadBackExactly) {
    // 0.0167 s is 1.002 frames and 16666.6667 s is 1000000.002, so rounding up would give one
    // frame too many in both.
    EXPECT_EQ(InputScript::SecondsToFrames(0.0167), 1);
    EXPECT_EQ(InputScript::SecondsToFrames(16666.6667), 1000000);
    EXPECT_EQ(InputScript::SecondsToFrames(0), 0);

    const kv::Vec2 p{123.456789f, 0.1f};
    const InputScript s = ParseOk("move " + InputScript::PointText(p) + "\n");
    ASSERT_EQ(s.commands().size(), 1u);
    // Exact equality on purpose, not EXPECT_FLOAT_EQ: PointText must write enough digits for each
    // float to come back bit for bit.
    EXPECT_EQ(s.commands()[0].a.point.x, p.x);
    EXPECT_EQ(s.commands()[0].a.point.y, p.y);
}

TEST(InputScript, ABadLineFailsWithItsFileAndLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is only a part of the expected message, so the wording around it may change
    // freely.
    const Case cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"tap", "too few words"},
        {"tap 1 2 3", "too many words"},
        {"tap 1300 10", "off the 1280x720 screen"},
        {"tap -1,5 ", "off the 1280x720 screen"},
        {"tap \"Dialog Root", "a quote is not closed"},
        {"tap Card[0]", "not an index"},
        {"tap /Button", "no parent name"},
        {"drag UnitSelect", "too few words"},
        {"press Button_Play", "too few words"},
        {"press 10 ten", "not a point"},
        {"wait soon", "not a number of seconds"},
        {"wait -1", "not a number of seconds"},
        {"wait-scene Menu 0", "at least one frame"},
        {"wait-visible 10,10", "needs an object name"},
        {"expect-scene", "too few words"},
        {"expect-label GoldLabel", "needs a name and a text"},
        {"expect-label Title \"a\" b", "after the quoted text"},
        {"key Hyper", "unknown key \"Hyper\""},
        {"autoplay now", "too many words"},
        {"background 5", "too many words"},
        {"screenshot out.jpg", "must end in .png"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = "# header\n\ntap 10 10\n" + std::string(c.line) + "\nthis line is never read\n";
        EXPECT_FALSE(InputScript::Parse(text, "road.txt", &error)) << c.line;
        // rfind with position 0 matches only at the start, which makes this a prefix check.
        EXPECT_EQ(error.rfind("road.txt:4: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(InputScript, AFileThatIsNotAScriptIsNamed) {
    // One path doesn't exist; the other is a directory, which Linux lets a program open for
    // reading but not read as a file.
    for (const char* path : {"/no/such/dir/script.txt", "/tmp"}) {
        std::string error;
        EXPECT_FALSE(InputScript::Load(path, &error)) << path;
        EXPECT_EQ(error, std::string(path) + ": cannot read the script");
    }
}

TEST(InputScript, WindowsLineEndsAndAByteOrderMarkAreRead) {
    // A mark left in place would become part of the first word and make "wait" an unknown command.
    const InputScript s = ParseOk("\xEF\xBB\xBFwait 1\r\nexpect-label Title Level 1\r\n");
    ASSERT_EQ(s.commands().size(), 2u);
    EXPECT_EQ(s.commands()[0].frames, 60);
    // The label text runs to the end of its line, so a carriage return not stripped would show up
    // here.
    EXPECT_EQ(s.commands()[1].text, "Level 1");
}

}  // namespace
