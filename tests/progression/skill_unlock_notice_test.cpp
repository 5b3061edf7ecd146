// The new-skill notice of the results screen goes through the screen controller's dialog
// service: it opens with the unlocked skills as its argument, and the action waits for its close.
#include <string>
#include <vector>

#include "battle/level_data_controller.hpp"
#include "progression/skill_data_controller.hpp"
#include "screens/dialogs/dialog_controller.hpp"
#include "screens/screens_fixture.hpp"

namespace {

// The notice as the tests see it: what it was opened with.
class NoticeProbe : public DialogController {
    KV_COMPONENT(NoticeProbe)
  public:
    std::vector<std::string> opened;
    void OnOpen(const std::vector<std::string>& agruments, std::function<void()> onClose) override {
        opened = agruments;
        DialogController::OnOpen(agruments, std::move(onClose));
    }
};

}  // namespace

KV_REGISTER_TYPE(NoticeProbe, DialogController) {}

namespace {

class SkillUnlockNoticeTest : public kv::testing::ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        AddResource("Prefabs/UI/Dialogs/NewSkillUnlockDialog.xml", R"(<Template format="1">
  <Object><Panel depth="100"/><NoticeProbe/></Object>
</Template>)");
        BootScreen(KORVANE_TEST_DATA);
        skills = Master::SkillData.Get();
        ASSERT_NE(skills, nullptr);
    }
    NoticeProbe* Notice() { return world().FindObjectOfType<NoticeProbe>(true); }
    SkillDataController* skills = nullptr;
};

TEST_F(SkillUnlockNoticeTest, TheNoticeOpensWithTheNewSkillsAndTheActionWaitsForItsClose) {
    Master::LevelData.Get()->lastLevel = 5;  // level 6 has just opened: the freeze
    int ran = 0;
    skills->CheckSkillUnlock([&] { ++ran; });
    NoticeProbe* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->opened, std::vector<std::string>{"02-"});
    StepSeconds(1.0);
    EXPECT_EQ(ran, 0);
    notice->Close();
    StepSeconds(1.0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Notice(), nullptr);
}

TEST_F(SkillUnlockNoticeTest, NothingNewRunsTheActionAtOnceWithoutANotice) {
    Master::LevelData.Get()->lastLevel = 6;
    int ran = 0;
    skills->CheckSkillUnlock([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(Notice(), nullptr);
}

}  // namespace
