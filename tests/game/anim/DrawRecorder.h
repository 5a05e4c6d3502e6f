/*
 * Records each blit a Graphics object sends to it as a Call in mCalls, and draws nothing. Tests
 * can then check which operation ran, with what position, color, mode, source rectangle, matrix or
 * triangles.
 */
#pragma once

#include <string>
#include <vector>

#include "framework/graphics/Image.h"

// A destination that records the image operations it receives instead of drawing them.
class DrawRecorder : public Vexa::Image {
public:
    // Fields that a call kind does not pass keep their defaults: only BltMatrix fills matrix, and
    // only BltTriangles fills tris, with an empty src.
    struct Call {
        std::string op;
        float x = 0, y = 0;
        Vexa::Color color;
        int mode = 0;
        Vexa::Rect src;
        Vexa::Matrix3 matrix;
        std::vector<Vexa::TexturedTriangle> tris;
    };

    // The size matches the 800 by 600 stage that the widget tests lay out on.
    DrawRecorder() {
        mWidth = 800;
        mHeight = 600;
    }
    void Blt(Vexa::Image*, int x, int y, const Vexa::Rect& src, const Vexa::Color& c, int mode) override {
        Add("Blt", float(x), float(y), c, mode, src);
    }
    void BltF(Vexa::Image*, float x, float y, const Vexa::Rect& src, const Vexa::Rect&, const Vexa::Color& c,
              int mode) override {
        Add("BltF", x, y, c, mode, src);
    }
    void BltMirror(Vexa::Image*, int x, int y, const Vexa::Rect& src, const Vexa::Color& c, int mode) override {
        Add("BltMirror", float(x), float(y), c, mode, src);
    }
    void BltMatrix(Vexa::Image*, float x, float y, const Vexa::Matrix3& m, const Vexa::Rect&, const Vexa::Color& c,
                   int mode, const Vexa::Rect& src, bool) override {
        Add("BltMatrix", x, y, c, mode, src).matrix = m;
    }
    void BltTriangles(Vexa::Image*, const Vexa::TexturedTriangle* tris, int count, const Vexa::Rect&,
                      const Vexa::Color& c, int mode, float tx, float ty, bool) override {
        Add("BltTriangles", tx, ty, c, mode, Vexa::Rect()).tris.assign(tris, tris + count);
    }

    std::vector<Call> mCalls;

private:
    // Returns a reference to the stored element so the caller can fill matrix or tris. The
    // reference stays valid only until the next push_back.
    Call& Add(const char* op, float x, float y, const Vexa::Color& c, int mode, const Vexa::Rect& src) {
        Call call;
        call.op = op;
        call.x = x;
        call.y = y;
        call.color = c;
        call.mode = mode;
        call.src = src;
        mCalls.push_back(call);
        return mCalls.back();
    }
};
