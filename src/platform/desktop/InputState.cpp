/*
 * Keeps the modifier keys and the mouse button state of the current event in one file-level State.
 * SetFromEvent replaces it whole, and the static getters read it. Nothing resets it between
 * events, so a getter always returns what the last SetFromEvent recorded.
 */
#include "platform/desktop/InputState.h"

namespace platform {

namespace {

struct State {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    bool ButtonDown = false;
    bool ContextualClick = false;
};

State gState;

}  // namespace

bool InputState::ShiftKey() {
    return gState.Shift;
}

bool InputState::CtrlKey() {
    return gState.Ctrl;
}

bool InputState::AltKey() {
    return gState.Alt;
}

bool InputState::MouseButtonDown() {
    return gState.ButtonDown;
}

bool InputState::ContextualClick() {
    return gState.ContextualClick;
}

void InputState::SetFromEvent(bool shift, bool ctrl, bool alt, bool buttonDown,
                              bool contextualClick) {
    gState = State{shift, ctrl, alt, buttonDown, contextualClick};
}

}  // namespace platform
