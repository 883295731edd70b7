/*
 * Runs game events, from single casts to whole shell frames, against a RecordingAudio installed as
 * the audio device and compares what reached it with an exact list. A table of cases feeds one
 * parameterised test, which builds a scene, clears the recording and fires the event. Other tests
 * step the clock by hand to check repeats, voices, refusals and muting, or call the pan and gain
 * arithmetic and the clip loader directly. Scenes live in globals such as player and boss, so a
 * player must exist before a spell is cast.
 */
#include "core/sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "combat/drop.h"
#include "combat/projectile.h"
#include "combat/spell.h"
#include "combat/spells.h"
#include "core/tables.h"
#include "minds/figure_ai.h"
#include "minds/figure_human.h"
#include "object_list_inspection.h"
#include "platform/audio.h"
#include "platform/recording_audio.h"
#include "shell_fixture.h"
#include "test_files.h"

namespace {

// A figure placed exactly, as the game would make it.
template <class T>
std::shared_ptr<T> Place(std::shared_ptr<T> f, int skin, const FigureSettings& s, float x,
                         float y) {
  f->Init(skin, s, static_cast<int>(x), static_cast<int>(y));
  f->posx = x;
  f->posy = y;
  return f;
}
void MakePlayer(float x, float y) { player = Place(TFigureHuman::New(), 0, player_settings, x, y); }
std::shared_ptr<TFigureAI> Minion(float x, float y) {
  return Place(TFigureAI::New(), 1, minion_settings, x, y);
}
// The player at (300, 300) facing a minion 100 px to the right.
std::shared_ptr<TFigureAI> Duel() {
  MakePlayer(300, 300);
  return Minion(400, 300);
}
// Ticks until the projectiles in flight have struck or left.
void FlyOut() {
  // The cap of 200 ticks ends the loop even if a projectile stays in the list, so a test cannot
  // hang here.
  for (int t = 0; t < 200 && !projectile_list.Empty(); ++t) TProjectile::UpdateAll();
}

// The real shell and sounds, heard through a recording back end.
class SoundTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Installing a device starts the ambient loop on it at once, so the recording is cleared
    // before a test begins to count.
    InstallAudio(&sound);
    sound.Clear();
  }
  void TearDown() override {
    InstallAudio(nullptr);
    ShellTest::TearDown();
  }

  // Keeps the one-shot sounds in the order they were started and skips looping ones. Comparing the
  // result with a list therefore checks number, order and identity together.
  std::vector<Sfx> Played() const {
    std::vector<Sfx> played;
    for (const auto& call : sound.Calls()) {
      if (!call.loop) played.push_back(static_cast<Sfx>(call.id));
    }
    return played;
  }

  RecordingAudio sound;
};

struct EventCase {
  // The suite's name generator makes this part of the test name, so it must be unique and hold
  // only letters, digits and underscores.
  std::string name;
  std::function<void()> before;  // builds the scene
  std::function<void()> event;   // the moment the sounds belong to
  std::vector<Sfx> expected;
  friend void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }
};

class SoundOfEvent : public SoundTest, public ::testing::WithParamInterface<EventCase> {};

// Each event is heard once, at its moment, and nothing else with it.
TEST_P(SoundOfEvent, PlaysItsSoundOnce) {
  const EventCase& c = GetParam();
  c.before();
  // Building the scene can make sounds of its own, such as the cast before a projectile strikes,
  // and those must not count towards the event.
  sound.Clear();
  c.event();
  EXPECT_EQ(Played(), c.expected);
}

void Cast(int spell) { spells[spell]->Cast(*player); }
void Nothing() {}
FrameInput Frame(int time) {
  FrameInput in;
  in.time = time;
  in.mouse_x = 5;
  in.mouse_y = 5;
  return in;
}

