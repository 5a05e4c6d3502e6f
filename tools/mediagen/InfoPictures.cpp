// The help page (the story and how to play), the credits page, and their buttons.
#include <cmath>

#include "tools/mediagen/Buttons.h"
#include "tools/mediagen/Canvas.h"
#include "tools/mediagen/Draw.h"
#include "tools/mediagen/Generators.h"
#include "tools/mediagen/Layout.h"
#include "tools/mediagen/Palette.h"
#include "tools/mediagen/Pet.h"
#include "tools/mediagen/Scenery.h"

namespace mediagen {
namespace {

using namespace palette;
using namespace layout;

// Style for section and page titles: serif bold, an amber gradient and a thin outline. Callers
// change only the size.
TextStyle heading(double size) {
  TextStyle s;
  s.face = Face::SerifBold;
  s.size = size;
  s.gradient = {kAmberLight, kAmberDeep};
  s.outline = 1.6;
  return s;
}

TextStyle bodyText() {
  TextStyle s;
  s.face = Face::Sans;
  s.size = 14;
  s.fill = 0x3A2418;
  return s;
}

// The body style with the bold sans face, so bold labels keep the body's size and colour.
TextStyle bold() {
  TextStyle s = bodyText();
  s.face = Face::SansBold;
  return s;
}

Picture helpPage() {
  Canvas c(kScreenW, kScreenH);
  cairo_t* cr = c.cr();
  drawNightSky(cr, kScreenW, kScreenH, 31, -1, 0);
  drawParchment(cr, 30, 24, 740, 490, 3);
  TextStyle title = heading(34);
  // Centred on x 400, the middle of the parchment, which spans 30 to 770.
  drawText(cr, "How to play Zomlix!", title, 400, 72, 0.5);
  const TextStyle body = bodyText();
  double y = 114;
  drawText(cr, "The story", heading(20), 60, y);
  // The returned y is where the next section begins: each heading goes 18 below it, and that
  // heading's text 24 below the heading.
  y = drawParagraph(cr,
                    "Tavvi the little fox loves words, and loves hearts even more. One night a grumpy wizard "
                    "left a bomb by Tavvi's den with a long fuse burning, and a riddle for every word. Only "
                    "guessing the words keeps the fuse from reaching the bomb. Help Tavvi spell the night away!",
                    body, 60, y + 24, 450, 18);
  y += 18;
  drawText(cr, "How to play", heading(20), 60, y);
  y = drawParagraph(cr,
                    "A row of blank tiles hides a word, one tile for each letter, with its clue just below. "
                    "Click a letter in the grid, or type it: every tile holding that letter shows it, in a "
                    "shower of hearts. A letter that is not in the word burns ten seconds off the fuse. A used "
                    "letter gets an X: picking it again burns ten seconds too.",
                    body, 60, y + 24, 450, 18);
  y += 18;
  drawText(cr, "Scoring", heading(20), 60, y);
  y = drawParagraph(cr,
                    "Solve the word and the fuse that is left turns into points: 120 points for every three "
                    "seconds of fuse still unburnt. The faster you guess, the more you score. Then a new word comes with "
                    "a fresh fuse. When a fuse burns out, BOOM! The game is over.",
                    body, 60, y + 24, 450, 18);
  // A framed picture of Tavvi on the right, then the keys.
  roundedRect(cr, 560, 110, 180, 170, 14);
  // The gradient spans the frame's own top and bottom, 110 to 280.
  setLinear(cr, 0, 110, 0, 280, {kNightLight, kNight});
  fillOutlined(cr, 3, kOutline);
  // This save confines the clip, translation and scale to the framed picture. The matching restore
  // lets the keys and tip draw on the whole page again.
  cairo_save(cr);
  // The same rectangle is traced again, this time as the clip, so the 900-wide hills and the pet
  // stay inside the frame.
  roundedRect(cr, 560, 110, 180, 170, 14);
  cairo_clip(cr);
  drawHills(cr, 900, 600, 250, 6, 0.4, kGrassLight, kGrass, false);
  drawLantern(cr, 712, 206, 0.8);
  // From here on, coordinates are the pet's own, scaled by 1.75 and placed at (540, 100); the paw
  // below uses these units too.
  cairo_translate(cr, 540, 100);
  cairo_scale(cr, 1.75, 1.75);
  PetPose pose;
  pose.look = -0.3;
  drawPet(cr, pose);
  // A front paw raised to hold the lantern up by its handle.
  cairo_move_to(cr, 74, 60);
  // The paw ends at (97.5, 51.5), which is (711.5, 190) on the page, near the lantern drawn at
  // (712, 206).
  cairo_curve_to(cr, 82, 56, 90, 52, 97.5, 51.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, kOutline);
  cairo_set_line_width(cr, 7.5);
  // A wide dark stroke, then a narrower fox-coloured stroke on the same path, leaves an outline
  // 1.5 units wide on each side.
  cairo_stroke_preserve(cr);
  setColor(cr, kFox);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  // The scale applies only while the unit circle is added, giving an ellipse with radii 3.6 and
  // 3.2. The restore brings back the 1.75 scale, so the 1.2 outline is not stretched.
  cairo_save(cr);
  cairo_translate(cr, 98, 51.5);
  cairo_scale(cr, 3.6, 3.2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  setColor(cr, 0xFFF1E0);
  fillOutlined(cr, 1.2, kOutline);
  cairo_restore(cr);
  // The keys, under the picture.
  drawText(cr, "Keys", heading(20), 560, 312);
  const std::pair<const char*, const char*> keys[] = {{"Click, A-Z", "pick a letter"},
                                                      {"Quit", "to the title"},
                                                      {"Options", "sound, screen"},
                                                      {"Esc", "close options"},
                                                      {"Alt+Enter", "full screen"}};
  TextStyle small = body;
  small.size = 13;
  TextStyle smallBold = bold();
  smallBold.size = 13;
  for (size_t i = 0; i < sizeof(keys) / sizeof(keys[0]); ++i) {
    // Five rows from y 338 to 418, with keys at x 560 and their meanings at 650.
    const double ky = 338 + double(i) * 20;
    drawText(cr, keys[i].first, smallBold, 560, ky);
    drawText(cr, keys[i].second, small, 650, ky);
  }
  // The tip stays well inside the parchment's inner border (x 42 to 758).
  TextStyle hint = body;
  hint.face = Face::SerifItalic;
  hint.size = 15;
  // Centred on x 650, so both lines sit under the keys' right-hand column.
  drawText(cr, "Tip: try the vowels first,", hint, 650, 458, 0.5);
  drawText(cr, "then R, S, T, L and N.", hint, 650, 478, 0.5);
  return c.picture();
}

Picture creditsPage() {
  Canvas c(kScreenW, kScreenH);
  cairo_t* cr = c.cr();
  drawNightSky(cr, kScreenW, kScreenH, 41, 690, 90);
  drawParchment(cr, 110, 30, 580, 480, 9);
  drawText(cr, "Credits", heading(38), 400, 84, 0.5);
  const std::pair<const char*, const char*> lines[] = {
      {"Game design", "the Quillmoth team"},
      {"Lead engineer", "keeper of the build and the plan"},
      {"Framework", "windows, widgets, pictures, sound"},
      {"Game code", "screens, the fuse, the word list, Tavvi"},
      {"Pictures & animation", "drawn by our own media generator"},
      {"Sounds & music", "synthesised note by note in code"},
      {"Words & clues", "over four hundred, written for Zomlix!"},
      {"Testing", "everyone, many times over"},
  };
  double y = 138;
  // Roles end at x 385 and names begin at 405, leaving a 20-pixel gutter. Eight rows of 27 leave y
  // at 354.
  for (const auto& [role, who] : lines) {
    drawText(cr, role, bold(), 385, y, 1.0);
    drawText(cr, who, bodyText(), 405, y);
    y += 27;
  }
  TextStyle small = bodyText();
  small.size = 12;
  // The library lines land at 366 and 386, the thanks at 428 and the hearts at 458.
  y += 12;
  drawText(cr, "Built with SDL2, libpng, zlib, libjpeg, Ogg Vorbis, FreeType and cairo.", small, 400, y, 0.5);
  drawText(cr, "Text set in the DejaVu fonts.", small, 400, y + 20, 0.5);
  // Plain ink at this size: an outline round a gradient would blur the small letters.
  TextStyle thanks;
  thanks.face = Face::SerifBold;
  thanks.size = 22;
  thanks.fill = kAmberDeep;
  drawText(cr, "Thank you for playing!", thanks, 400, y + 62, 0.5);
  for (int i = 0; i < 5; ++i) {
    // Five hearts 55 apart starting at x 290, so the middle one is at 400.
    heartPath(cr, 290 + i * 55, y + 92, 16);
    // Each gradient covers its heart's height, from 8 above to 8 below the heart's y.
    setLinear(cr, 0, y + 84, 0, y + 100, {kHeartLight, kHeart});
    fillOutlined(cr, 1.8, kOutline);
  }
  return c.picture();
}

}  // namespace

void writeInfoPictures(MediaWriter& out) {
  // The full-screen pages have no transparency and are saved as JPEG; the buttons need alpha and
  // are saved as PNG.
  savePicture(out, "HelpScreen/StoryBkg", helpPage(), ImageFormat::Jpeg);
  savePicture(out, "CreditsScreen/CreditsScreen", creditsPage(), ImageFormat::Jpeg);
  // Each button gets three pictures that differ only in their look: plain, over and clicked, told
  // apart by the name's suffix.
  savePicture(out, "HelpScreen/buttondone", pillButton("Done", 150, 52, 24, ButtonLook::Normal), ImageFormat::Png);
  savePicture(out, "HelpScreen/buttondoneover", pillButton("Done", 150, 52, 24, ButtonLook::Over), ImageFormat::Png);
  savePicture(out, "HelpScreen/buttondoneclicked", pillButton("Done", 150, 52, 24, ButtonLook::Clicked),
              ImageFormat::Png);
  savePicture(out, "global/quit", pillButton("Quit", 100, 40, 18, ButtonLook::Normal), ImageFormat::Png);
  savePicture(out, "global/quitover", pillButton("Quit", 100, 40, 18, ButtonLook::Over), ImageFormat::Png);
  savePicture(out, "global/quitclicked", pillButton("Quit", 100, 40, 18, ButtonLook::Clicked), ImageFormat::Png);
}

}  // namespace mediagen
