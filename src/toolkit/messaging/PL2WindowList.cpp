/*
 * Answers focus and by-name queries over the open windows. One shared walk asks each window, front
 * to back, and stops at the first window that gives an answer.
 */
#include "toolkit/messaging/PL2WindowList.h"

#include "toolkit/messaging/PL2HostedView.h"
#include "toolkit/messaging/PL2ViewHost.h"

namespace toolkit {

std::shared_ptr<PL2HostedView> PL2WindowList::focusView() const {
    return firstFromWindows(
        [](const std::shared_ptr<PL2ViewHost>& host) { return host->focusedView(); });
}

std::shared_ptr<PL2HostedView> PL2WindowList::findViewByName(const std::string& name, bool deep,
                                                             bool visibleOnly) const {
    return firstFromWindows([&](const std::shared_ptr<PL2ViewHost>& host) {
        return host->viewNamed(name, deep, visibleOnly);
    });
}

std::shared_ptr<PL2HostedView> PL2WindowList::firstFromWindows(
    const std::function<std::shared_ptr<PL2HostedView>(const std::shared_ptr<PL2ViewHost>&)>& ask)
    const {
    // The count is read on each pass. A window whose object is nullptr or not a PL2ViewHost is
    // skipped.
    for (int64_t i = 0; i < toolkitWindowCount(); ++i) {
        if (const auto host = std::dynamic_pointer_cast<PL2ViewHost>(toolkitWindow(i))) {
            if (auto found = ask(host)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace toolkit
