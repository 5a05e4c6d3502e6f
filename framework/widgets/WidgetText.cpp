/*
 * Draws and measures text for widgets with the graphics context's current font: centered single
 * lines with or without a shadow, plain runs, wrapped paragraphs, and numbers drawn from a digit
 * strip image. DrawWrappedText and MeasureWrappedHeight share WrapLines and WrappedHeight, so for
 * the same font, width, text and spacing the height drawn equals the height measured. Without a
 * font each method draws nothing and returns 0 or an empty Rect.
 */
#include <string>
#include <vector>

#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/Widget.h"

namespace Vexa {
namespace {

// Greedy word wrap: words are separated by spaces, a newline always breaks, and a word wider than
// the width gets a line of its own.
std::vector<std::string> WrapLines(Font* font, int width, const std::string& text) {
    std::vector<std::string> lines;
    // Empty text has no lines, so its height is 0.
    if (text.empty()) return lines;
    std::string line;
    bool lineStarted = false;
    size_t i = 0;
    // The end of the text acts as a final newline; "a\n" thus gives the two lines "a" and "".
    while (i <= text.size()) {
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            lineStarted = false;
            ++i;
            continue;
        }
        // Leading spaces and runs of spaces are dropped; words are joined again with one space.
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find_first_of(" \n", i);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(i, end - i);
        const std::string joined = lineStarted ? line + " " + word : word;
        // Example: if "ab cd" is wider than the width, "ab" is pushed and "cd" starts the next
        // line.
        if (lineStarted && font->StringWidth(joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        lineStarted = true;
        i = end;
    }
    return lines;
}

int WrappedHeight(Font* font, int lineCount, int lineSpacing) {
    if (lineCount <= 0) return 0;
    // Every line but the last adds the font's spacing plus the extra; the last adds the font
    // height. Example: 3 lines, spacing 20, extra 4, height 18: 2 * 24 + 18 = 66.
    return (lineCount - 1) * (font->GetLineSpacing() + lineSpacing) + font->GetHeight();
}

} // namespace

Rect Widget::DrawCenteredLineShadowed(Graphics* g, int y, const std::string& text, const Color& color,
                                      const Color& shadowColor, int shadowOffset) {
    Font* font = g->GetFont();
    if (!font) return Rect();
    const int width = font->StringWidth(text);
    // Centered in the widget's width; text wider than the widget starts at a negative x.
    const int x = (mWidth - width) / 2;
    g->SetColor(shadowColor);
    g->DrawString(text, x + shadowOffset, y + shadowOffset);
    g->SetColor(color);
    g->DrawString(text, x, y);
    const int offset = shadowOffset < 0 ? -shadowOffset : shadowOffset;
    // The rect covers both the text and its shadow. Example: x 10, y 30, ascent 12, offset 3 gives
    // 10, 18 with width and height grown by 3; a negative offset moves the corner left and up
    // instead.
    return Rect(shadowOffset < 0 ? x + shadowOffset : x, y - font->GetAscent() + (shadowOffset < 0 ? shadowOffset : 0),
                width + offset, font->GetHeight() + offset);
}

Rect Widget::DrawCenteredLine(Graphics* g, int y, const std::string& text) {
    Font* font = g->GetFont();
    if (!font) return Rect();
    const int width = font->StringWidth(text);
    const int x = (mWidth - width) / 2;
    g->DrawString(text, x, y);
    return Rect(x, y - font->GetAscent(), width, font->GetHeight());
}

int Widget::DrawText(Graphics* g, const std::string& text, int x, int y) {
    Font* font = g->GetFont();
    if (!font) return 0;
    g->DrawString(text, x, y);
    return font->StringWidth(text);
}

int Widget::DrawWrappedText(Graphics* g, const Rect& rect, const std::string& text, int lineSpacing,
                            int justification) {
    Font* font = g->GetFont();
    if (!font) return 0;
    const std::vector<std::string> lines = WrapLines(font, rect.mWidth, text);
    // The rect's top is the top of the first line, so the first baseline sits one ascent below it.
    int baseline = rect.mY + font->GetAscent();
    for (const std::string& line : lines) {
        int x = rect.mX;
        const int width = font->StringWidth(line);
        // 0 centers, 1 aligns right, and any other value keeps the line at the left edge.
        if (justification == 0) x += (rect.mWidth - width) / 2;
        else if (justification == 1) x += rect.mWidth - width;
        g->DrawString(line, x, baseline);
        baseline += font->GetLineSpacing() + lineSpacing;
    }
    return WrappedHeight(font, static_cast<int>(lines.size()), lineSpacing);
}

int Widget::MeasureWrappedHeight(Graphics* g, int width, const std::string& text, int lineSpacing) {
    Font* font = g->GetFont();
    if (!font) return 0;
    return WrappedHeight(font, static_cast<int>(WrapLines(font, width, text).size()), lineSpacing);
}

void Widget::DrawNumberFromStrip(Graphics* g, int n, int x, int y, Image* strip, int spacing) {
    if (!strip) return;
    // The strip holds ten equal cells with digit d in cell d; any remainder of the width beyond
    // ten cells is never drawn.
    const int cellWidth = strip->GetWidth() / 10;
    // The sign is dropped; widening first keeps the negation of the smallest int in range.
    const std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n));
    for (char d : digits) {
        g->DrawImage(strip, x, y, Rect((d - '0') * cellWidth, 0, cellWidth, strip->GetHeight()));
        x += cellWidth + spacing;
    }
}

} // namespace Vexa
