// Music and effects through the engine's players: the two switches, their store keys, mute that
// never stops anything, restart rules of the music, silent misses.
#include "core/audio_controller.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/master.hpp"
#include "core/pref_keys.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "support/game_fixture.hpp"

namespace {

// The null backend, counting how often music was started.
class CountingBackend : public kv::NullAudioBackend {
  public:
    using kv::NullAudioBackend::NullAudioBackend;
    // The count rises before the call is passed on, so the null backend still keeps its clip and
    // volume. A request the controller drops never gets here, and the counter then stays put.
    void PlayMusic(const kv::AudioClip& clip, float volume) override {
        ++musicStarts;
        kv::NullAudioBackend::PlayMusic(clip, volume);
    }
    int musicStarts = 0;
};

// Each test must call BootAudio before anything else: until then there is no world to spawn in,
// and counting and sys are null. Spawn comes after it, because a controller reads the stored
// switches as soon as it is added.
class AudioControllerTest : public kv::testing::GameFixture {
  protected:
    // Boots with a counting backend and a few clips of known length.
    void BootAudio() {
        Boot();
        // The backend gets its clock through this pointer, so clip ends follow the world's
        // RealTime and move with the stepped frames.
        const kv::Time* time = &world().time();
        // One-shot channels and source channels share one backend. OneShotVolume looks at the
        // indices below kOneShotChannels, so the one-shot range has to come first.
        auto backend = std::make_unique<CountingBackend>(
            kv::AudioSystem::kOneShotChannels + kv::AudioSystem::kSourceChannels,
            [time] { return time->RealTime(); });
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty. The
        // audio system owns the backend from then on, and counting is just a view into it.
        counting = backend.get();
        sys = &kv::AudioSystem::Install(world(), std::move(backend), nullptr);
        // Clips are registered under their full path while the tests pass short names such as
        // "snd_click", so the controller has to put the folder in front. Two seconds is 120
        // frames, longer than any test here steps with a sound running.
        for (const char* s : {"snd_click", "snd_getGold", "snd_explosion"})
            sys->AddClip(std::string("Audios/Sounds/") + s, 2.0);
        // Thirty seconds outlasts the longest stretch of frames stepped here, so music that has
        // ended was stopped and did not run out.
        for (const char* m : {"bg_menu", "bg_gameplay"})
            sys->AddClip(std::string("Audios/Musics/") + m, 30.0);
    }

    kv::PreferenceStore& prefs() { return *world().Service<kv::PreferenceStore>(); }

    // The sources go on before the controller, because it picks them up while it is being added.
    // With sources = 0 it finds none.
    AudioController* Spawn(const char* name = "Audio", int sources = 0) {
        kv::GameObject* obj = world().CreateObject(name);
        for (int i = 0; i < sources; ++i) obj->AddComponent<kv::AudioSource>();
        return obj->AddComponent<AudioController>();
    }

    // Output volume of the one-shot channel playing `clip`, or -1 when none plays it.
    float OneShotVolume(const std::string& clip) const {
        // A muted sound still holds its channel and gives 0, which is why -1 marks a clip that has
        // no channel.
        for (int ch = 0; ch < kv::AudioSystem::kOneShotChannels; ++ch)
            if (counting->ChannelClip(ch) == clip) return counting->ChannelVolume(ch);
        return -1.0f;
    }

