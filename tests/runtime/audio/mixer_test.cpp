// The mixer's output for known clips: resampling by pitch, volumes, loops, stereo, one-shots and
// the soft clipper.
#include <cmath>

#include <gmock/gmock.h>

#include "audio_fixture.h"
#include "runtime/audio/soft_clip.h"

namespace tf::test {
namespace {

using MixerTest = AudioTest;
using ::testing::Each;
using ::testing::FloatEq;
using ::testing::FloatNear;

TEST_F(MixerTest, PitchTwoReadsEverySecondFrameAndEndsInHalfTheFrames) {
  // Frame k of the ramp holds k * 0.01, so an output value tells which clip frame was read. At
  // pitch 2, output frame 7 reads clip frame 14 and gives 0.14.
  SoundPlayer* source = NewSource(RampClip(40));
  source->pitch = 2;
  source->Play();
  std::vector<float> out = Mix(30);
  for (int n = 0; n < 20; ++n) {
    EXPECT_FLOAT_EQ(out[2 * n], 0.02f * float(n)) << "frame " << n;
    EXPECT_FLOAT_EQ(out[2 * n + 1], out[2 * n]) << "a mono clip feeds both channels";
  }
  // The clip is used up after 20 frames. Mix fills its buffer with -99 beforehand, so zeros here
  // prove that the mixer wrote the silence itself.
  for (int n = 20; n < 30; ++n) EXPECT_FLOAT_EQ(out[2 * n], 0) << "frame " << n;
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0) << "a finished source rewinds";
}

TEST_F(MixerTest, PitchHalfInterpolatesBetweenFrames) {
  SoundPlayer* source = NewSource(RampClip(10));
  source->pitch = 0.5f;
  source->Play();
  // Output frame n reads clip position n / 2: frame 3 lies halfway between 0.01 and 0.02 and gives
  // 0.015. Eighteen frames end at position 8.5, so each value still has a clip frame on both
  // sides.
  std::vector<float> left = Left(Mix(18));
  for (int n = 0; n < 18; ++n) EXPECT_NEAR(left[n], 0.005f * float(n), 1e-6f) << "frame " << n;
  EXPECT_TRUE(source->isPlaying()) << "20 output frames are needed for 10 clip frames";
  // After 18 half steps the next read position is 9, expressed in seconds of the clip and not of
  // the output.
  EXPECT_NEAR(source->time(), 9.0 / AudioClip::kSampleRate, 1e-9);
}

TEST_F(MixerTest, SourceAndListenerVolumesMultiply) {
  struct Case {
    float volume, listener, expected;
  };
  // Unclamped, the last case would give 0.4 * 3 * 2 = 2.4. It has to stay last: the check after
  // the loop relies on its listener volume of 2 having been cut to 1.
  for (Case c : {Case{1, 1, 0.4f}, Case{0.5f, 1, 0.2f}, Case{1, 0.25f, 0.1f}, Case{0.5f, 0.5f, 0.1f},
                 Case{0, 1, 0}, Case{1, 0, 0}, Case{3, 2, 0.4f} /* both clamped to 1 */}) {
    SoundPlayer* source = NewSource(ConstantClip(100, 0.4f));
    source->volume = c.volume;
    AudioMixer::SetListenerVolume(c.listener);
    source->Play();
    EXPECT_THAT(Mix(10), Each(FloatNear(c.expected, 1e-6f))) << "volume " << c.volume << ", listener " << c.listener;
    // Without this the source would go on playing and add to the next case's output.
    source->Stop();
  }
  EXPECT_FLOAT_EQ(AudioMixer::listenerVolume(), 1);
}

TEST_F(MixerTest, MusicClipsFollowTheMusicVolumeAndEveryOtherClipTheEffectsVolume) {
  // The helper returns a clip that is const, so a copy is made to set the music flag on before the
  // source gets it.
  auto song = std::make_shared<AudioClip>(*ConstantClip(100, 0.4f));
  song->music = true;
  SoundPlayer* music = NewSource(song);
  SoundPlayer* effect = NewSource(ConstantClip(100, 0.2f));
  // The numbers are chosen so that a mix-up shows: 0.4 * 0.5 = 0.2 and 0.2 * 0.25 = 0.05, whereas
  // with the two volumes swapped both clips would come out at 0.1.
  AudioMixer::SetKindVolume(SoundKind::Music, 0.5f);
  AudioMixer::SetKindVolume(SoundKind::Effects, 0.25f);
  music->Play();
  EXPECT_THAT(Mix(10), Each(FloatNear(0.2f, 1e-6f))) << "music alone at half";
  music->Stop();
  effect->Play();
  EXPECT_THAT(Mix(10), Each(FloatNear(0.05f, 1e-6f))) << "an effect alone at a quarter";
}

TEST_F(MixerTest, VolumeChangedWhilePlayingTakesEffectAtTheNextSync) {
  SoundPlayer* source = NewSource(ConstantClip(1000, 0.4f));
  source->Play();
  EXPECT_THAT(Mix(4), Each(FloatEq(0.4f)));
  // Setting the field does nothing to the voice yet; the Sync at the start of the next Mix hands
  // it over.
  source->volume = 0.25f;
  EXPECT_THAT(Mix(4), Each(FloatEq(0.1f)));
}

TEST_F(MixerTest, LoopWrapsToTheFirstFrame) {
  SoundPlayer* source = NewSource(RampClip(4, 0.1f));
  source->loop = true;
  source->Play();
  std::vector<float> left = Left(Mix(10));
  // Ten frames over a clip of four go round twice and two frames into a third time, with no frame
  // doubled or skipped at the wrap.
  const float expected[] = {0, 0.1f, 0.2f, 0.3f, 0, 0.1f, 0.2f, 0.3f, 0, 0.1f};
  for (int n = 0; n < 10; ++n) EXPECT_FLOAT_EQ(left[n], expected[n]) << "frame " << n;
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(MixerTest, LoopAtFractionalPitchInterpolatesAcrossTheSeam) {
  SoundPlayer* source = NewSource(RampClip(4, 0.1f));
  source->loop = true;
  source->pitch = 1.25f;
  source->Play();
  std::vector<float> left = Left(Mix(5));
  // Read positions 0, 1.25, 2.5, 3.75 and 5 (= 1 after the wrap).
  EXPECT_FLOAT_EQ(left[1], 0.125f);
  EXPECT_FLOAT_EQ(left[2], 0.25f);
  // Position 3.75 weighs the last frame by 0.25 and the first by 0.75: 0.3 * 0.25 + 0 * 0.75 =
  // 0.075. Without the wrap in the interpolation the loop would click here.
  EXPECT_FLOAT_EQ(left[3], 0.075f) << "between the last frame (0.3) and the first (0)";
  EXPECT_FLOAT_EQ(left[4], 0.1f);
}

TEST_F(MixerTest, StereoClipKeepsItsChannels) {
  auto clip = std::make_shared<AudioClip>();
  clip->channels = 2;
  // Two frames, each left then right. All four values differ, so swapped or averaged channels
  // would be noticed.
  clip->samples = {0.1f, -0.2f, 0.3f, -0.4f};
  NewSource(clip)->Play();
  std::vector<float> out = Mix(3);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.2f);
  EXPECT_FLOAT_EQ(out[2], 0.3f);
  EXPECT_FLOAT_EQ(out[3], -0.4f);
  // The third output frame lies past the end of the clip and is silent on both sides.
  EXPECT_FLOAT_EQ(out[4], 0);
  EXPECT_FLOAT_EQ(out[5], 0);
}

TEST_F(MixerTest, VoicesAddUpAndTheSumIsSoftClipped) {
  NewSource(ConstantClip(100, 0.2f))->Play();
  NewSource(ConstantClip(100, 0.2f))->Play();
  EXPECT_THAT(Mix(4), Each(FloatEq(0.4f))) << "below the knee, voices add exactly";
  // The two quiet voices are still playing, so the sum is 0.2 + 0.2 + 0.9 + 0.9 = 2.2. The
  // expected value clips that sum once; clipping each voice before adding would give another
  // result.
  NewSource(ConstantClip(100, 0.9f))->Play();
  NewSource(ConstantClip(100, 0.9f))->Play();
  std::vector<float> loud = Mix(4);
  EXPECT_THAT(loud, Each(FloatEq(SoftClip(2.2f))));
  EXPECT_LT(loud[0], 1.0f);
  EXPECT_GT(loud[0], 0.8f);
}

TEST(SoftClip, ExactBelowTheKneeSmoothAndBoundedAbove) {
  EXPECT_FLOAT_EQ(SoftClip(0.3f), 0.3f);
  EXPECT_FLOAT_EQ(SoftClip(-0.5f), -0.5f);
  EXPECT_NEAR(SoftClip(0.5001f), 0.5001f, 1e-6f) << "slope 1 at the knee";
  float previous = 0;
  // Walks far past full level to check that the curve does not fall, stays within 1 and treats
  // negative input as the mirror image of positive input.
  for (float x = 0; x < 20; x += 0.01f) {
    float y = SoftClip(x);
    EXPECT_GE(y, previous);
    EXPECT_LE(y, 1.0f);
    EXPECT_FLOAT_EQ(SoftClip(-x), -y);
    previous = y;
  }
}

TEST_F(MixerTest, GlobalOneShotsMixOverSourcesAndFreeTheirVoiceWhenDone) {
  NewSource(ConstantClip(100, 0.1f))->Play();
  AudioMixer::PlayClip(ConstantClip(5, 0.2f), 0.5f);
  // A null clip is ignored and takes no voice, so the count below stays at two.
  AudioMixer::PlayClip(nullptr);
  EXPECT_EQ(mixer.playingVoiceCount(), 2);
  std::vector<float> left = Left(Mix(8));
  // Source and one-shot add up to 0.1 + 0.2 * 0.5 = 0.2 for the five frames the one-shot lasts;
  // after that the source is left alone at 0.1.
  for (int n = 0; n < 5; ++n) EXPECT_FLOAT_EQ(left[n], 0.2f);
  for (int n = 5; n < 8; ++n) EXPECT_FLOAT_EQ(left[n], 0.1f);
  mixer.Sync();
  EXPECT_EQ(mixer.playingVoiceCount(), 1);
}

TEST_F(MixerTest, OneShotOfASourceFollowsItsVolumeAndLeavesIsPlayingAlone) {
  SoundPlayer* source = NewSource(ConstantClip(100, 0.4f));
  source->volume = 0.5f;
  source->PlayOneShot(ConstantClip(100, 0.4f), 0.5f);
  // isPlaying speaks for the source's own clip started by Play, not for one-shots.
  EXPECT_FALSE(source->isPlaying());
  // The source volume and the one-shot's own scale multiply: 0.4 * 0.5 * 0.5 = 0.1. Raising the
  // source volume to 1 afterwards doubles this, while the scale stays as it was given.
  EXPECT_THAT(Mix(4), Each(FloatEq(0.1f)));
  source->volume = 1;
  EXPECT_THAT(Mix(4), Each(FloatEq(0.2f)));
}

TEST_F(MixerTest, StopAndDestructionEndASourcesOneShots) {
  SoundPlayer* stopped = NewSource(ConstantClip(100, 0.4f));
  stopped->PlayOneShot(ConstantClip(100, 0.2f));
  stopped->Stop();
  SoundPlayer* destroyed = NewSource(ConstantClip(100, 0.4f));
  destroyed->PlayOneShot(ConstantClip(100, 0.2f));
  destroyed->Play();
  Destroy(destroyed->gameObject());
  // The two voices belong to the destroyed source, its clip and its one-shot; the stopped source
  // has none left. Destruction takes effect in the next step, so they still count here.
  EXPECT_EQ(mixer.playingVoiceCount(), 2);
  Step();
  EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

TEST_F(MixerTest, PausedOutputIsSilentAndHoldsPositions) {
  SoundPlayer* source = NewSource(RampClip(40));
  source->Play();
  mixer.SetOutputPaused(true);
  EXPECT_THAT(Mix(10), Each(FloatEq(0)));
  // Game frames advance voices when no device is open, so the pause has to hold here as well as in
  // the mix.
  Step(5);
  EXPECT_FLOAT_EQ(source->time(), 0);
  mixer.SetOutputPaused(false);
  // Index 2 is the left channel of the second frame. It holds 0.01, clip frame 1, so playback
  // resumed from the very start.
  EXPECT_FLOAT_EQ(Mix(2)[2], 0.01f);
}

TEST_F(MixerTest, ZeroPitchHoldsAndAnEmptyClipEndsAtOnce) {
  SoundPlayer* held = NewSource(RampClip(4, 0.1f));
  held->pitch = 0;
  held->Play();
  SoundPlayer* empty = NewSource(std::make_shared<AudioClip>());
  empty->Play();
  // The held source stays on clip frame 0, whose value is 0, so the output is silent either way;
  // only isPlaying tells a held source from one that has ended.
  EXPECT_THAT(Mix(6), Each(FloatEq(0)));
  EXPECT_TRUE(held->isPlaying());
  EXPECT_FALSE(empty->isPlaying());
}

} // namespace
} // namespace tf::test
