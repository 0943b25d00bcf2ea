#pragma once

#include <functional>

namespace toolkit {

// The redraw of every toolkit view that asked for one (the views' displayAllIfNeeded), as the
// layers below the views reach it: a toolkit menu item after its action, a timer after each
// firing. The view layer installs the redraw; until it does, there is nothing to redraw.
class PL2DisplayHook {
public:
    // Runs the installed redraw, if any.
    static void displayAllIfNeeded();
    // Installs redraw (an empty one removes it).
    static void install(std::function<void()> redraw);

    // Installs redraw while it lives and puts back what was installed before.
    class Scope {
    public:
        explicit Scope(std::function<void()> redraw);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::function<void()> mPrevious;
    };
};

}  // namespace toolkit
