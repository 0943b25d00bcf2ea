/*
 * Records each message a test target receives along with its sender, and makes the default theme
 * current for one scope, then resets the theme and the default notification center when that scope
 * ends.
 */
#include "ControlFakes.h"

#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace control_fakes {

void MessageTarget::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& sender,
                                     const std::shared_ptr<toolkit::PL2Message>& message) {
    // The cast yields null for a sender that is not a platform::Object, including a null sender.
    Senders.push_back(std::dynamic_pointer_cast<platform::Object>(sender));
    Received.push_back(message);
}

CurrentDefaultTheme::CurrentDefaultTheme() {
    toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
}

CurrentDefaultTheme::~CurrentDefaultTheme() {
    toolkit::Plinth2Theme::reset();
    toolkit::Plinth2Engine::resetDefaultNotificationCenter();
}

}  // namespace control_fakes
