// SPDX-License-Identifier: MIT
// The device counts start-up checks, with and without a sound device, and a back end that keeps
// quiet and leaves the program's signals alone.
#include <signal.h>

#include "mixer/SdlAudio.h"
#include "sound/Music.h"
#include "system/Error.h"
#include "tests/sdl/DiskAudio.h"

namespace stackle::test {
namespace {

using Devices = DiskAudio;

TEST_F(Devices, TheDiskDriverIsOneWaveDeviceAndTheSoundFontMakesAMidiDevice) {
  SdlAudio audio(Ui(), [](NotifyValue) {});
  EXPECT_EQ(audio.WaveOutputDevices(), 1);
  EXPECT_EQ(audio.MidiOutputDevices(), 1);
}

TEST_F(Devices, WithoutItsSoundFontThereIsNoMidiDevice) {
  SdlAudio audio(
      Ui(), [](NotifyValue) {}, TempFile("none.sf2"));
  EXPECT_EQ(audio.WaveOutputDevices(), 1);
  EXPECT_EQ(audio.MidiOutputDevices(), 0);
}

TEST_F(Devices, SdlTakesNeitherInterruptNorTerminate) {
  SdlAudio audio(Ui(), [](NotifyValue) {});
  for (int signal : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << "signal " << signal;
  }
}

struct NoDevice {
  const char* name;
  const char* driver;
  const char* device;  // nullptr: the driver's default
};

void PrintTo(const NoDevice& machine, std::ostream* out) { *out << machine.name; }

class WithoutASoundDevice : public DiskAudio, public ::testing::WithParamInterface<NoDevice> {};

// Everything is silent and nothing is printed: the ALSA library would otherwise report the
// missing card on the terminal.
TEST_P(WithoutASoundDevice, BothCountsAreZeroAndNothingIsPrinted) {
  SetForSdl("SDL_AUDIODRIVER", GetParam().driver);
  if (GetParam().device != nullptr) SetForSdl("AUDIODEV", GetParam().device);
  ::testing::internal::CaptureStderr();
  std::string error;
  {
    SdlAudio audio(Ui(), [](NotifyValue) {});
    EXPECT_EQ(audio.WaveOutputDevices(), 0);
    EXPECT_EQ(audio.MidiOutputDevices(), 0);
    audio.Audio().Images.Load(Effect::DropSound, ToneWav(0.1, 8000));
    audio.Sound().Play(Effect::DropSound);
    GameState g;
    g.MusicFile = STACKLE_ASSETS_DIR "/stackle.mid";
    try {
      StartMusic(g, audio.Audio());
    } catch (const Error& e) {
      error = e.what();
    }
    StopMusic(audio.Audio());
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(error.empty()) << "the music opened without a device";
}

INSTANTIATE_TEST_SUITE_P(Machines, WithoutASoundDevice,
                         ::testing::Values(NoDevice{"AlsaWithoutTheCard", "alsa", "hw:9"},
                                           NoDevice{"NoSuchDriver", "nosuch", nullptr}));

}  // namespace
}  // namespace stackle::test
