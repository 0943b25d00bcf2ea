#include "support/ScreenshotProgram.h"

#include <iostream>

namespace testing_support {

bool ScreenshotProgram::HasArguments(int argc, char** argv, const std::vector<std::string>& usage) {
    if (argc > static_cast<int>(usage.size())) {
        return true;
    }
    std::cerr << "usage: " << argv[0];
    for (const std::string& argument : usage) {
        std::cerr << " " << argument;
    }
    std::cerr << "\n";
    return false;
}

int ScreenshotProgram::Run(const std::shared_ptr<platform::Application>& application,
                           char* program) {
    platform::Application::Install(application);
    // The desktop keeps the arguments it was made with for as long as the process runs.
    static char* programOnly[] = {nullptr, nullptr};
    programOnly[0] = program;
    const int code = application->Run(1, programOnly);
    platform::Application::Install(nullptr);
    return code;
}

}  // namespace testing_support