INSTANTIATE_TEST_SUITE_P(
    Events, SoundOfEvent,
    ::testing::Values(
        EventCase{
            "cast_light_attack", [] { MakePlayer(300, 300); }, [] { Cast(0); }, {Sfx::kCastAttack}},
        EventCase{
            "cast_heavy_attack", [] { MakePlayer(300, 300); }, [] { Cast(1); }, {Sfx::kCastHeavy}},
        EventCase{"cast_freeze", [] { MakePlayer(300, 300); }, [] { Cast(2); }, {Sfx::kCastFreeze}},
        EventCase{"cast_weaken", [] { MakePlayer(300, 300); }, [] { Cast(3); }, {Sfx::kCastWeaken}},
        EventCase{"cast_bomb", [] { MakePlayer(300, 300); }, [] { Cast(4); }, {Sfx::kCastBomb}},
        EventCase{"heal", [] { MakePlayer(300, 300); }, [] { Cast(5); }, {Sfx::kHeal}},
        EventCase{"mana", [] { MakePlayer(300, 300); }, [] { Cast(6); }, {Sfx::kMana}},
        EventCase{"cleanse", [] { MakePlayer(300, 300); }, [] { Cast(7); }, {Sfx::kCleanse}},
        EventCase{"light_attack_strikes", [] { Duel(), Cast(0); }, FlyOut, {Sfx::kHit}},
        EventCase{"heavy_attack_strikes", [] { Duel(), Cast(1); }, FlyOut, {Sfx::kHit}},
        EventCase{"freeze_strikes", [] { Duel(), Cast(2); }, FlyOut, {Sfx::kFrozen}},
        EventCase{"weaken_strikes", [] { Duel(), Cast(3); }, FlyOut, {Sfx::kWeakened}},
        // Three figures take the bomb's damage; the burst is one sound.
        EventCase{"bomb_bursts",
                  [] {
                    // Duel puts the target at (400, 300); the two further minions stand 30 px off
                    // on both axes, about 42 px from it, so the one burst reaches all three.
                    Duel();
                    Minion(430, 330);
                    Minion(430, 270);
                    Cast(4);
                  },
                  FlyOut,
                  {Sfx::kBurst}},
        EventCase{"a_projectile_leaving_the_map_is_silent",
                  [] {
                    MakePlayer(300, 300);
                    Cast(0);
                  },
                  FlyOut,
                  {}},
        EventCase{"minion_dies",
                  [] {
                    Duel();
                    Items(figure_list)[1]->health = -1000;
                  },
                  [] { TFigure::UpdateAll(); },
                  {Sfx::kDeathMinion}},
        EventCase{"boss_dies",
                  [] {
                    MakePlayer(300, 300);
                    boss = Place(TFigureAI::New(), 2, boss_settings, 600, 300);
                    boss->health = -1000;
                  },
                  [] { TFigure::UpdateAll(); },
                  {Sfx::kDeathBoss}},
        EventCase{"drop_collected",
                  [] {
                    MakePlayer(300, 300);
                    TDrop::New()->Init(305, 300, 1, 2);
                  },
                  [] { TDrop::UpdateAll(); },
                  {Sfx::kPickup}},
        EventCase{"drop_out_of_reach_is_silent",
                  [] {
                    MakePlayer(300, 300);
                    // With the case above, this brackets the pickup reach: a drop 5 px away is
                    // collected and one 30 px away is not.
                    TDrop::New()->Init(330, 300, 1, 2);
                  },
                  [] { TDrop::UpdateAll(); },
                  {}},
        EventCase{"menu_button_pressed",
                  Nothing,
                  [] {
                    FrameInput in = Frame(1000);
                    in.mouse_x = 512;
                    in.mouse_y = 128;
                    in.mouse_hits = 1;
                    RunFrame(in, 1);
                  },
                  {Sfx::kButton}},
        EventCase{"won",
                  [] {
                    StartGame(1000);
                    boss->health = -10000000;
                  },
                  [] { RunFrame(Frame(1000), 1); },
                  {Sfx::kDeathBoss, Sfx::kWin}},
        EventCase{"lost",
                  [] {
                    StartGame(1000);
                    player->health = -10000000;
                  },
                  [] { RunFrame(Frame(1000), 1); },
                  {Sfx::kDeathPlayer, Sfx::kLoss}},
        EventCase{"player_asks_for_a_spell_without_its_item",
                  [] {
                    StartGame(1000);
                    player->itemcount[0] = 0;
                  },
                  [] {
                    FrameInput in = Frame(1000);
                    in.spell_key_hits[5] = 1;
                    RunFrame(in, 1);
                  },
                  {Sfx::kDenied}},
        // Under a quarter of the player's health a heartbeat warns.
        EventCase{"health_falls_low",
                  [] {
                    StartGame(1000);
                    player->health = player->healthmax / 4 - 20000;
                  },
                  [] { RunFrame(Frame(1000), 1); },
                  {Sfx::kLowHealth}},
        EventCase{"health_at_a_quarter_is_silent",
                  [] {
                    StartGame(1000);
                    player->health = player->healthmax / 4;
                  },
                  [] { RunFrame(Frame(1000), 1); },
                  {}}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return info.param.name; });

