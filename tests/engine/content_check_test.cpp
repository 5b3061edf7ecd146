/*
 * Runs the start-up content check over temporary roots holding good and faulty templates, scenes
 * and clips, and compares the file and line of each fault with what was written. Content is put on
 * disk first, then a Resources over both roots is handed to the check, and the shared awake log
 * shows afterwards whether any component hook ran.
 */
#include <gtest/gtest.h>

#include "content_fixture.hpp"
#include "content_test_types.hpp"
#include "engine/content/content_check.hpp"

namespace {

class ContentCheckTest : public ::testing::Test {
protected:
    ContentCheckTest() : roots(2) {
        kv::Log::SetCapture(&log);
        // The awake log is shared by all tests in the process, so entries left by an earlier test
        // would make the no-hook expectation fail.
        kvtest::AwakeLog::Entries().clear();
    }
    ~ContentCheckTest() override { kv::Log::SetCapture(nullptr); }
    kvtest::TempRoots roots;
    std::string log;
};

TEST_F(ContentCheckTest, ReportsEveryFaultOfEveryRootWithFileAndLine) {
    roots.Write("Prefabs/Good.xml", "<Template><Object><ExampleEnemy Health=\"3\"/></Object></Template>");
    std::string badField = roots.Write("Prefabs/Deep/BadField.xml",
                                       "<Template>\n<Object>\n<ExampleEnemy Hp=\"3\"/>\n</Object>\n</Template>\n");
    std::string badScene = roots.Write("Scenes/Menu.xml", "<Scene>\n<Instance template=\"Nope\"/>\n</Scene>\n");
    std::string badClip = roots.Write("Animations/Blink.xml", "<Clip frameTime=\"-1\"/>\n");
    // Shadowed by root 0's good file, yet checked: it ships too.
    std::string shadowed = roots.Write("Prefabs/Good.xml", "<Template>\n<Object>\n<Oops/>\n</Object>\n</Template>\n", 1);
    roots.Write("Prefabs/Notes.txt", "not content", 1);
    // A reference resolved only once the tree is built.
    std::string badRef = roots.Write("Prefabs/Ref.xml",
                                     "<Template>\n<Object>\n<ExampleEnemy Weapon=\"Gone\"/>\n</Object>\n</Template>\n", 1);

    kv::Resources res(roots.roots());
    auto faults = kv::ContentCheck::Run(res);
    std::vector<std::string> got;
    for (auto& f : faults) got.push_back(f.file + ":" + std::to_string(f.line));
    // The order is part of the contract: root 0 is finished before root 1, and within a root
    // scenes come before templates and templates before clips. Notes.txt yields nothing because it
    // isn't an .xml file.
    EXPECT_EQ(got, (std::vector<std::string>{badScene + ":2", badField + ":3", badClip + ":1", shadowed + ":3",
                                             badRef + ":3"}));
    EXPECT_TRUE(kvtest::AwakeLog::Entries().empty()) << "the check runs no hook";
}

TEST_F(ContentCheckTest, EmptyForWholeContentAndExtensible) {
    roots.Write("Prefabs/Good.xml", "<Template><Object><ExampleEnemy Health=\"3\"/></Object></Template>");
    kv::Resources res(roots.roots());
    EXPECT_TRUE(kv::ContentCheck::Run(res).empty());
}

}  // namespace
