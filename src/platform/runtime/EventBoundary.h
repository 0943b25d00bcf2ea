#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Every event handler, timer action and menu handler runs through here. An exception that
// escapes a handler stops at this boundary: the application may handle it (its
// UnhandledException), otherwise a message box shows it, and the program keeps running so that
// nothing the user typed is lost.
class EventBoundary {
public:
    // Runs handler; false when an exception escaped it.
    static bool Run(const std::function<void()>& handler);

    // Runs handler and returns its answer, or fallback when an exception escaped it.
    template <typename Result, typename Handler>
    static Result Answer(Handler&& handler, Result fallback) {
        Result result = fallback;
        Run([&] { result = handler(); });
        return result;
    }

    // The application's own handling of an escaped exception: true when it dealt with it.
    static void SetUnhandledExceptionHandler(std::function<bool(const std::exception&)> handler);

    // Keeps object alive until the outermost running handler has returned (drops it at once when
    // none runs), so a window closed by its own button's handler outlives that handler.
    static void ReleaseAfterHandlers(std::shared_ptr<void> object);

    // The text shown for an exception nobody handled.
    static std::string Describe(const std::exception& error);
};

}  // namespace platform
