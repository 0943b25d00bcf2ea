#pragma once

#include <functional>
#include <memory>
#include <string>

namespace toolkit {

class PL2View;

// The push buttons that Escape and Return press around a view, as the view core reaches them when
// a view leaves one of those keys unhandled. The buttons layer installs the search for the cancel
// and the default button near a view; until it does, no key presses a button.
class PL2ButtonKeyHook {
public:
    // Pushes the cancel (or default) button found near the view; true when one was pushed.
    using Push = std::function<bool(const std::shared_ptr<PL2View>& view)>;

    // Escape.
    static bool isCancelButtonKey(const std::string& key);
    // Return, or the keypad's Enter.
    static bool isDefaultButtonKey(const std::string& key);

    // The installed pushes; false while none is installed.
    static bool performCancelButtonNearView(const std::shared_ptr<PL2View>& view);
    static bool performDefaultButtonNearView(const std::shared_ptr<PL2View>& view);

    // Installs both pushes (empty ones remove them).
    static void install(Push cancel, Push defaultButton);

    // Installs both while it lives and puts back what was installed before.
    class Scope {
    public:
        Scope(Push cancel, Push defaultButton);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Push mCancel;
        Push mDefault;
    };
};

}  // namespace toolkit