// The heartbeat repeats while the health stays low, not every frame, and
// stops once the player has healed.
TEST_F(SoundTest, TheLowHealthHeartbeatRepeatsWhileTheHealthStaysLow) {
  StartGame(1000);
  player->health = player->healthmax / 10;
  // These frames share the heartbeat's state. The beat at 1000 is followed by silence at 2000 and
  // a beat at 2300, so the interval must be more than 1000 ms and at most 1300 ms.
  const struct {
    int time;
    bool beats;
  } frames[] = {{1000, true}, {1016, false}, {2000, false}, {2300, true}, {2400, false}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f.time);
    sound.Clear();
    RunFrame(Frame(f.time), 1);
    EXPECT_EQ(Played(), f.beats ? std::vector<Sfx>{Sfx::kLowHealth} : std::vector<Sfx>{});
  }
  // The next frame comes 2700 ms after the last beat, longer than the interval, so its silence
  // comes from the recovered health and not from waiting.
  player->health = player->healthmax / 2;
  sound.Clear();
  RunFrame(Frame(5000), 1);
  EXPECT_EQ(Played(), std::vector<Sfx>{});
}

TEST_F(SoundTest, TheAmbientLoopStartsWithTheDeviceAndEverySoundIsHandedOver) {
  RecordingAudio other;
  InstallAudio(&other);
  ASSERT_EQ(other.Calls().size(), 1u);
  EXPECT_TRUE(other.Calls()[0].loop);
  EXPECT_EQ(other.Calls()[0].id, static_cast<int>(Sfx::kAmbient));
  EXPECT_EQ(other.Registered().size(), static_cast<std::size_t>(kSfxCount));
  InstallAudio(&sound);
}

// A press the spell refuses is answered once, however many ticks its frame
// runs; a press that casts in a later tick of the frame is not refused.
TEST_F(SoundTest, ARefusedPressSaysNoOncePerPress) {
  StartGame(1000);
  FrameInput press = Frame(1000);
  press.spell_key_hits[1] = 1;  // heavy attack: needs a full gauge

  // Four ticks bring back at most 40000 energy, far below the 1000000 needed, so no tick can cast
  // and still just one denial is heard.
  player->energy = 0;
  RunFrame(press, 4);
  EXPECT_EQ(Played(), std::vector<Sfx>{Sfx::kDenied});

  // 10000 energy come back per tick: the third tick of this frame casts.
  sound.Clear();
  // 975000 energy grows to 985000, 995000 and then past the threshold in the third tick. The two
  // earlier ticks must leave no denial, and the fourth must add neither a second cast nor a
  // refusal.
  player->energy = 1000000 - 25000;
  press.time = 2000;
  RunFrame(press, 4);
  EXPECT_EQ(Played(), std::vector<Sfx>{Sfx::kCastHeavy});

  // A frame without a press says nothing, even with nothing castable.
  sound.Clear();
  player->energy = 0;
  RunFrame(Frame(3000), 4);
  EXPECT_EQ(Played(), std::vector<Sfx>{});
}

TEST(SoundArithmetic, PanFollowsTheWindowsXAndGainFallsGentlyWithDistance) {
  struct Pan {
    float x, pan;
  };
  // The pan runs linearly from the window's centre at 512 to 0.6 at either edge, so x = 256 gives
  // -256 / 512 * 0.6 = -0.3. Points outside the window keep the value of the nearest edge.
  for (const Pan& c : {Pan{512, 0}, Pan{0, -0.6f}, Pan{1024, 0.6f}, Pan{256, -0.3f},
                       Pan{-400, -0.6f}, Pan{5000, 0.6f}}) {
    EXPECT_NEAR(PanOf(c.x), c.pan, 1e-6) << "x " << c.x;
  }
  struct Gain {
    float d, gain;
  };
  // The samples fit 1 - d / 2000 with a floor of one half: 500 px gives 0.75, and from 1000 px on
  // the gain stays at 0.5.
  for (const Gain& c : {Gain{0, 1}, Gain{500, 0.75f}, Gain{1000, 0.5f}, Gain{4000, 0.5f}}) {
    EXPECT_NEAR(GainAt(c.d), c.gain, 1e-6) << "distance " << c.d;
  }
  struct Sides {
    float pan;
    int left, right;
  };
  // The nearer side stays at 255 and the other is scaled by 1 - |pan|, so 0.6 leaves 255 * 0.4 =
  // 102. Values beyond 1 are clamped, which is why -3 silences the right side completely.
  for (const Sides& c : {Sides{0, 255, 255}, Sides{-0.6f, 255, 102}, Sides{0.6f, 102, 255},
                         Sides{1, 0, 255}, Sides{-3, 255, 0}}) {
    EXPECT_EQ(PanGains(c.pan), std::make_pair(c.left, c.right)) << "pan " << c.pan;
  }
}

