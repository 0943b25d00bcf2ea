#pragma once

#include <thread>

namespace platform {

// Loads the desktop's font database, with the font configuration under it, on a thread of its
// own and on another core while the program does other work before its first window, like
// opening its document: the first window measures its text at once. Made once the application
// exists, it starts at once; it waits for its thread when it goes, which must be before anything
// the desktop shows, since the desktop may start a process then (a session bus), and a process
// started while another thread works may inherit that thread's locks.
class DesktopPreparation {
public:
    DesktopPreparation();
    ~DesktopPreparation() = default;
    DesktopPreparation(const DesktopPreparation&) = delete;
    DesktopPreparation& operator=(const DesktopPreparation&) = delete;

private:
    static void LoadFontDatabase();

    std::jthread mFontDatabase;
};

}  // namespace platform
