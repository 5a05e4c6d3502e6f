#include "framework/app/VexaAppBase.h"

namespace Vexa {

// The application keeps its dialogs by id. Dialog widgets themselves come with the widget library;
// until then the factory makes none and the bookkeeping below has nothing to keep.

Dialog* VexaAppBase::CreateDialog(int, bool, const std::string&, const std::string&, const std::string&, int) {
    return nullptr;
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

void VexaAppBase::RegisterDialog(Dialog*) {}

void VexaAppBase::RegisterDialog(int id, Dialog* dialog) {
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
}

bool VexaAppBase::CloseDialog(Dialog* dialog) {
    for (auto it = mDialogMap.begin(); it != mDialogMap.end(); ++it)
        if (it->second == dialog) return CloseDialog(it->first);
    return false;
}

bool VexaAppBase::CloseDialog(int id) {
    auto it = mDialogMap.find(id);
    if (it == mDialogMap.end()) return false;
    mDialogList.remove(it->second);
    mDialogMap.erase(it);
    return true;
}

int VexaAppBase::CountDialogs() { return static_cast<int>(mDialogMap.size()); }

} // namespace Vexa
