#pragma once

#include <string>

#include "framework/widgets/Widget.h"

namespace Vexa {

class EditListener;
class Font;

// A one-line text entry field: typed characters go in at the caret (replacing the selection),
// Backspace and Delete remove, Left, Right, Home and End move the caret, Enter tells the listener.
// Text beyond the maximum length is refused.
class EditWidget : public Widget {
public:
    EditWidget(int id, EditListener* listener);
    ~EditWidget() override;

    void SetText(const std::string& text, bool selectAll);
    const std::string& GetText() const { return mText; }
    // Keeps a copy; the default is the system's sans-serif face.
    void SetFont(Font* font);

    bool TakesFocus() override { return true; }
    void CharTyped(int ch) override;
    void KeyPressed(int key) override;
    using Widget::PointerDown;
    void PointerDown(int x, int y, int button, int clicks) override;
    void FocusGained() override;
    void FocusLost() override;
    void Paint(Graphics* g) override;

    int mId;
    EditListener* mListener;
    std::string mText;
    size_t mCaret = 0;
    bool mAllSelected = false;
    size_t mMaxLength = 500;
    Font* mFont = nullptr;

private:
    void EnsureFont();
    void DeleteSelection();
};

} // namespace Vexa
