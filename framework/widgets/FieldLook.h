#pragma once

namespace Vexa {

class Font;
class Graphics;
class Widget;

// What the text entry field and the list share: their default font, the white box they are drawn
// in, and font replacement (the widget keeps its own copy).
Font* CreateFieldFont(Widget* widget);
void PaintFieldBox(Graphics* g, int width, int height);
void ReplaceFont(Font*& mine, Font* font);

} // namespace Vexa
