#pragma once

#include <string>

#include "framework/graphics/Rect.h"
#include "framework/widgets/Widget.h"
#include "game/anim/PlayCursor.h"

namespace Vexa {
class ButtonListener;
class Font;
class Graphics;
class Image;
} // namespace Vexa

class MohoAnim;

// A push button whose pictures move: every state picture is drawn through a keyframe animation,
// and with a mesh animation the clickable area is the box of the most recently drawn mesh.
// Hidden until the animation's start delay has run out.
class MohoWidget : public Vexa::Widget {
public:
    MohoWidget(int id, Vexa::ButtonListener* listener);
    ~MohoWidget() override;

    void Tick() override;
    void TickFraction(double fraction) override;
    void Paint(Vexa::Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void PointerEnter() override;
    void PointerLeave() override;
    void PointerMove(int x, int y) override;
    using Widget::PointerDown;
    using Widget::PointerUp;
    void PointerDown(int x, int y, int code) override;
    void PointerUp(int x, int y) override;
    bool ContainsPoint(int x, int y) override;
    Vexa::Rect GetInsetBounds() override;

    // Draws the picture through the attached animation; dx, dy shift a mesh (the pressed look).
    virtual void DrawStatePicture(Vexa::Graphics* g, Vexa::Image* picture, const Vexa::Rect& rect, int dx, int dy);
    // Keeps a copy of the font; the old one is deleted.
    virtual void SetFont(Vexa::Font* font);
    // Down, over and not disabled.
    virtual bool IsPressed();

    // Plays the animation from startFrame to endFrame after the delay; nothing shows until then.
    void Attach(MohoAnim* animation, int startFrame, int endFrame, float delay, float speed, bool loop);

    bool HasNormal() const { return buttonPicture || normalRect.mWidth != 0; }
    bool HasOver() const { return overPicture || overRect.mWidth != 0; }
    bool HasPressed() const { return pressedPicture || pressedRect.mWidth != 0; }
    bool HasDisabled() const { return disabledPicture || disabledRect.mWidth != 0; }
    bool HasMesh() const;

    int id;
    std::string label;
    int labelJustify = 0;  // 0 centred, 1 right-aligned, else left
    Vexa::Font* font = nullptr;
    Vexa::Image* buttonPicture = nullptr;
    Vexa::Image* overPicture = nullptr;
    Vexa::Image* pressedPicture = nullptr;
    Vexa::Image* disabledPicture = nullptr;
    Vexa::Rect normalRect;
    Vexa::Rect overRect;
    Vexa::Rect pressedRect;
    Vexa::Rect disabledRect;
    int hitLeft = 0;
    int hitTop = 0;
    int hitRight = 0;
    int hitBottom = 0;
    bool inverted = false;
    bool noDefaultLook = false;
    Vexa::ButtonListener* listener;
    double overAlpha = 0.0;
    double overAlphaSpeed = 0.0;        // fade-out per update; 0 drops at once
    double overAlphaFadeInSpeed = 0.0;  // fade-in per update; 0 means no fade
    PlayCursor cursor;

private:
    bool HoverChangesLook();
    void FadeIn();
};
