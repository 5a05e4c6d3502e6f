// The player data file as the game loads it at start-up, then saved again as it is on exit.

#include <cstdint>

#include "game/data/PlayerData.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadPlayerDataFrom(Fuzz::WriteScratch("players.dat", data, size));
    const bool saved = SavePlayerDataTo(Fuzz::ScratchPath("players-saved.dat"));
    LoadPlayerDataFrom(Fuzz::ScratchPath("players-saved.dat"));
    FreePlayerData();
    return saved ? 0 : 0;
}
