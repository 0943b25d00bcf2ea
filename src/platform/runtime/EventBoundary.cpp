/*
 * Runs handlers inside a catch-all. An escaped exception goes to the application's handler, or
 * otherwise to a message box. A depth counter tracks nested runs, so objects given to
 * ReleaseAfterHandlers live until the outermost run ends.
 */
#include "platform/runtime/EventBoundary.h"

#include <string>
#include <vector>

#include "platform/runtime/MessageBox.h"
#include "platform/values/RuntimeException.h"

namespace platform {

namespace {
std::function<bool(const std::exception&)>& UnhandledExceptionHandler() {
    static std::function<bool(const std::exception&)> handler;
    return handler;
}

int gDepth = 0;

std::vector<std::shared_ptr<void>>& Pending() {
    static std::vector<std::shared_ptr<void>> pending;
    return pending;
}

// Counts running handlers; the outermost one drops what was kept alive for it.
class Nesting {
public:
    Nesting() { ++gDepth; }
    ~Nesting() {
        // Pending is emptied before the objects are destroyed. Any destructor that releases more
        // objects therefore meets depth 0 and an empty list.
        if (--gDepth == 0) {
            std::vector<std::shared_ptr<void>> released;
            released.swap(Pending());
        }
    }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

void Report(const std::exception& error) {
    bool handled = false;
    if (UnhandledExceptionHandler()) {
        // An exception thrown by the application's handler counts as not handled, so the message
        // box still appears.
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
    // Constructed before the try, so kept objects survive until after the report and any message
    // box.
    Nesting nesting;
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

void EventBoundary::ReleaseAfterHandlers(std::shared_ptr<void> object) {
    // With no handler running, object is released when this call returns.
    if (gDepth > 0) {
        Pending().push_back(std::move(object));
    }
}

std::string EventBoundary::Describe(const std::exception& error) {
    std::string kind = "exception";
    if (const auto* runtime = dynamic_cast<const RuntimeException*>(&error)) {
        kind = runtime->TypeName();
    }
    // An XMLException with message m reads "An unexpected error occurred (XMLException): m." An
    // exception with no message ends right after the parenthesis.
    std::string text = "An unexpected error occurred (" + kind + ")";
    const std::string detail = error.what();
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return text + ".";
}

}  // namespace platform
