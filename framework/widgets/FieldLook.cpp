/*
 * Helpers shared by the text field and the list: the default font, a white box with a grey
 * outline, and font replacement.
 */
#include "framework/widgets/FieldLook.h"

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/SysFont.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

Font* CreateFieldFont(Widget* widget) {
    VexaAppBase* app = widget->mWidgetManager && widget->mWidgetManager->mApp ? widget->mWidgetManager->mApp : gVexaApp;
    return new SysFont(app, "Tahoma", 10);
}

void PaintFieldBox(Graphics* g, int width, int height) {
    g->SetColor(Color(255, 255, 255, 255));
    g->FillRect(0, 0, width, height);
    g->SetColor(Color(96, 96, 96, 255));
    g->DrawRect(0, 0, width - 1, height - 1);
}

// The copy is made before the old font is deleted, so the widget's own font can be passed in. A
// null font leaves the pointer empty.
void ReplaceFont(Font*& mine, Font* font) {
    Font* copy = font ? font->Duplicate() : nullptr;
    delete mine;
    mine = copy;
}

} // namespace Vexa
