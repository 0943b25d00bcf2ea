#pragma once

#include <cstdint>
#include <memory>

#include "platform/values/Object.h"

namespace toolkit {

// The application's open windows, front to back, as the messaging layer walks them to find the
// focus view and views by name or path. PL2Application implements it.
class PL2WindowList {
public:
    virtual ~PL2WindowList() = default;

    virtual int64_t toolkitWindowCount() const = 0;
    // The window at index (0 frontmost) as the toolkit sees it: the object that hosts its views
    // (a PL2ViewHost), or nullptr for a window that hosts none.
    virtual std::shared_ptr<platform::Object> toolkitWindow(int64_t index) const = 0;
};

}  // namespace toolkit
