#pragma once

namespace platform {

// The main screen as windows may take it: without the desktop's own panels and docks. Programs
// that place several windows keep their frames, title bars included, inside it.
class Screen {
public:
    struct Area {
        int Left = 0;
        int Top = 0;
        int Width = 0;
        int Height = 0;
    };
    // All zero where there is no screen.
    static Area Available();
};

}  // namespace platform
