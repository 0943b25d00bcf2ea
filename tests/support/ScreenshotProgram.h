#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"

namespace testing_support {

// The main of a program that photographs windows on a real display; a check script runs it under
// xvfb-run and looks at the pictures.
class ScreenshotProgram {
public:
    // Without the arguments that usage names ({"read.png", "write.png"}), says how to call the
    // program and answers 2. Otherwise installs the application that make builds from the
    // arguments, runs it without them (they are no documents to open), and answers the run's exit
    // code, or when that is 0 the application's Result.
    template <typename Make>
    static int Main(int argc, char** argv, const std::vector<std::string>& usage, Make make) {
        if (!HasArguments(argc, argv, usage)) {
            return 2;
        }
        const auto application = make(std::vector<std::string>(argv + 1, argv + argc));
        const int code = Run(application, argv[0]);
        return code != 0 ? code : application->Result;
    }

private:
    static bool HasArguments(int argc, char** argv, const std::vector<std::string>& usage);
    static int Run(const std::shared_ptr<platform::Application>& application, char* program);
};

}  // namespace testing_support
