#pragma once

#include <string>
#include <vector>

#include "framework/widgets/Dialog.h"
#include "framework/widgets/EditListener.h"
#include "framework/widgets/ListListener.h"

namespace Vexa {

class Demo;
class EditWidget;
class ListWidget;

// "Jump To Time": a time before the end of the demo ("1:30"), remembered between runs as
// "DemoJumpTime". Built with the framework's own dialog; OK (or Enter) jumps, Cancel does not.
class JumpToTimeDialog : public Dialog, public EditListener {
public:
    explicit JumpToTimeDialog(Demo* demo);
    ~JumpToTimeDialog() override;
    void OnEditEntered(int id) override;
    // What the answer does: with OK the text is stored and the jump target set.
    void Finish();
    EditWidget* mEdit;
    Demo* mDemo;
};

// "Marker List": the markers still ahead, each with its time before the end; a double click
// (or Enter) on one jumps to it and closes the list.
class MarkerListDialog : public Dialog, public ListListener {
public:
    explicit MarkerListDialog(Demo* demo);
    ~MarkerListDialog() override;
    void OnListDoubleClicked(int id, int index) override;
    ListWidget* mList;
    std::vector<int> mTargets;  // the update count of each line
    Demo* mDemo;
};

} // namespace Vexa
