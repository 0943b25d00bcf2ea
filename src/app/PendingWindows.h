#pragma once

namespace app {

// The windows of other subsystems that the application's menu commands open. Until a window is
// part of the program, its command says so in a message.
class PendingWindows {
public:
    // The preferences window (PreferencesWindow).
    static void ShowPreferencesWindow();
};

}  // namespace app
