/*
 * Forwards quitting to the installed platform application, and does nothing when there is none.
 */
#include "support/FakeApplicationServices.h"

#include "platform/desktop/Application.h"

namespace testing_support {

void FakeApplicationServices::QuitWithLastWindow() {
    if (auto* application = platform::Application::Current()) {
        application->AutoQuit(true);
    }
}

void FakeApplicationServices::QuitApplication() {
    if (auto* application = platform::Application::Current()) {
        application->Quit();
    }
}

}  // namespace testing_support
