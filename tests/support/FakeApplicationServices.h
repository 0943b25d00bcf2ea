#pragma once

#include <functional>
#include <memory>

#include "prefs/RPreferences.h"
#include "shell/ApplicationServices.h"

namespace testing_support {

// The application as its windows see it, for tests that make windows without the application
// object: the preferences are a store of the test's own, in memory, and quitting is the installed
// platform application's.
class FakeApplicationServices final : public shell::ApplicationServices {
public:
    prefs::RPreferences* Preferences() const override { return mPreferences.get(); }
    void QuitWithLastWindow() override;
    void QuitApplication() override;
    void DefaultTextStyleChosen() override { DefaultTextStyleChosenTo(); }

    // Where a chosen default style goes: the test's own windows, or nowhere.
    std::function<void()> DefaultTextStyleChosenTo = [] {};

    // As an application that has opened no store yet.
    void DropPreferences() { mPreferences.reset(); }

private:
    std::unique_ptr<prefs::RPreferences> mPreferences = std::make_unique<prefs::RPreferences>();
};

}  // namespace testing_support
