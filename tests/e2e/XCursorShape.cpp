// Prints the size and hot spot of the cursor the X server shows now, as "WIDTHxHEIGHT HOTX,HOTY",
// so a script can tell which cursor a program chose without a screenshot.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 3;
    int event = 0, error = 0;
    if (!XFixesQueryExtension(d, &event, &error)) return 4;
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) return 5;
    std::printf("%dx%d %d,%d\n", image->width, image->height, image->xhot, image->yhot);
    XFree(image);
    XCloseDisplay(d);
    return 0;
}
