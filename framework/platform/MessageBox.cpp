/*
 * Shows SDL message boxes, or prints to stderr where there is no display or SDL fails.
 * PlatformMessageBox maps Windows-style flags and answer ids; PlatformChoiceBox answers with
 * button indices.
 */
#include "framework/platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "framework/platform/PlatformWindow.h"

namespace Vexa {
namespace {

struct ButtonSpec {
    int mId;
    const char* mText;
};

std::vector<ButtonSpec> ButtonsFor(unsigned flags) {
    // The low four bits choose the buttons. Unlisted values, such as MB_OK, give OK alone.
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "Yes"}, {IDNO, "No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

} // namespace

int PlatformMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    std::vector<ButtonSpec> buttons = ButtonsFor(flags);
    if (!PlatformHasDisplay()) {
        // Headless: say it where someone can read it and take the first answer.
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return buttons.front().mId;
    }
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 bflags = 0;
        if (i == 0) bflags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // The last button answers Escape only when there are several, so a lone OK is both
        // defaults.
        if (i + 1 == buttons.size() && buttons.size() > 1) bflags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({bflags, buttons[i].mId, buttons[i].mText});
    }
    Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
    unsigned icon = flags & 0xF0;
    // Question and information icons, and no icon, all show as information.
    if (icon == MB_ICONERROR) kind = SDL_MESSAGEBOX_ERROR;
    else if (icon == MB_ICONWARNING) kind = SDL_MESSAGEBOX_WARNING;
    SDL_MessageBoxData box{};
    box.flags = kind;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int answer = buttons.front().mId;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return buttons.front().mId;
    }
    // A box closed without a choice gives -1; the last button's id answers instead, which for a
    // lone OK is IDOK.
    if (answer < 0) answer = buttons.back().mId;  // closed without a choice: the escape answer
    return answer;
}

int PlatformChoiceBox(const std::string& text, const std::string& caption, const std::vector<std::string>& buttons,
                      int escapeIndex) {
    // With no buttons nothing is shown, and escapeIndex comes back as given.
    if (buttons.empty()) return escapeIndex;
    if (!PlatformHasDisplay()) {
        std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
        return escapeIndex;
    }
    // Without video started SDL may try an outside helper program first; the display's own boxes
    // are the ones wanted.
    PlatformInitVideo();
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 bflags = 0;
        if (i == 0) bflags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // An escapeIndex outside the list marks no button, though closing the box still returns
        // it.
        if (static_cast<int>(i) == escapeIndex) bflags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({bflags, static_cast<int>(i), buttons[i].c_str()});
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_ERROR;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int answer = escapeIndex;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "[%s] (%s) %s\n", caption.c_str(), SDL_GetError(), text.c_str());
        return escapeIndex;
    }
    // Button ids are the indices, so the answer is returned as it stands.
    return answer < 0 ? escapeIndex : answer;
}

} // namespace Vexa
