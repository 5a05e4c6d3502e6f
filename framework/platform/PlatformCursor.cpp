/*
 * Hands out SDL cursors behind an opaque PlatformCursor pointer: desktop shapes are created once
 * per shape and cached, while mask cursors are recorded in a set so that only those can be freed
 * one by one. FreeAllCursors, which PlatformShutdownVideo calls before quitting SDL video, frees
 * both kinds and empties the cache, so cursors are made again after video restarts.
 */
#include "framework/platform/PlatformCursor.h"

#include <SDL.h>

#include <set>

#include "framework/platform/PlatformWindow.h"

namespace Vexa {
namespace {

// Indexed by SDL's shape number; an entry stays null until GetSystemCursor first asks for that
// shape.
SDL_Cursor* gSystemCursors[SDL_NUM_SYSTEM_CURSORS] = {};
// Cursors made by us and still alive: freeing one twice, or after video shut down, is harmless.
std::set<SDL_Cursor*> gMaskCursors;

SDL_Cursor* ToSdl(PlatformCursor* cursor) { return reinterpret_cast<SDL_Cursor*>(cursor); }
PlatformCursor* FromSdl(SDL_Cursor* cursor) { return reinterpret_cast<PlatformCursor*>(cursor); }

SDL_SystemCursor SdlShape(SystemCursor shape) {
    switch (shape) {
    case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::NotAllowed: return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::Move: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    }
    // A value outside the listed shapes gets the arrow.
    return SDL_SYSTEM_CURSOR_ARROW;
}

} // namespace

PlatformCursor* CreateMaskCursor(const uint8_t* data, const uint8_t* mask, int width, int height, int hotX, int hotY) {
    if (!PlatformInitVideo()) return nullptr;
    SDL_Cursor* cursor = SDL_CreateCursor(data, mask, width, height, hotX, hotY);
    if (cursor) gMaskCursors.insert(cursor);
    return FromSdl(cursor);
}

void FreeCursor(PlatformCursor* cursor) {
    // A pointer not in the set, such as a system cursor or one already freed, is left alone.
    auto it = gMaskCursors.find(ToSdl(cursor));
    if (it == gMaskCursors.end()) return;
    SDL_FreeCursor(*it);
    gMaskCursors.erase(it);
}

PlatformCursor* GetSystemCursor(SystemCursor shape) {
    if (!PlatformInitVideo()) return nullptr;
    // Bound by reference, so the cursor created on the next line is stored in the cache.
    SDL_Cursor*& cursor = gSystemCursors[SdlShape(shape)];
    if (!cursor) cursor = SDL_CreateSystemCursor(SdlShape(shape));
    return FromSdl(cursor);
}

void UseCursor(PlatformCursor* cursor) {
    // Before video is up, or after it shut down, the call does nothing.
    if (!PlatformVideoIsUp()) return;
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SetCursor(ToSdl(cursor));
    SDL_ShowCursor(SDL_ENABLE);
}

void FreeAllCursors() {
    // Entries are reset to null so that, after video starts again, each shape is created afresh.
    for (SDL_Cursor*& cursor : gSystemCursors) {
        if (cursor) SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
    for (SDL_Cursor* cursor : gMaskCursors) SDL_FreeCursor(cursor);
    gMaskCursors.clear();
}

} // namespace Vexa
