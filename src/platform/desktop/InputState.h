#pragma once

namespace platform {

// The keyboard modifiers and mouse buttons as of the event being handled. The event dispatch
// records them before it raises each mouse or key event; tests set them directly. Command
// counts as Ctrl.
class InputState {
public:
    static bool ShiftKey();
    static bool CtrlKey();
    static bool AltKey();
    static bool MouseButtonDown();
    // Whether the press being handled is a contextual (right-button) click.
    static bool ContextualClick();

    static void SetFromEvent(bool shift, bool ctrl, bool alt, bool buttonDown,
                             bool contextualClick);
};

}  // namespace platform
