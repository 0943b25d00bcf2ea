#pragma once

#include <string>

namespace shell {

// The help book text that ships with the program: "HelpBook.txt" in the resources folder.
class HelpBookResource {
public:
    static constexpr const char* kFileName = "HelpBook.txt";

    // The text of the file; "" when it is missing or cannot be read.
    static std::string Read();
};

}  // namespace shell
