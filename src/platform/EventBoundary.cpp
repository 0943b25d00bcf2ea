/*
 * Runs event handlers so that no exception escapes them. A caught exception goes first to the
 * handler installed through SetUnhandledExceptionHandler; a message box describing it shows when
 * that handler is absent, throws or declines. Exceptions not derived from std::exception are
 * reported as a RuntimeException with a fixed text.
 */
#include "platform/EventBoundary.h"

#include <string>

#include "platform/MessageBox.h"
#include "platform/RuntimeException.h"

namespace platform {

namespace {
// A function-local static is built on its first call, so the handler can be set or read at any
// point in static initialisation.
std::function<bool(const std::exception&)>& UnhandledExceptionHandler() {
    static std::function<bool(const std::exception&)> handler;
    return handler;
}

void Report(const std::exception& error) {
    bool handled = false;
    if (UnhandledExceptionHandler()) {
        try {
            handled = UnhandledExceptionHandler()(error);
        } catch (...) {
            handled = false;
        }
    }
    if (!handled) {
        MessageBox::Show(EventBoundary::Describe(error));
    }
}
}  // namespace

bool EventBoundary::Run(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        Report(RuntimeException("An unknown error occurred."));
    }
    return false;
}

void EventBoundary::SetUnhandledExceptionHandler(
    std::function<bool(const std::exception&)> handler) {
    UnhandledExceptionHandler() = std::move(handler);
}

// A std::runtime_error("disk full") gives "An unexpected error occurred (exception): disk full.";
// an empty what() drops the colon part.
std::string EventBoundary::Describe(const std::exception& error) {
    std::string kind = "exception";
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        kind = runtime->TypeName();
    }
    std::string text = "An unexpected error occurred (" + kind + ")";
    const std::string detail = error.what();
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return text + ".";
}

}  // namespace platform
