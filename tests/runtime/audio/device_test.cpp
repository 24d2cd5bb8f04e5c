// The device path: SDL's audio thread calls the mixer, and then the game frame no longer advances
// voices itself. SDL's "dummy" driver stands in for sound hardware (it calls back in real time).
#include <chrono>
#include <thread>

#include "audio_fixture.h"
#include "support/scoped_env.h"

namespace tf::test {
namespace {

class DeviceTest : public EngineTest {
protected:
  ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(DeviceTest, CallbackAdvancesSourcesAndFramesDoNot) {
  AudioMixer* mixer = engine.Add(std::make_unique<AudioMixer>(engine));
  ASSERT_TRUE(mixer->OpenDevice()) << "SDL's dummy audio driver is missing";
  mixer->SetOutputPaused(true);
  auto* source = engine.CreateObject("music")->AddComponent<SoundPlayer>();
  source->clip = ConstantClip(AudioClip::kSampleRate, 0.1f);
  source->loop = true;
  source->Play();
  Step(30);
  EXPECT_FLOAT_EQ(source->time(), 0) << "with a device, game frames leave the timing to the device";

  mixer->SetOutputPaused(false);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (source->time() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(source->time(), 0) << "the audio thread mixes and advances the voice";
  for (int i = 0; i < 50; ++i) {
    source->pitch = 1 + 0.01f * float(i);  // hand-overs while the audio thread runs
    Step();
  }
  EXPECT_TRUE(source->isPlaying());
}

} // namespace
} // namespace tf::test
