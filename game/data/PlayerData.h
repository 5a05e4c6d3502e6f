#pragma once

#include <string>

#include "game/core/ListElement.h"

// One line of the high-score table.
class HiScoreItem : public ListElement<HiScoreItem> {
public:
    HiScoreItem(const char* itemName, int v1, int v2);
    char name[101] = {};
    int value1 = 0;
    int value2 = 0;
};

// One player-profile slot; an unused slot has an empty name.
class PlayerProfileItem : public ListElement<PlayerProfileItem> {
public:
    PlayerProfileItem(const char* itemName, int v1, int v2, int v3);
    char name[101] = {};
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
};

constexpr int kLevelValueCount = 56;

extern IntrusiveList<HiScoreItem> HiScores;
extern IntrusiveList<PlayerProfileItem> Profiles;
extern int ExtraValue;
extern int LevelValues[kLevelValueCount];

// "<data home>/Quillmoth", made when missing; empty when there is no usable data folder.
std::string DataFolder();
// The player data file inside it.
std::string PlayerDataPath();

// Loads the file over the defaults; a missing file leaves the defaults.
void LoadPlayerData();
void LoadPlayerDataFrom(const std::string& path);
// Writes every list entry back (atomically); false when the file could not be written.
bool SavePlayerData();
bool SavePlayerDataTo(const std::string& path);
// Deletes every entry of both lists.
void FreePlayerData();
