#pragma once

#include <functional>

namespace platform {

class MenuItem;

// The contextual menu of a control: the control fills a new base item; when it asks for the menu
// and gave it items, they pop up at the screen position and the chosen one is handed back.
class ContextualMenu {
public:
    static void Run(const std::function<bool(MenuItem& base)>& construct,
                    const std::function<bool(MenuItem& chosen)>& action, int screenX, int screenY);
};

}  // namespace platform
