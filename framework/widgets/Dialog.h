#pragma once

#include <climits>
#include <memory>
#include <string>

#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/Widget.h"

namespace Vexa {

class DialogButton;
class DialogListener;
class Font;
class Image;

// Space kept free along the four edges.
struct Insets {
    int mLeft = 0;
    int mTop = 0;
    int mRight = 0;
    int mBottom = 0;
};

// A movable panel: header line, word-wrapped text, optional footer line and up to two buttons.
// The application creates, numbers and removes dialogs (OpenDialog, RegisterDialog, CloseDialog);
// the buttons are top-level widgets kept directly above the dialog, and report to the
// application's dialog listener.
class Dialog : public Widget, public ButtonListener {
public:
    enum ButtonMode : int { BUTTONS_NONE = 0, BUTTONS_YES_NO = 1, BUTTONS_OK_CANCEL = 2, BUTTONS_FOOTER = 3 };
    static constexpr int ID_YES = 1000;
    static constexpr int ID_NO = 1001;
    static constexpr int ID_OK = 1000;
    static constexpr int ID_CANCEL = 1001;
    static constexpr int kNoResult = INT_MAX;

    Dialog(Image* componentImage, Image* buttonComponentImage, int dialogId, bool modal, const std::string& header,
           const std::string& lines, const std::string& footer, int buttonMode);
    ~Dialog() override;

    // Each keeps a copy of the font and deletes the one it had.
    virtual void UseButtonFont(Font* font);
    virtual void UseHeaderFont(Font* font);
    virtual void UseBodyFont(Font* font);
    // The height that shows everything at this width.
    virtual int MeasureHeightFor(int width);
    virtual bool IsModal() { return mIsModal; }
    // Runs the application's loop until a button answers, the dialog leaves the tree or the loop
    // ends; then closes the dialog when asked. The button id, or kNoResult.
    virtual int RunUntilAnswered(bool killAfter);

    void OnAttach(WidgetManager* manager) override;
    void OnDetach(WidgetManager* manager) override;
    void OnReordered() override;
    void SetColor(int index, const Color& color) override;
    using Widget::SetBounds;
    void SetBounds(int x, int y, int width, int height) override;
    void Paint(Graphics* g) override;
    using Widget::PointerDown;
    using Widget::PointerUp;
    void PointerDown(int x, int y, int code) override;
    void PointerUp(int x, int y) override;
    void PointerDrag(int x, int y) override;

    // Its own buttons.
    using ButtonListener::OnButtonPressed;
    void OnButtonPressed(int id) override;
    void OnButtonReleased(int id) override;

    int mId;
    bool mIsModal;
    int mResult = kNoResult;
    DialogListener* mDialogListener = nullptr;
    Image* mComponentImage;
    DialogButton* mYesButton = nullptr;
    DialogButton* mNoButton = nullptr;
    int mButtonMode;
    std::string mDialogHeader;
    std::string mDialogLines;
    std::string mDialogFooter;
    Font* mHeaderFont = nullptr;
    Font* mLinesFont = nullptr;
    int mTextAlign = 0;
    int mLineSpacingOffset = 0;
    Insets mBorderInsets;
    Insets mContentInsets{24, 24, 24, 24};
    int mSpaceAfterHeader = 10;
    int mButtonHeight = 24;
    int mButtonHorzSpacing = 8;
    int mButtonSidePadding = 0;
    bool mDragging = false;
    int mDragMouseX = 0;
    int mDragMouseY = 0;

private:
    void EnsureFonts();
    void PlaceButtonsAbove();
    void LayoutButtons();
    void SetCursor(int number);

    // Outlives the dialog, so that a wait in RunUntilAnswered learns that the dialog was deleted
    // under it, and with what result.
    struct Fate {
        bool mDeleted = false;
        int mResult = kNoResult;
    };
    std::shared_ptr<Fate> mFate = std::make_shared<Fate>();
};

} // namespace Vexa
