#include "framework/app/VexaAppBase.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {

// The application keeps its dialogs by id and in creation order. A closed dialog leaves the tree at
// once but is deleted later, as its own button handler may be the one closing it.

Dialog* VexaAppBase::CreateDialog(int id, bool modal, const std::string& title, const std::string& body,
                                  const std::string& footer, int buttonMode) {
    return new Dialog(nullptr, nullptr, id, modal, title, body, footer, buttonMode);
}

Dialog* VexaAppBase::OpenDialog(int id, bool modal, const std::string& title, const std::string& body,
                                const std::string& footer, int buttonMode) {
    Dialog* dialog = CreateDialog(id, modal, title, body, footer, buttonMode);
    if (dialog) RegisterDialog(id, dialog);
    return dialog;
}

Dialog* VexaAppBase::FindDialog(int id) {
    auto it = mDialogMap.find(id);
    return it == mDialogMap.end() ? nullptr : it->second;
}

void VexaAppBase::RegisterDialog(Dialog* dialog) {
    if (dialog) RegisterDialog(dialog->mId, dialog);
}

void VexaAppBase::RegisterDialog(int id, Dialog* dialog) {
    if (!dialog) return;
    // Registering a dialog again must not kill it: it would be deleted while shown.
    if (FindDialog(id) == dialog) return;
    CloseDialog(id);
    if (dialog->mWidth == 0) {
        const int width = mWidth / 2;
        const int height = dialog->MeasureHeightFor(width);
        dialog->SetBounds((mWidth - width) / 2, mHeight / 5, width, height);
    }
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddChild(dialog);
    if (dialog->IsModal()) {
        mWidgetManager->PushModal(dialog);
        OnModalOpen();
    }
}

bool VexaAppBase::CloseDialog(Dialog* dialog) {
    if (!dialog) return false;
    if (FindDialog(dialog->mId) == dialog) return CloseDialog(dialog->mId);
    // Registered under another id than its own.
    for (const auto& [id, shown] : mDialogMap)
        if (shown == dialog) return CloseDialog(id);
    return false;
}

bool VexaAppBase::CloseDialog(int id) {
    auto it = mDialogMap.find(id);
    if (it == mDialogMap.end()) return false;
    Dialog* dialog = it->second;
    if (dialog->mResult == -1) dialog->mResult = 0;
    mDialogList.remove(dialog);
    mDialogMap.erase(it);
    mWidgetManager->RemoveChild(dialog);
    if (dialog->IsModal()) {
        OnModalClose();
        mWidgetManager->PopModal(dialog);
    }
    DeferDelete(dialog);
    return true;
}

int VexaAppBase::CountDialogs() { return static_cast<int>(mDialogMap.size()); }

} // namespace Vexa
