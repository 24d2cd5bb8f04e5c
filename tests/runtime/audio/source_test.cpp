// Sources in a headless run: they advance by game time, so isPlaying, time and clip lengths hold
// without a device; the lifecycle (play on creation, hiding, destruction, cloning) drives them.
#include "audio_fixture.h"
#include "runtime/core/time.h"

namespace tf::test {
namespace {

using SourceTest = AudioTest;
// Turns seconds into frame counts below; the expected times hold only while Step advances by this
// same length by default.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(SourceTest, NonLoopingSourceStopsAfterLengthOverPitch) {
  struct Case {
    float pitch;
    float seconds;  // clip length 1 s / pitch
  };
  // With pitch 3 the clip lasts 1/3 s, or 20 frames. After 18 frames time() is 18 / 60 * 3 = 0.9
  // clip seconds and the source still plays; three more frames make 21, one past the end.
  for (Case c : {Case{1, 1}, Case{2, 0.5f}, Case{0.5f, 2}, Case{3, 1.0f / 3}}) {
    SoundPlayer* source = NewSource(OneSecondClip());
    source->pitch = c.pitch;
    source->Play();
    // Adding 0.5 rounds to the nearest frame. The cast alone truncates, so a quotient a hair under
    // 30 would give 29.
    int frames = int(c.seconds / kFrame + 0.5f);
    Step(frames - 2);
    EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch << ", 2 frames before the end";
    EXPECT_NEAR(source->time(), (frames - 2) * kFrame * c.pitch, 1e-3) << "time counts clip seconds";
    Step(3);
    EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch << ", 1 frame after the end";
  }
}

TEST_F(SourceTest, LoopingSourceKeepsPlayingAndItsTimeWraps) {
  SoundPlayer* source = NewSource(OneSecondClip());
  source->loop = true;
  source->Play();
  StepSeconds(2.5f);
  EXPECT_TRUE(source->isPlaying());
  // 2.5 s through a clip of 1 s is two full passes and a half, so the time reads 0.5 and not 2.5.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3);
  source->loop = false;
  // From 0.5 another 0.6 s would reach 1.1, past the end at 1, where the source now has to stop
  // instead of wrapping.
  StepSeconds(0.6f);
  EXPECT_FALSE(source->isPlaying()) << "turning the loop off lets the clip end";
}

TEST_F(SourceTest, PauseKeepsThePlaceUnPauseContinuesAndPlayRestarts) {
  SoundPlayer* source = NewSource(OneSecondClip());
  source->Play();
  StepSeconds(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Two seconds is longer than the whole clip, so a source that ran on while paused could not
  // still stand at 0.25.
  StepSeconds(2);
  EXPECT_NEAR(source->time(), 0.25f, 1e-3);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.25f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-3);
  // Called while the source is playing at 0.5, so Play restarts from the beginning even without a
  // Stop before it.
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0);
  source->Stop();
  source->UnPause();
  EXPECT_FALSE(source->isPlaying()) << "UnPause resumes only a paused source";
}

TEST_F(SourceTest, GamePauseDoesNotPauseSound) {
  SoundPlayer* source = NewSource(OneSecondClip());
  source->Play();
  Time::SetTimeScale(0);
  // Longer than the clip of 1 s; on scaled time the source would not have moved at all and would
  // still be playing.
  StepSeconds(1.1f);
  EXPECT_FALSE(source->isPlaying()) << "sound runs on unscaled time";
}

