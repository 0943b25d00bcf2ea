#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/values/Object.h"

namespace toolkit {

class PL2HostedView;
class PL2ViewHost;

// The application's open windows, front to back, as the toolkit walks them to find the focus
// view and views by name or path. PL2Application implements it.
class PL2WindowList {
public:
    virtual ~PL2WindowList() = default;

    virtual int64_t toolkitWindowCount() const = 0;
    // The window at index (0 frontmost) as the toolkit sees it: the object that hosts its views
    // (a PL2ViewHost), or nullptr for a window that hosts none.
    virtual std::shared_ptr<platform::Object> toolkitWindow(int64_t index) const = 0;

    // The focus view of the frontmost window that hosts views and has one, or nullptr.
    virtual std::shared_ptr<PL2HostedView> focusView() const;
    // The first view called name that a window, front to back, holds; both flags go unchanged to
    // each window's own search. nullptr when no window holds one.
    virtual std::shared_ptr<PL2HostedView> findViewByName(const std::string& name, bool deep,
                                                          bool visibleOnly) const;

    // The first answer that ask gives for a window that hosts views, front to back, or nullptr.
    // The count is read afresh before each window, so windows that close during the walk end it
    // early instead of being read past the end.
    std::shared_ptr<PL2HostedView> firstFromWindows(
        const std::function<std::shared_ptr<PL2HostedView>(const std::shared_ptr<PL2ViewHost>&)>&
            ask) const;
};

}  // namespace toolkit
