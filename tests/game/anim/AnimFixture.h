#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "game/anim/MohoAnim.h"

// A scratch folder for animation files written the way the game stores them: every byte XORed
// with the data key.
class AnimFolder {
public:
    AnimFolder() {
        mPath = std::filesystem::temp_directory_path() /
                ("zomlix_anim_" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "_" + std::to_string(sCount++));
        std::filesystem::create_directories(mPath);
    }
    ~AnimFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    AnimFolder(const AnimFolder&) = delete;
    AnimFolder& operator=(const AnimFolder&) = delete;

    std::string Write(const std::string& name, const std::string& text) {
        std::string bytes = text;
        for (char& c : bytes) c = char(c ^ MohoAnim::kDataKey);
        std::string path = (mPath / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path;
    }

private:
    static inline int sCount = 0;
    std::filesystem::path mPath;
};

// Keyframe text as the authoring tool exports it.
namespace AnimText {

inline std::string Key(int frame, float a, float b = 0) {
    return "\t\t" + std::to_string(frame) + " 1 0.000000 0.000000 " + std::to_string(a) + " " + std::to_string(b) +
           "\n";
}

// A transform animation over frames 0..60: translation keys at 0 and 30 (x 0 -> 10, y 2 -> 6),
// rotation keys at 0 and 60.
inline std::string Transform() {
    return "{\n\tversion 4\n\tframe_range 0 60\n"
           "\ttranslation\n\t\tkeys 2\n" + Key(0, 0, 2) + Key(30, 10, 6) +
           "\trotation_z\n\t\tkeys 2\n" + Key(0, 2) + Key(60, 4) + "}\n";
}

// A mesh animation over frames 0..10 that grows a picture from a square of the tool's units
// (corner 1 at (-1.3, 1)) and fades it in.
inline std::string Mesh() {
    std::string s = "{\n\tframe_range 0 10\n\talpha\n\t\tkeys 2\n" + Key(0, 0) + Key(10, 1) +
                    "\t### mesh layer values\n";
    const float x[4] = {-1.3f, -0.3f, -0.3f, -1.3f};
    const float y[4] = {1.0f, 1.0f, 0.0f, 0.0f};
    for (int c = 0; c < 4; ++c) {
        s += "\tpoint " + std::to_string(c + 1) + "\n\t\tkeys 2\n" + Key(0, x[c] * 0.5f, y[c] * 0.5f) +
             Key(10, x[c], y[c]) + "\t\tclosed true\n";
    }
    return s + "}\n";
}

} // namespace AnimText