    CountingBackend* counting = nullptr;
    kv::AudioSystem* sys = nullptr;
};

// Nothing is put in the store beforehand, so both switches come from the defaults for missing
// keys.
TEST_F(AudioControllerTest, FreshInstallHasBothSwitchesOnAndNothingMuted) {
    BootAudio();
    AudioController* audio = Spawn();
    EXPECT_EQ(Master::Audio.Get(), audio);
    EXPECT_TRUE(audio->isSoundOn);
    EXPECT_TRUE(audio->isBackgroundMusicOn);
    Step();
    EXPECT_FALSE(sys->effectsMuted());
    EXPECT_FALSE(sys->musicMuted());
}

TEST_F(AudioControllerTest, SwitchesAreStoredSavedAndReadBack) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop run all six operations through the same checks.
        void (AudioController::*op)();
        bool soundOn;
        bool musicOn;
    };
    // Every case starts with both switches on, so the toggles must end off. The two TurnOn rows
    // check that switching on twice changes nothing.
    const Case cases[] = {
        {"TurnOffSound", &AudioController::TurnOffSound, false, true},
        {"ToggleSound", &AudioController::ToggleSound, false, true},
        {"TurnOffBackgroundMusic", &AudioController::TurnOffBackgroundMusic, true, false},
        {"ToggleBackgroundMusic", &AudioController::ToggleBackgroundMusic, true, false},
        {"TurnOnSound", &AudioController::TurnOnSound, true, true},
        {"TurnOnBackgroundMusic", &AudioController::TurnOnBackgroundMusic, true, true},
    };
    BootAudio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have stored a 0, so both keys go back to 1 before the controller
        // reads them.
        prefs().SetInt(PrefKeys::isSoundOn, 1);
        prefs().SetInt(PrefKeys::isBackgroundMusicOn, 1);
        // A taken slot is not handed over to a newcomer, so it is emptied for the controller of
        // this case.
        Master::Audio.Clear();
        AudioController* audio = Spawn();
        (audio->*c.op)();
        EXPECT_EQ(audio->isSoundOn, c.soundOn);
        EXPECT_EQ(audio->isBackgroundMusicOn, c.musicOn);
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(prefs().GetInt(PrefKeys::isSoundOn, -1), c.soundOn ? 1 : 0);
        EXPECT_EQ(prefs().GetInt(PrefKeys::isBackgroundMusicOn, -1), c.musicOn ? 1 : 0);
        // Mutes at once, before any frame.
        EXPECT_EQ(sys->effectsMuted(), !c.soundOn);
        EXPECT_EQ(sys->musicMuted(), !c.musicOn);

        // A later start reads them back.
        Master::Audio.Clear();
        AudioController* next = Spawn("Next");
        EXPECT_EQ(next->isSoundOn, c.soundOn);
        EXPECT_EQ(next->isBackgroundMusicOn, c.musicOn);
        // Both controllers go, and the step completes it, so neither can drive the mutes during
        // the next case.
        world().Destroy(audio->gameObject());
        world().Destroy(next->gameObject());
        Step();
    }
    // The switch writes ask for a durable save.
    Quit();
    // The last case ends with both switches on, so both lines must hold 1. The whole text is
    // printed when one is missing.
    const std::string text = [&] {
        std::ifstream in(dataDir() / "prefs.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    EXPECT_NE(text.find("i isSoundOn 1"), std::string::npos) << text;
    EXPECT_NE(text.find("i isBackgroundMusicOn 1"), std::string::npos) << text;
}

TEST_F(AudioControllerTest, OnlyOneMeansOn) {
    BootAudio();
    // A test for non-zero would take 2 as on; the switch is on for exactly 1.
    prefs().SetInt(PrefKeys::isSoundOn, 2);
    prefs().SetInt(PrefKeys::isBackgroundMusicOn, 0);
    AudioController* audio = Spawn();
    EXPECT_FALSE(audio->isSoundOn);
    EXPECT_FALSE(audio->isBackgroundMusicOn);
}

TEST_F(AudioControllerTest, WithSoundOffASoundStillStartsSilentlyAndIsHeardWhenSwitchedOn) {
    BootAudio();
    AudioController* audio = Spawn();
    audio->TurnOffSound();
    // The call is not dropped while sound is off: the clip takes a channel and runs there at
    // volume 0.
    audio->PlaySound("snd_getGold", 0.6f);
    EXPECT_EQ(sys->PlayingOneShots(), std::vector<std::string>{"snd_getGold"});
    EXPECT_FLOAT_EQ(OneShotVolume("snd_getGold"), 0.0f);
    // Ten frames are about 0.17 s of a 2 s clip, so the sound is still running when it is switched
    // on below.
    Step(10);
    EXPECT_FLOAT_EQ(OneShotVolume("snd_getGold"), 0.0f);

    audio->TurnOnSound();
    Step();
    // The same sound, not started again, now at its own volume.
    EXPECT_EQ(sys->PlayingOneShots(), std::vector<std::string>{"snd_getGold"});
    EXPECT_FLOAT_EQ(OneShotVolume("snd_getGold"), 0.6f);
}

TEST_F(AudioControllerTest, SoundsOverlapAtTheirVolumesAndMinusOneMeansTheDefault) {
    BootAudio();
    AudioController* audio = Spawn();
    // This is the fallback volume. Leaving the argument out and passing -1 both lead to it, so two
    // of the three sounds play at 0.5.
    audio->volumne = 0.5f;
    audio->PlaySound("snd_click", 0.3f);
    audio->PlaySound("snd_explosion");
    audio->PlaySound("snd_getGold", -1.0f);
    Step();
    // The list comes in the order the sounds were started.
    EXPECT_EQ(sys->PlayingOneShots(),
              (std::vector<std::string>{"snd_click", "snd_explosion", "snd_getGold"}));
    EXPECT_FLOAT_EQ(OneShotVolume("snd_click"), 0.3f);
    EXPECT_FLOAT_EQ(OneShotVolume("snd_explosion"), 0.5f);
    EXPECT_FLOAT_EQ(OneShotVolume("snd_getGold"), 0.5f);
}

TEST_F(AudioControllerTest, TheRegistryButtonClickIsPlayedAtItsVolume) {
    BootAudio();
    Master::PlaySoundButtonClick();  // no controller yet: nothing, no crash
    Step();
    EXPECT_EQ(sys->PlayingOneShotCount(), 0);
    // The returned pointer is not needed, since the click finds the controller through
    // Master::Audio.
    Spawn();
    Master::PlaySoundButtonClick();
    Step();
    EXPECT_FLOAT_EQ(OneShotVolume("snd_click"), Master::kClickVolume);
}

TEST_F(AudioControllerTest, ASoundWithoutAClipPlaysNothingAndReportsNothing) {
    BootAudio();
    AudioController* audio = Spawn();
    std::string captured;
    // Capture holds a pointer to a local string, so it must be reset before the test returns.
    kv::Log::SetCapture(&captured);
    audio->PlaySound("snd_noSuchSound", 1.0f);
    audio->PlaySound("UnitShoots/snd_unitShoot_03_upgraded");
    Step();
    kv::Log::SetCapture(nullptr);
    EXPECT_EQ(sys->PlayingOneShotCount(), 0);
    EXPECT_EQ(captured, "");
}

TEST_F(AudioControllerTest, StopSoundCutsEffectsAndLeavesMusic) {
    BootAudio();
    AudioController* audio = Spawn();
    audio->PlayBackgroundMusic("bg_gameplay", 0.7f, true);
    audio->PlaySound("snd_click");
    audio->PlaySound("snd_explosion");
    // The checks follow without a step, so the channels have to be free as soon as the call
    // returns.
    audio->StopSound();
    EXPECT_EQ(sys->PlayingOneShotCount(), 0);
    EXPECT_TRUE(audio->IsMusicPlaying());
    // The effects player works again at once.
    audio->PlaySound("snd_click");
    EXPECT_EQ(sys->PlayingOneShotCount(), 1);
}

TEST_F(AudioControllerTest, MenuMusicWithoutRestartKeepsRunningAndWithRestartStartsAgain) {
    BootAudio();
    AudioController* audio = Spawn();
    audio->PlayBackgroundMusic("bg_menu", 0.4f, false);
    EXPECT_EQ(counting->musicStarts, 1);
    EXPECT_EQ(audio->CurrentMusicName(), "bg_menu");
    EXPECT_FLOAT_EQ(sys->MusicVolume(), 0.4f);
    Step(30);

    // The same music is already playing and no restart is asked for, so the whole call is ignored,
    // its new volume included: 0.4 stays and 0.9 is lost.
    audio->PlayBackgroundMusic("bg_menu", 0.9f, false);
    EXPECT_EQ(counting->musicStarts, 1);
    EXPECT_FLOAT_EQ(sys->MusicVolume(), 0.4f);

    audio->PlayBackgroundMusic("bg_menu", 0.9f, true);
    EXPECT_EQ(counting->musicStarts, 2);
    EXPECT_FLOAT_EQ(sys->MusicVolume(), 0.9f);

    // Another name, or the same one after a stop, starts whatever the flag says.
    audio->PlayBackgroundMusic("bg_gameplay", -1.0f, false);
    EXPECT_EQ(counting->musicStarts, 3);
    EXPECT_EQ(audio->CurrentMusicName(), "bg_gameplay");
    EXPECT_FLOAT_EQ(sys->MusicVolume(), audio->volumne);
    // The name stays the same after a stop, so the next call can start it only by looking at
    // whether music is playing.
    audio->StopBackgroundMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
    audio->PlayBackgroundMusic("bg_gameplay", 0.7f, false);
    EXPECT_EQ(counting->musicStarts, 4);
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(AudioControllerTest, MissingMusicLeavesTheCurrentOnePlaying) {
    BootAudio();
    AudioController* audio = Spawn();
    audio->PlayBackgroundMusic("bg_menu", 0.4f, false);
    // Even with restart set, the lookup has to fail before the running music is touched.
    audio->PlayBackgroundMusic("bg_noSuchMusic", 0.4f, true);
    EXPECT_EQ(counting->musicStarts, 1);
    EXPECT_EQ(audio->CurrentMusicName(), "bg_menu");
    EXPECT_TRUE(audio->IsMusicPlaying());
}

TEST_F(AudioControllerTest, EachSwitchMutesOnlyItsPlayerAndNothingStops) {
    BootAudio();
    AudioController* audio = Spawn();
    audio->PlayBackgroundMusic("bg_gameplay", 0.7f, true);
    audio->PlaySound("snd_explosion", 0.8f);
    Step();

    audio->TurnOffBackgroundMusic();
    Step(5);
    EXPECT_TRUE(audio->IsMusicPlaying());
    // This reads the volume that reached the backend, where a mute shows as 0 while the music
    // keeps its place.
    EXPECT_FLOAT_EQ(counting->MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(OneShotVolume("snd_explosion"), 0.8f);

    audio->TurnOnBackgroundMusic();
    audio->TurnOffSound();
    Step(5);
    EXPECT_FLOAT_EQ(counting->MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(OneShotVolume("snd_explosion"), 0.0f);
    EXPECT_EQ(counting->musicStarts, 1);
}

TEST_F(AudioControllerTest, SwitchSetDirectlyIsAppliedByTheNextFrame) {
    BootAudio();
    AudioController* audio = Spawn();
    audio->PlayBackgroundMusic("bg_menu", 0.4f, false);
    Step();
    // A plain field write calls no method, so the mute can come only from the controller's own
    // frame update.
    audio->isBackgroundMusicOn = false;
    Step();
    EXPECT_TRUE(sys->musicMuted());
    EXPECT_FLOAT_EQ(counting->MusicVolume(), 0.0f);
}

TEST_F(AudioControllerTest, ASecondControllerIsNotRegisteredAndCannotUndoASwitch) {
    BootAudio();
    AudioController* first = Spawn("First");
    AudioController* second = Spawn("Second");
    EXPECT_EQ(Master::Audio.Get(), first);
    first->TurnOffSound();
    EXPECT_TRUE(second->isSoundOn);  // read before the switch
    // The second controller still believes sound is on. If it applied its switches each frame as
    // well, it would lift the mute within these three frames.
    Step(3);
    EXPECT_TRUE(sys->effectsMuted());
    EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
    EXPECT_TRUE(second->gameObject()->dontDestroyOnLoad());
}

TEST_F(AudioControllerTest, TakesTheFirstSourceForMusicAndTheSecondForEffects) {
    BootAudio();
    AudioController* withTwo = Spawn("Two", 2);
    auto sources = withTwo->gameObject()->GetComponents<kv::AudioSource>();
    // The size is asserted because the next two lines index into the list.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(withTwo->audioSource_Background.Get(), sources[0]);
    EXPECT_EQ(withTwo->audioSource_OneShot.Get(), sources[1]);

    Master::Audio.Clear();
    AudioController* bare = Spawn("Bare");
    EXPECT_FALSE(bare->audioSource_Background);
    EXPECT_FALSE(bare->audioSource_OneShot);
    // The game sounds either way.
    bare->PlayBackgroundMusic("bg_menu", 0.4f, false);
    bare->PlaySound("snd_click", 0.3f);
    EXPECT_TRUE(bare->IsMusicPlaying());
    EXPECT_EQ(sys->PlayingOneShotCount(), 1);
}

TEST_F(AudioControllerTest, SurvivesASceneLoadAndTheMusicGoesOn) {
    AddResource("Scenes/AudioA.xml",
                R"(<Scene format="1"><Object name="Audio"><AudioController/></Object></Scene>)");
    AddResource("Scenes/AudioB.xml", R"(<Scene format="1"><Object name="Other"/></Scene>)");
    BootAudio();
    ASSERT_TRUE(LoadScene("AudioA"));
    AudioController* audio = Master::Audio.Get();
    ASSERT_NE(audio, nullptr);
    audio->PlayBackgroundMusic("bg_menu", 0.4f, false);
    // AudioB has no controller of its own, so the registry can still point to one only if the
    // first object outlived its scene.
    ASSERT_TRUE(LoadScene("AudioB"));
    Step();
    EXPECT_EQ(Master::Audio.Get(), audio);
    EXPECT_FALSE(audio->IsDestroyed());
    EXPECT_TRUE(audio->IsMusicPlaying());
}

}  // namespace
