#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/Picture.h"

namespace shell {

// The texts and pictures that ship beside the program, loaded from the resources folder by name
// and kept for the run.
class ResourceShelf {
public:
    // The help book text, read at the first call only; "" when that read failed.
    const std::string& HelpBook();
    // The PNG of that name, kept once it has loaded; nullptr while it is missing, and tried again
    // at the next call.
    std::shared_ptr<platform::Picture> Picture(const std::string& name);

private:
    bool mHelpBookAttempted = false;
    std::string mHelpBook;
    std::map<std::string, std::shared_ptr<platform::Picture>> mPictures;
};

}  // namespace shell
