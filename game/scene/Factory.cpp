/*
 * Builds image buttons of two widget kinds from one base image name and attaches them to the
 * application's widget manager. Both kinds get white in color slots 0 and 1, three pictures
 * fetched through the resource registry, and bounds sized to the normal picture.
 */
#include "game/scene/Factory.h"

#include <string>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Image.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/core/Helpers.h"
#include "game/anim/MohoWidget.h"
#include "game/resources/ResourceRegistry.h"

ButtonKind ButtonKindOf(const char* kindName) {
    if (!kindName) return BUTTON_KIND_NONE;
    if (CompareNoCase(kindName, "BUTTON") == 0) return BUTTON_KIND_BUTTON;
    if (CompareNoCase(kindName, "MOHOBUTTON") == 0) return BUTTON_KIND_MOHO;
    return BUTTON_KIND_NONE;
}

namespace {

// The looks of a factory button: the picture, name + "over" and name + "clicked".
struct ButtonPictures {
    Vexa::Image* normal = nullptr;
    Vexa::Image* over = nullptr;
    Vexa::Image* clicked = nullptr;
};

ButtonPictures FetchPictures(const char* imageName) {
    ButtonPictures p;
    // Without a registry or a name all three pictures stay null, and the button gets 0 by 0
    // bounds.
    if (!gResourceRegistry || !imageName) return p;
    const std::string base = imageName;
    p.normal = gResourceRegistry->GetImage(base);
    // Example: base "play" also requests "playover" and "playclicked"; each goes through the
    // registry's load, including its handling of a picture that fails to load.
    p.over = gResourceRegistry->GetImage(base + "over");
    p.clicked = gResourceRegistry->GetImage(base + "clicked");
    return p;
}

// Hand cursor, bounds of the picture, and a place on top of the application's widgets.
void Place(Vexa::Widget* widget, Vexa::Image* picture, int x, int y) {
    widget->mShowsHandCursor = true;
    widget->SetBounds(x, y, picture ? picture->GetWidth() : 0, picture ? picture->GetHeight() : 0);
    Vexa::WidgetManager* manager = Vexa::gVexaApp ? Vexa::gVexaApp->GetWidgetManager() : nullptr;
    // Without an application or manager the widget is sized but left unattached, and the caller
    // still gets it.
    if (!manager) return;
    manager->AddChild(widget);
    // OnAttach follows AddChild, so the widget is already a child when it is told of its manager.
    widget->OnAttach(manager);
}

} // namespace

Vexa::Widget* MakeButton(const char* kindName, const char* imageName, int x, int y, int id,
                         Vexa::ButtonListener* listener) {
    switch (ButtonKindOf(kindName)) {
    case BUTTON_KIND_BUTTON: {
        auto* button = new Vexa::ButtonWidget(id, listener);
        button->SetColor(0, Vexa::Color::White());
        button->SetColor(1, Vexa::Color::White());
        const ButtonPictures p = FetchPictures(imageName);
        button->mNormalImage = p.normal;
        button->mOverImage = p.over;
        button->mDownImage = p.clicked;
        Place(button, p.normal, x, y);
        return button;
    }
    case BUTTON_KIND_MOHO: {
        auto* button = new MohoWidget(id, listener);
        button->SetColor(0, Vexa::Color::White());
        button->SetColor(1, Vexa::Color::White());
        const ButtonPictures p = FetchPictures(imageName);
        button->buttonPicture = p.normal;
        button->overPicture = p.over;
        button->pressedPicture = p.clicked;
        Place(button, p.normal, x, y);
        return button;
    }
    case BUTTON_KIND_NONE:
        break;
    }
    return nullptr;
}

void DeleteButton(Vexa::Widget* button) {
    if (!button) return;
    // Detaching first keeps the parent from holding a pointer to the deleted widget.
    if (button->mParent) button->mParent->RemoveChild(button);
    delete button;
}
