#include <gtest/gtest.h>

#include <memory>

#include "framework/sound/MixerMusicInterface.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundFactory.h"

namespace Vexa {
namespace {

// The application gets the mixer back ends, sharing one mixer on the SDL device ("dummy" here).
TEST(SoundFactory, DefaultsAreTheMixerBackEnds)
{
    std::unique_ptr<SoundManager> sounds(CreateDefaultSoundManager());
    std::unique_ptr<MusicInterface> music(CreateDefaultMusicInterface());
    auto* manager = dynamic_cast<MixerSoundManager*>(sounds.get());
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(dynamic_cast<MixerMusicInterface*>(music.get()), nullptr);
    EXPECT_TRUE(manager->Initialized());
    // One output: the system volume set through the manager is the one the music plays under.
    manager->SetMasterVolume(0.25);
    std::unique_ptr<SoundManager> other(CreateDefaultSoundManager());
    EXPECT_DOUBLE_EQ(other->GetMasterVolume(), manager->GetMasterVolume());
    manager->SetMasterVolume(1.0);
}

} // namespace
} // namespace Vexa
