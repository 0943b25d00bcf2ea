#include "controls/RVSearchableMenu.h"

namespace controls {

bool RVSearchableMenu::IsEventImplemented(const std::string& name) const {
    return name == "Change" && Change;
}

void RVSearchableMenu::SelectBySearch(const std::string& text, bool quiet) {
    int found = -1;
    for (int row = 0; row < ListCount(); ++row) {
        if (!IsSeparator(row) && List(row) == text) {
            found = row;
            break;
        }
    }
    // The base raises Change before ListIndex returns, and none for the row already selected,
    // so the flag never outlives this call.
    mChangedSelf = quiet;
    ListIndex(found);
    mChangedSelf = false;
}

void RVSearchableMenu::Event_Change() {
    if (mChangedSelf) {
        mChangedSelf = false;
        return;
    }
    PopupMenu::Event_Change();
}

}  // namespace controls
