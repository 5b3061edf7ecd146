/*
 * Checks the rules of AudioSystem and AudioSource by stepping a World and looking at what reaches
 * the audio backend. The fixture installs the system on a NullAudioBackend, whose channel volumes
 * and states the tests can read without a device. One-shots use the channels from 0 up, sources
 * use those from kOneShotChannels up, and music is kept apart from both. Clips come either from
 * AddClip, with a name and a length, or from LoadClip, which asks the fixture's lookup for a file.
 * The last tests leave the fixture to cover a world without audio, the type registry and the real
 * backend.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace {

using kv::AudioSource;
using kv::AudioSystem;

// Frames for a length in seconds at the fixed step.
int Frames(double seconds) { return static_cast<int>(seconds * kv::Time::kFramesPerSecond + 0.5); }

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Capture starts before Install so that anything logged while installing lands in log_
        // too.
        kv::Log::SetCapture(&log_);
        // The lookup stands in for the asset index: it counts each question per name, then answers
        // with a path from files_ or with nothing. The counts let a test tell a cached miss from a
        // repeated search.
        sys_ = &AudioSystem::Install(world_, true, [this](const std::string& name) -> std::optional<std::string> {
            ++lookups_[name];
            auto it = files_.find(name);
            if (it == files_.end()) return std::nullopt;
            return it->second;
        });
        // The tests read volumes from the null backend itself, so getting another backend must
        // stop the test here instead of failing later on a null pointer.
        null_ = dynamic_cast<kv::NullAudioBackend*>(&sys_->backend());
        ASSERT_NE(null_, nullptr);
    }
    // log_ is destroyed before world_, since members go in reverse order of declaration. The
    // capture must end first, or a message logged while the world goes down would be written to a
    // dead string.
    void TearDown() override { kv::Log::SetCapture(nullptr); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) world_.Step();
    }
    // Every call makes an object of its own, so two sources with the same clip are still
    // independent. The clip is given by name and has to be known to the system before Play.
    AudioSource* Source(const std::string& clip, bool loop) {
        auto* s = world_.CreateObject("Emitter")->AddComponent<AudioSource>();
        s->SetClip(clip);
        s->SetLoop(loop);
        return s;
    }

    // Declared first and so destroyed last, after the maps and the log below.
    kv::World world_;
    AudioSystem* sys_ = nullptr;
    kv::NullAudioBackend* null_ = nullptr;
    std::map<std::string, std::string> files_;
    // Number of lookups per clip name, misses included.
    std::map<std::string, int> lookups_;
    std::string log_;
};

TEST_F(AudioTest, ClipLengthComesFromTheWavHeaderAndMissesAreCachedSilently) {
    const auto dir = std::filesystem::temp_directory_path() / "kv_audio_system_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "snd_click.wav";
    {
        // 0.75 s of 16-bit mono at 8 kHz.
        std::string s = "RIFF";
        auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
        auto put16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
        // 36 is 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the data chunk's header. The 12000
        // data bytes at 16000 bytes per second give the 0.75 s expected below.
        put32(36 + 12000);
        s += "WAVEfmt ";
        put32(16); put16(1); put16(1); put32(8000); put32(16000); put16(2); put16(16);
        s += "data";
        put32(12000);
        s += std::string(12000, '\0');
        // The temporary stream closes at the end of this statement, so the file is complete before
        // LoadClip opens it.
        std::ofstream(file, std::ios::binary) << s;
    }
    files_["Audios/Sounds/snd_click"] = file.string();

    auto clip = sys_->LoadClip("Audios/Sounds/snd_click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "snd_click");
    EXPECT_DOUBLE_EQ(clip->length(), 0.75);
    // A second load must hand back the same clip object, not an equal one.
    EXPECT_EQ(sys_->LoadClip("Audios/Sounds/snd_click"), clip);

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(sys_->Exists("Audios/Sounds/snd_unitShoot_03_upgraded"));
    // Three questions but one lookup: the miss itself is remembered.
    EXPECT_EQ(lookups_["Audios/Sounds/snd_unitShoot_03_upgraded"], 1);
    // The result of a failed load can be passed straight on; PlayOneShot then answers false and,
    // as the next check shows, logs nothing.
    EXPECT_FALSE(sys_->PlayOneShot(sys_->LoadClip("Audios/Sounds/nothing")));
    EXPECT_TRUE(log_.empty()) << log_;
    std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, MusicLoopsReportsItsClipAndKeepsTheNameAfterStop) {
    // AddClip needs no file: files_ stays empty here, and the length is the one given.
    auto menu = sys_->AddClip("Audios/Musics/bg_menu", 2.0);
    EXPECT_EQ(sys_->MusicClipName(), "");
    EXPECT_FALSE(sys_->IsMusicPlaying());

    sys_->PlayMusic(menu, 0.4f);
    Steps(Frames(10));  // far past the clip's length: music loops
    EXPECT_TRUE(sys_->IsMusicPlaying());
    EXPECT_EQ(sys_->MusicClipName(), "bg_menu");
    EXPECT_FLOAT_EQ(sys_->MusicVolume(), 0.4f);
    // The system's volume and the backend's are compared separately, since the first could be
    // right without ever being passed on.
    EXPECT_FLOAT_EQ(null_->MusicVolume(), 0.4f);

    sys_->StopMusic();
    EXPECT_FALSE(sys_->IsMusicPlaying());
    EXPECT_EQ(sys_->MusicClipName(), "bg_menu");

    sys_->PlayMusic(sys_->AddClip("Audios/Musics/bg_gameplay", 3.0), 0.7f);
    EXPECT_TRUE(sys_->IsMusicPlaying());
    EXPECT_EQ(null_->MusicClip(), "bg_gameplay");
    sys_->PlayMusic(nullptr, 1.0f);  // a missing clip changes nothing
    EXPECT_EQ(sys_->MusicClipName(), "bg_gameplay");
}

TEST_F(AudioTest, OneShotPlaysForItsLengthOnRealTime) {
    auto clip = sys_->AddClip("Audios/Sounds/snd_go", 0.5);
    world_.time().SetTimeScale(0);  // paused game: effects still run on real time
    Steps(1);
    ASSERT_TRUE(sys_->PlayOneShot(clip, 0.3f));
    // One frame short of the clip's length it still counts as playing; the single step after that
    // reaches the end and frees it.
    Steps(Frames(0.5) - 1);
    EXPECT_EQ(sys_->PlayingOneShotCount(), 1);
    EXPECT_FLOAT_EQ(null_->ChannelVolume(0), 0.3f);
    Steps(1);
    EXPECT_EQ(sys_->PlayingOneShotCount(), 0);

    // Unknown length: nothing to hear, so it never reads as playing.
    sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/snd_blank", 0.0));
    EXPECT_EQ(sys_->PlayingOneShotCount(), 0);
}

TEST_F(AudioTest, StopSoundCutsOneShotsButLeavesSourcesAndMusic) {
    sys_->AddClip("Audios/Sounds/snd_jam", 1.0);
    sys_->PlayMusic(sys_->AddClip("Audios/Musics/bg_gameplay", 5.0), 1.0f);
    // The source shares the one-shots' clip folder but plays on a source channel, which is why
    // StopSound must not reach it.
    auto* hum = Source("Audios/Sounds/snd_jam", true);
    hum->Play();
    sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/snd_explosion", 3.0));
    sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/snd_freeze", 3.0));
    ASSERT_EQ(sys_->PlayingOneShotCount(), 2);

    sys_->StopSound();
    EXPECT_EQ(sys_->PlayingOneShotCount(), 0);
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_TRUE(sys_->IsMusicPlaying());
    // Four seconds are four rounds of the 1 s clip, so the loop is shown to go on after StopSound
    // and not just to be fading out its last round.
    Steps(Frames(4));
    EXPECT_TRUE(hum->IsPlaying());

    // The player works again straight after.
    EXPECT_TRUE(sys_->PlayOneShot(sys_->LoadClip("Audios/Sounds/snd_freeze")));
    // The count is 1 and not 3: the two sounds that were cut do not come back.
    EXPECT_EQ(sys_->PlayingOneShotCount(), 1);
}

TEST_F(AudioTest, FullOneShotPlayerReplacesTheOldestSound) {
    for (int i = 0; i < AudioSystem::kOneShotChannels; ++i) {
        sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/s" + std::to_string(i), 10.0));
        // A step between starts gives each sound its own age, so s0 is plainly the oldest when the
        // channels run out.
        Steps(1);
    }
    ASSERT_EQ(sys_->PlayingOneShotCount(), AudioSystem::kOneShotChannels);

    EXPECT_TRUE(sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/newest", 10.0)));
    auto playing = sys_->PlayingOneShots();
    ASSERT_EQ(playing.size(), static_cast<size_t>(AudioSystem::kOneShotChannels));
    // The list runs from oldest to newest. With s0 replaced, s1 moves to the front and the new
    // sound stands at the back, whichever channel it took.
    EXPECT_EQ(playing.front(), "s1");
    EXPECT_EQ(playing.back(), "newest");
    EXPECT_EQ(std::count(playing.begin(), playing.end(), "s0"), 0);
}

TEST_F(AudioTest, FinishedOneShotFreesItsChannelBeforeAnyIsReplaced) {
    sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/short", 0.1));
    for (int i = 1; i < AudioSystem::kOneShotChannels; ++i)
        sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/long" + std::to_string(i), 10.0));
    // 0.2 s ends the 0.1 s clip and leaves the 10 s ones running, so exactly one channel is free
    // for the late sound.
    Steps(Frames(0.2));
    sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/late", 10.0));
    auto playing = sys_->PlayingOneShots();
    // The long sounds number kOneShotChannels - 1, and the late one makes the group full again.
    EXPECT_EQ(playing.size(), static_cast<size_t>(AudioSystem::kOneShotChannels));
    EXPECT_EQ(playing.front(), "long1");  // the oldest long one survived
}

struct MuteCase {
    const char* label;
    bool master, music, effects;
    // Volumes expected at the backend, for music played at 0.5 and effects at 0.8.
    float musicOut, effectOut;
};

TEST_F(AudioTest, MuteSilencesPlayingAndNewSoundsWithoutStoppingThem) {
    const MuteCase cases[] = {
        {"none", false, false, false, 0.5f, 0.8f},
        {"master", true, false, false, 0.0f, 0.0f},
        {"music", false, true, false, 0.0f, 0.8f},
        {"effects", false, false, true, 0.5f, 0.0f},
        {"music and effects", false, true, true, 0.0f, 0.0f},
    };
    auto loopClip = sys_->AddClip("Audios/Sounds/snd_jam", 1.0);
    // 100 s, so that no row can end with the shot having run out by itself; a drop in the count
    // would then come from muting.
    auto shot = sys_->AddClip("Audios/Sounds/snd_explosion", 100.0);
    sys_->PlayMusic(sys_->AddClip("Audios/Musics/bg_menu", 1.0), 0.5f);
    auto* hum = Source("Audios/Sounds/snd_jam", true);
    hum->SetVolume(0.8f);
    hum->Play();
    sys_->PlayOneShot(shot, 0.8f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Every row sets all three switches, so nothing carries over from the row before.
        sys_->SetMasterMuted(c.master);
        sys_->SetMusicMuted(c.music);
        sys_->SetEffectsMuted(c.effects);
        Steps(1);
        // Already playing.
        EXPECT_FLOAT_EQ(sys_->MusicOutputVolume(), c.musicOut);
        EXPECT_FLOAT_EQ(null_->MusicVolume(), c.musicOut);
        // Channel 0 holds the one-shot, and channel kOneShotChannels, the first of the source
        // group, holds the hum. Effects muting has to reach both.
        EXPECT_FLOAT_EQ(null_->ChannelVolume(0), c.effectOut);
        EXPECT_FLOAT_EQ(null_->ChannelVolume(AudioSystem::kOneShotChannels), c.effectOut);
        // Started while in this state.
        sys_->PlayOneShot(shot, 0.8f);
        // Channel 0 is still busy, so this second shot goes to channel 1.
        EXPECT_FLOAT_EQ(null_->ChannelVolume(1), c.effectOut);
        // Clears both shots and starts one again, which puts it back on channel 0 where the next
        // row looks for it.
        sys_->StopSound();
        sys_->PlayOneShot(shot, 0.8f);
        // Nothing stopped.
        EXPECT_TRUE(sys_->IsMusicPlaying());
        EXPECT_TRUE(hum->IsPlaying());
        EXPECT_EQ(sys_->PlayingOneShotCount(), 1);
    }
}

TEST_F(AudioTest, SoundStartedWhileMutedIsHeardAtItsOwnVolumeAfterUnmute) {
    sys_->SetEffectsMuted(true);
    sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/snd_victory_2", 5.0), 0.8f);
    sys_->SetMusicMuted(true);
    sys_->PlayMusic(sys_->AddClip("Audios/Musics/bg_gameplay", 5.0), 0.7f);
    Steps(3);
    EXPECT_FLOAT_EQ(null_->ChannelVolume(0), 0.0f);
    EXPECT_FLOAT_EQ(null_->MusicVolume(), 0.0f);
    // A muted sound still counts as playing: muting changes the output volume, not the channel's
    // state.
    EXPECT_EQ(sys_->PlayingOneShotCount(), 1);

    sys_->SetEffectsMuted(false);
    sys_->SetMusicMuted(false);
    // No step lies between unmuting and these checks, so the volume must reach the backend at
    // once.
    EXPECT_FLOAT_EQ(null_->ChannelVolume(0), 0.8f);
    EXPECT_FLOAT_EQ(null_->MusicVolume(), 0.7f);
}

TEST_F(AudioTest, SourceLoopsUntilStoppedAndOneShotSourceEnds) {
    sys_->AddClip("Audios/Sounds/snd_jam", 0.5);
    auto* hum = Source("Audios/Sounds/snd_jam", true);
    auto* once = Source("Audios/Sounds/snd_jam", false);
    hum->Play();
    once->Play();
    // Exactly one clip length: the source without loop has ended, the looping one has begun its
    // next round.
    Steps(Frames(0.5));
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_FALSE(once->IsPlaying());
    hum->Stop();
    EXPECT_FALSE(hum->IsPlaying());

    // Play restarts from the beginning.
    once->Play();
    // 0.3 s plus 0.3 s is more than the 0.5 s clip. Without a restart the source would be silent
    // at the end; with it, 0.2 s are left.
    Steps(Frames(0.3));
    once->Play();
    Steps(Frames(0.3));
    EXPECT_TRUE(once->IsPlaying());
}

TEST_F(AudioTest, SourceFollowsItsObjectsLifeAndPlayOnAwake) {
    sys_->AddClip("Audios/Sounds/snd_upgradeBar", 1.0);
    auto* obj = world_.CreateObject("Bar");
    // The object is inactive before the component is added, so the fields below are in place when
    // the first activation comes.
    obj->SetActive(false);
    auto* src = obj->AddComponent<AudioSource>();
    src->clip_ = "Audios/Sounds/snd_upgradeBar";
    src->loop_ = true;
    src->playOnAwake_ = true;
    src->Play();  // inactive: nothing plays
    EXPECT_FALSE(src->IsPlaying());

    obj->SetActive(true);
    EXPECT_TRUE(src->IsPlaying());
    obj->SetActive(false);
    EXPECT_FALSE(src->IsPlaying());
    // Becoming active again starts the clip again, just as the first activation did.
    obj->SetActive(true);
    ASSERT_TRUE(src->IsPlaying());

    // Destruction ends the loop in the same frame, before the object's memory goes.
    world_.Destroy(obj);
    Steps(1);
    // Asks the backend and not src, which must not be touched once the object has been destroyed
    // and the frame has ended.
    for (int ch = AudioSystem::kOneShotChannels; ch < null_->ChannelCount(); ++ch)
        EXPECT_FALSE(null_->ChannelPlaying(ch)) << ch;
}

TEST_F(AudioTest, SourcesBeyondTheirChannelGroupStaySilentAndLeaveOthersPlaying) {
    sys_->AddClip("Audios/Sounds/snd_jam", 1.0);
    std::vector<AudioSource*> sources;
    // Fills the whole source group with loops, so no channel comes free by itself.
    for (int i = 0; i < AudioSystem::kSourceChannels; ++i) {
        sources.push_back(Source("Audios/Sounds/snd_jam", true));
        sources.back()->Play();
    }
    auto* extra = Source("Audios/Sounds/snd_jam", true);
    extra->Play();
    EXPECT_FALSE(extra->IsPlaying());
    for (auto* s : sources) EXPECT_TRUE(s->IsPlaying());
    // Unlike a missing clip, a full group is reported in the log.
    EXPECT_NE(log_.find("busy"), std::string::npos);

    // One-shots have their own channels.
    EXPECT_TRUE(sys_->PlayOneShot(sys_->AddClip("Audios/Sounds/snd_click", 1.0)));
    EXPECT_EQ(sys_->PlayingOneShotCount(), 1);

    sources[5]->Stop();
    // The group was full, so the one free channel is the one sources[5] gave up. That source must
    // not take the sound now playing there for its own.
    extra->Play();
    EXPECT_TRUE(extra->IsPlaying());
    EXPECT_FALSE(sources[5]->IsPlaying());
}

// No AudioSystem is installed for this world, so each call has to do without one: Play has no
// effect, and Stop and a step must pass as well.
TEST(AudioSourceWithoutSystem, StaysSilentAndNeverCrashes) {
    kv::World world;
    auto* src = world.CreateObject("Lonely")->AddComponent<AudioSource>();
    src->SetClip("Audios/Sounds/snd_jam");
    src->SetVolume(0.5f);
    src->Play();
    EXPECT_FALSE(src->IsPlaying());
    src->Stop();
    world.Step();
}

TEST(AudioSourceType, FieldsAreSettableByName) {
    const kv::TypeInfo* t = kv::TypeRegistry::Find("AudioSource");
    ASSERT_NE(t, nullptr);
    // The registered names lack the underscore of the members: "clip" stands for clip_.
    for (const char* f : {"clip", "loop", "volume", "playOnAwake"}) EXPECT_NE(t->FindField(f), nullptr) << f;
    EXPECT_NE(t->FindMethod("Play"), nullptr);
    EXPECT_NE(t->FindMethod("Stop"), nullptr);
}

// With a real (dummy-driver) device the same rules hold; with no device the install falls back.
TEST(AudioSdlBackend, InstallNeverFailsAndKeepsTheRules) {
    std::string log;
    // Set before Install, because the message about a missing device is written during that call.
    kv::Log::SetCapture(&log);
    kv::World world;
    const auto dir = std::filesystem::temp_directory_path() / "kv_audio_sdl_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "tone.wav";
    {
        std::string s = "RIFF";
        auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
        auto put16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
        // 352800 bytes at 176400 bytes per second give the 2 s checked below.
        const uint32_t bytes = 44100 * 2 * 2 * 2;  // 2 s stereo 16-bit
        put32(36 + bytes);
        s += "WAVEfmt ";
        put32(16); put16(1); put16(2); put32(44100); put32(44100 * 4); put16(4); put16(16);
        s += "data";
        put32(bytes);
        s += std::string(bytes, '\0');
        std::ofstream(file, std::ios::binary) << s;
    }
    // Answers each name with the same file, so the music path and the sound path below both lead
    // to tone.wav. The lambda refers to the local path, which outlives the calls.
    auto& sys = AudioSystem::Install(world, false, [&](const std::string&) -> std::optional<std::string> {
        return file.string();
    });
    const std::string backend(sys.backend().Name());
    // Either backend is accepted, as it depends on the machine; the checks below are the same for
    // both.
    EXPECT_TRUE(backend == "sdl" || backend == "null") << backend;
    if (backend == "null") {
        EXPECT_NE(log.find("no sound device"), std::string::npos);
    }
    auto clip = sys.LoadClip("Audios/Musics/tone");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0);
    sys.PlayMusic(clip, 0.5f);
    EXPECT_TRUE(sys.IsMusicPlaying()) << backend;
    auto* src = world.CreateObject("Hum")->AddComponent<AudioSource>();
    src->SetClip("Audios/Sounds/tone");
    src->SetLoop(true);
    src->Play();
    sys.PlayOneShot(clip);
    // Stops the shot in the frame it began, while the source, started just before it, goes on.
    sys.StopSound();
    EXPECT_EQ(sys.PlayingOneShotCount(), 0);
    EXPECT_TRUE(src->IsPlaying()) << backend;
    world.Step();
    // The order matters: the world is emptied while the log and the file still exist, then the
    // capture lets go of the local string, and the directory goes last.
    world.Clear();
    kv::Log::SetCapture(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
