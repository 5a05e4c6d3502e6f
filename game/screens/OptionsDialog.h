#pragma once

#include "framework/widgets/CheckboxListener.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/SliderListener.h"

#include "game/screens/PauseHost.h"

namespace Vexa {
class Checkbox;
class DialogButton;
class Font;
class Slider;
} // namespace Vexa

// The game's options: music and sound-effect volume sliders that apply while they move, a
// full-screen box applied on CLOSE, and a Credits button that leaves for the credits screen.
// The board stays paused while it is open; either button resumes it.
class OptionsDialog : public Vexa::Dialog, public Vexa::SliderListener, public Vexa::CheckboxListener {
public:
    static constexpr int kDialogId = 7;
    static constexpr int kMusicSliderId = 0;
    static constexpr int kSoundSliderId = 1;
    static constexpr int kCreditsButtonId = 2;
    static constexpr int kFullScreenBoxId = 3;

    explicit OptionsDialog(PauseHost* owner);
    ~OptionsDialog() override;

    void OnAttach(Vexa::WidgetManager* manager) override;
    void OnDetach(Vexa::WidgetManager* manager) override;
    void Paint(Vexa::Graphics* g) override;
    using Dialog::SetBounds;
    void SetBounds(int x, int y, int width, int height) override;
    // Escape closes the dialog as CLOSE does.
    void KeyPressed(int key) override;
    using Dialog::PointerDown;
    // A click on the "Full Screen" label toggles the box; elsewhere the dialog is dragged.
    void PointerDown(int x, int y, int code) override;

    void OnSliderChanged(int id, double value) override;
    void OnCheckboxChanged(int id, bool checked) override;
    using Dialog::OnButtonReleased;
    void OnButtonReleased(int id) override;

    Vexa::Slider* mMusicSlider = nullptr;
    Vexa::Slider* mSoundSlider = nullptr;
    Vexa::DialogButton* mCreditsButton = nullptr;
    PauseHost* mOwner = nullptr;
    Vexa::Checkbox* mFullScreenBox = nullptr;

private:
    // Takes the dialog off the screen and lets the board run again with the keyboard focus.
    void Dismiss();
};

// The font of the options dialog, shared with its label drawing (owned by the resource registry).
extern Vexa::Font* OptionsDialogFont;
