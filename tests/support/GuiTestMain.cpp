#include <gtest/gtest.h>

#include <iostream>
#include <memory>

#include "platform/desktop/HeadlessDesktop.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ManualClock.h"
#include "platform/values/Locale.h"

namespace {

// Widgets are deleted later; each test's are gone before the next test starts.
class DeferredDeletes : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& /*info*/) override {
        platform::HeadlessDesktop::DeleteClosedWidgets();
    }
};

}  // namespace

// GUI tests run headless on the desktop with the bundled font, a fixed locale and a manual clock.
int main(int argc, char** argv) {
    const platform::HeadlessDesktop desktop(argc, argv);
    if (!desktop.HasBundledFont()) {
        std::cerr << "No DejaVu font found in /usr/share/fonts/truetype/dejavu\n";
        return 1;
    }
    platform::Locale::Use("en_US");
    platform::Clock::Install(std::make_shared<platform::ManualClock>());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletes());
    const int result = RUN_ALL_TESTS();
    platform::HeadlessDesktop::DeleteClosedWidgets();
    platform::Clock::Install(nullptr);
    return result;
}