TEST_F(SoundTest, APlacedSoundIsPannedByXAndQuieterAwayFromTheListener) {
  SetListener(100, 300);
  PlaySoundAt(Sfx::kHit, 100, 300);
  // A second kHit at the same game_time would be dropped as a repeat within one frame.
  game_time += 20;
  PlaySoundAt(Sfx::kHit, 900, 600);  // 854 px away
  ASSERT_EQ(sound.Calls().size(), 2u);
  const float v = InfoOf(Sfx::kHit).volume;
  EXPECT_NEAR(sound.Calls()[0].volume, v, 1e-6);
  // The pan depends on the place in the window, not on the offset from the listener: a sound right
  // at the listener is still panned left.
  EXPECT_NEAR(sound.Calls()[0].pan, PanOf(100), 1e-6);
  EXPECT_NEAR(sound.Calls()[1].volume, v * GainAt(854.4004f), 1e-4);
  EXPECT_NEAR(sound.Calls()[1].pan, PanOf(900), 1e-6);
}

// A sound has a few voices: starts beyond them, and a second start in the
// same frame, are left out until a voice has played to its end.
TEST_F(SoundTest, EachSoundHasAFewVoices) {
  const int length = sound_clips[static_cast<std::size_t>(Sfx::kHit)]->LengthMs();
  // The step at 1050 needs the voice started at 1000 to be still playing, so a clip of 50 ms or
  // less would break the table.
  ASSERT_GT(length, 60);
  ASSERT_EQ(InfoOf(Sfx::kHit).voices, 3);
  struct Step {
    int time;
    Sfx sound;
    bool heard;
  };
  const Step steps[] = {
      {1000, Sfx::kHit, true},          {1000, Sfx::kHit, false},  // the same frame
      {1016, Sfx::kHit, true},          {1033, Sfx::kHit, true},
      {1050, Sfx::kHit, false},         {1050, Sfx::kCastAttack, true},  // its own voices
      {1000 + length, Sfx::kHit, true},  // the first voice has ended
  };
  // Clearing empties only the recording. Voices stay busy from step to step, so the steps depend
  // on their order: the starts at 1000, 1016 and 1033 fill all three voices, and at 1000 + length
  // just the first is free again.
  for (const Step& s : steps) {
    sound.Clear();
    game_time = s.time;
    PlaySound(s.sound);
    EXPECT_EQ(sound.Calls().size(), s.heard ? 1u : 0u)
        << "sound " << static_cast<int>(s.sound) << " at " << s.time;
  }
}

TEST_F(SoundTest, MSilencesEverythingAndShowsItBriefly) {
  const auto notice_frame = [&](int time) {
    rec.Clear();
    RunFrame(Frame(time), 1);
    return rec.Calls().size();
  };
  const std::size_t plain = notice_frame(1000);

  FrameInput m = Frame(2000);
  m.mute_hits = 1;
  RunFrame(m, 1);
  EXPECT_TRUE(Muted());
  EXPECT_TRUE(sound.Muted()) << "the loop is silenced too";
  EXPECT_GT(notice_frame(2500), plain) << "the notice shows";
  EXPECT_EQ(notice_frame(4000), plain) << "and goes again";
  sound.Clear();
  PlaySound(Sfx::kButton);
  EXPECT_TRUE(sound.Calls().empty());

  m.time = 5000;
  RunFrame(m, 1);
  EXPECT_FALSE(Muted());
  EXPECT_FALSE(sound.Muted());
  game_time = 5100;
  PlaySound(Sfx::kButton);
  // The recording was last cleared while muted, so this also checks that the unmuting frame
  // started no one-shot sound.
  EXPECT_EQ(Played(), std::vector<Sfx>{Sfx::kButton});
}

TEST(SoundFiles, AMissingOrBrokenFileIsNamed) {
  TempDir dir;
  WriteText(dir / "Broken.wav", "RIFF....WAVEfmt nonsense");
  for (const std::string& path : {dir / "Missing.wav", dir / "Broken.wav"}) {
    try {
      SoundClip::Load(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

}  // namespace