TEST_F(SourceTest, PlayOnCreationPlaysWhenShownAndHidingStops) {
  GameObject* object = engine.CreateObject("pooled");
  // Hidden before the component is added, which leaves time to set the clip: the source starts
  // when the object is shown, and by then it has something to play. Nothing here calls Play or
  // sets playOnCreation, so the test also rests on that field's default.
  object->SetShown(false);
  auto* source = object->AddComponent<SoundPlayer>();
  source->clip = OneSecondClip();
  EXPECT_FALSE(source->isPlaying()) << "an inactive object's source does not play";
  object->SetShown(true);
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.5f);
  object->SetShown(false);
  EXPECT_FALSE(source->isPlaying());
  object->SetShown(true);
  EXPECT_TRUE(source->isPlaying()) << "a pooled object plays again when shown";
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(SourceTest, PlayNeedsAClipAndAnEnabledComponent) {
  SoundPlayer* silent = NewSource(nullptr);
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
  SoundPlayer* disabled = NewSource(OneSecondClip());
  disabled->SetEnabled(false);
  // A Play on a disabled source is ignored. The test calls Play again after enabling and does not
  // rely on the earlier call being remembered.
  disabled->Play();
  EXPECT_FALSE(disabled->isPlaying());
  disabled->SetEnabled(true);
  disabled->Play();
  EXPECT_TRUE(disabled->isPlaying());
  disabled->SetEnabled(false);
  EXPECT_FALSE(disabled->isPlaying()) << "disabling stops";
}

TEST_F(SourceTest, CloneOfAPlayOnCreationSourcePlaysItsOwnVoice) {
  GameObject* original = engine.CreateTemplate("template");
  auto* source = original->AddComponent<SoundPlayer>();
  source->clip = OneSecondClip();
  source->loop = true;
  GameObject* a = Instantiate(*original);
  // Half a second between the two clones sets their times apart, 0.5 and 0, which shows that each
  // has a voice of its own.
  StepSeconds(0.5f);
  GameObject* b = Instantiate(*original);
  auto* first = a->GetComponent<SoundPlayer>();
  auto* second = b->GetComponent<SoundPlayer>();
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_NEAR(first->time(), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(second->time(), 0);
  EXPECT_EQ(mixer.playingVoiceCount(), 2) << "templates never play";
}

TEST_F(SourceTest, DestroyedSourceFreesItsVoiceForReuse) {
  SoundPlayer* source = NewSource(OneSecondClip());
  source->Play();
  Destroy(source->gameObject());
  // Destroy takes effect at the end of the frame, so the voice is given back only once a frame has
  // run.
  Step();
  EXPECT_EQ(mixer.playingVoiceCount(), 0);
  SoundPlayer* next = NewSource(OneSecondClip());
  next->Play();
  EXPECT_TRUE(next->isPlaying());
  EXPECT_EQ(mixer.playingVoiceCount(), 1);
}

TEST_F(SourceTest, InstantSoundPlaysOnceForTheClipLength) {
  // A one-shot tied to a short-lived object of its own.
  auto clip = ConstantClip(AudioClip::kSampleRate / 2, 0.1f);
  // Half of kSampleRate samples make a clip of 0.5 s: the check after 0.45 s falls inside it and
  // the one after 0.55 s past its end.
  PlayInstantSound(clip);
  GameObject* object = engine.FindObject("Instant Sound");
  ASSERT_NE(object, nullptr);
  // Held as a Ref because the object goes away by itself during the test; the Ref then turns null
  // where a plain pointer would dangle.
  Ref<SoundPlayer> alive = object->GetComponent<SoundPlayer>();
  StepSeconds(0.45f);
  EXPECT_TRUE(alive && alive->isPlaying());
  StepSeconds(0.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

TEST_F(SourceTest, OperationsAreCallableByName) {
  SoundPlayer* source = NewSource(OneSecondClip());
  const ComponentType& type = source->Type();
  // ASSERT here, because the call below uses the result of FindMethod without a null check; the
  // fields are only looked up, so EXPECT is enough for them.
  for (const char* name : {"Play", "Pause", "UnPause", "Stop"}) ASSERT_NE(type.FindMethod(name), nullptr) << name;
  for (const char* name : {"clip", "volume", "pitch", "loop", "playOnCreation"}) EXPECT_NE(type.FindField(name), nullptr) << name;
  type.FindMethod("Play")->call(*source, 0);
  EXPECT_TRUE(source->isPlaying());
}

} // namespace
} // namespace tf::test
