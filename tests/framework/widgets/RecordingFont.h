#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Font.h"

// A font of fixed metrics (6 pixels a character, ascent 10, height 14) that records what it is
// asked to draw, shared between a font and its duplicates.
class RecordingFont : public Vexa::Font {
public:
    struct Text {
        std::string text;
        int x, y;
        Vexa::Color color;
    };
    RecordingFont() : mLog(std::make_shared<std::vector<Text>>()) {
        mAscent = 10;
        mHeight = 14;
    }
    int StringWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    void DrawString(Vexa::Graphics*, int x, int y, const std::string& text, const Vexa::Color& color,
                    const Vexa::Rect&) override {
        mLog->push_back({text, x, y, color});
    }
    Vexa::Font* Duplicate() override { return new RecordingFont(*this); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Text& t : *mLog) texts.push_back(t.text);
        return texts;
    }
    std::shared_ptr<std::vector<Text>> mLog;
};
