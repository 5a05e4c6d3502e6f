#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa {

// Value types kept as the numbers the settings code already uses.
enum RegistryType : int { REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4 };

// Settings stored per key in a small text file below $XDG_CONFIG_HOME: the key path becomes folders
// ("Quillmoth\\Zomlix\\Test3D" -> ~/.config/Quillmoth/Zomlix/Test3D/settings.reg). Files are written
// whole and atomically; a damaged line is skipped rather than trusted.
bool RegistryRead(const std::string& keyPath, const std::string& valueName, int& type, std::vector<uint8_t>& data);
bool RegistryWrite(const std::string& keyPath, const std::string& valueName, int type, const std::vector<uint8_t>& data);
bool RegistryDelete(const std::string& keyPath, const std::string& valueName);
// The file that holds a key's values.
std::string RegistryFilePath(const std::string& keyPath);

} // namespace Vexa
