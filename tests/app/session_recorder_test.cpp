// A recorded session, played back as a script on a fresh world, gives the game the same input
// events at the same frames: presses, moves (off the screen too), releases, keys, and the game
// going to the background and back.
#include "app/session_recorder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/input_script.hpp"
#include "app/input_script_runner.hpp"
#include "engine/input/input.hpp"
#include "support/engine_fixture.hpp"

namespace {

using korvane::InputScript;
using korvane::InputScriptRunner;
using korvane::SessionRecorder;

// Remembers the application pause messages it gets, with the frame.
class PauseProbe : public kv::Behaviour {
    KV_COMPONENT(PauseProbe)
  public:
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override {
        if (log) log->push_back(std::to_string(world().FrameCount()) + (paused ? " away" : " back"));
    }
};

}  // namespace

KV_REGISTER_TYPE(PauseProbe, kv::Behaviour) {}

namespace {

class SessionRecorderTest : public kv::testing::EngineFixture {
  protected:
    // Every event the input applies, with its frame, and the pause messages, in order.
    void Observe(kv::World& w, std::vector<std::string>& log) {
        w.Service<kv::Input>()->SetObserver([&log](uint64_t frame, const kv::InputEvent& e) {
            std::ostringstream s;
            s << frame << " " << static_cast<int>(e.type) << " " << e.position.x << "," << e.position.y << " "
              << static_cast<int>(e.key);
            log.push_back(s.str());
        });
        w.CreateObject("Probe")->AddComponent<PauseProbe>()->log = &log;
    }
    std::string ReadRecord() const {
        std::ifstream in(path_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string path_;
};

TEST_F(SessionRecorderTest, ARecordReplaysTheSameEventsAtTheSameFrames) {
    kv::World& w = Boot();
    std::filesystem::create_directories(dataDir());
    path_ = (dataDir() / "session.txt").string();
    SessionRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path_, "# a test session", &error)) << error;
    recorder.Attach(w);

    kv::Input* input = w.Service<kv::Input>();
    Step(5);
    script().Press({100.25f, 200.5f}).MoveTo({150, 210}).MoveTo({1400.5f, -20}).Release({1400.5f, -20});
    RunScript();
    // Two moves in one frame: the game sees only the second.
    input->QueuePointerMove({10, 10});
    input->QueuePointerMove({20, 30});
    Step(3);
    script().KeyDown(kv::Key::Space).Wait(4).KeyUp(kv::Key::Space);
    RunScript();
    recorder.RecordBackground(w.FrameCount(), true);
    w.SendApplicationPause(true);
    Step(7);
    recorder.RecordBackground(w.FrameCount(), false);
    w.SendApplicationPause(false);
    Step(2);
    const uint64_t end = w.FrameCount();
    recorder.Finish(end);

    const std::string text = ReadRecord();
    EXPECT_EQ(text.rfind("# a test session\n", 0), 0u) << text;
    EXPECT_NE(text.find("press 100.25 200.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("release 1400.5 -20\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("move 10 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("move 20 30\n"), std::string::npos) << text;
    EXPECT_NE(text.find("key-down Space\n"), std::string::npos) << text;
    EXPECT_NE(text.find("background\n"), std::string::npos) << text;

    // The same frames on a fresh world, from the record.
    std::vector<std::string> recorded;
    {
        kv::World& again = Boot();
        Observe(again, recorded);
        std::string parseError;
        auto script = InputScript::Load(path_, &parseError);
        ASSERT_TRUE(script) << parseError;
        InputScriptRunner runner(again, *script);
        while (runner.BeforeFrame()) again.Step();
        EXPECT_EQ(runner.state(), InputScriptRunner::State::Finished) << runner.failure();
        EXPECT_EQ(again.FrameCount(), end) << "the record ends where the session ended";
    }

    // What the recorded session applied (the recorder holds the observer slot there, so it is
    // played again live and observed the same way).
    std::vector<std::string> live;
    {
        kv::World& first = Boot();
        Observe(first, live);
        kv::Input* in = first.Service<kv::Input>();
        Step(5);
        script().Press({100.25f, 200.5f}).MoveTo({150, 210}).MoveTo({1400.5f, -20}).Release({1400.5f, -20});
        RunScript();
        in->QueuePointerMove({10, 10});
        in->QueuePointerMove({20, 30});
        Step(3);
        script().KeyDown(kv::Key::Space).Wait(4).KeyUp(kv::Key::Space);
        RunScript();
        first.SendApplicationPause(true);
        in->Reset();
        Step(7);
        first.SendApplicationPause(false);
        Step(2);
    }
    // The first move of that frame was applied and overwritten at once: the record keeps the
    // second only.
    std::erase_if(live, [](const std::string& e) { return e.find(" 10,10 ") != std::string::npos; });
    EXPECT_EQ(recorded, live);
    EXPECT_GE(recorded.size(), 9u);
}

}  // namespace
