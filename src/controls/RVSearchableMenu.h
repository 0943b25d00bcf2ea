#pragma once

#include <string>

#include "platform/desktop/PopupMenu.h"

namespace controls {

// A pop-up menu that selects a row by its text. A quiet selection keeps from the owner the one
// Change that it causes itself, so the owner can show a value without reacting to it as to the
// user's choice.
class RVSearchableMenu : public platform::PopupMenu {
public:
    RVSearchableMenu() = default;

    // Selects the first row whose whole text equals text, or no row when none does. With quiet,
    // the Change this selection causes does not reach the owner; no later Change is held back.
    void SelectBySearch(const std::string& text, bool quiet);

    // Whether the owner handles the event of that name.
    bool IsEventImplemented(const std::string& name) const;

    void Event_Change() override;

protected:
    // True while the Change of a quiet selection is being raised.
    bool mChangedSelf = false;
};

}  // namespace controls
