#pragma once

#include <memory>
#include <utility>

#include "platform/desktop/Application.h"

namespace testing_support {

// A new application of the type, installed while this lives and removed again afterwards, also
// when a test stops early.
template <typename ApplicationType = platform::Application>
class InstalledApplication {
public:
    template <typename... Arguments>
    explicit InstalledApplication(Arguments&&... arguments)
        : mApplication(std::make_shared<ApplicationType>(std::forward<Arguments>(arguments)...)) {
        platform::Application::Install(mApplication);
    }
    ~InstalledApplication() { platform::Application::Install(nullptr); }
    InstalledApplication(const InstalledApplication&) = delete;
    InstalledApplication& operator=(const InstalledApplication&) = delete;

    ApplicationType* operator->() const { return mApplication.get(); }
    ApplicationType& operator*() const { return *mApplication; }

private:
    std::shared_ptr<ApplicationType> mApplication;
};

}  // namespace testing_support
