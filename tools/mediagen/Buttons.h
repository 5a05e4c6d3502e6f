#pragma once
// Button pictures in their three looks: at rest, under the pointer ("over") and pressed
// ("clicked").
#include <string>

#include "tools/mediagen/Picture.h"

namespace mediagen {

enum class ButtonLook { Normal, Over, Clicked };

// A title-menu sign that reaches in from the left window edge.
Picture menuButton(const std::string& text, ButtonLook look);
// A rounded amber button with a centred label.
Picture pillButton(const std::string& text, int width, int height, double fontSize, ButtonLook look);

}  // namespace mediagen
