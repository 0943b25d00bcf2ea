#pragma once

#include <memory>
#include <string>

#include "platform/desktop/Picture.h"

// The resources that ship beside the program, each kept for the run once loaded (ResourceShelf).
namespace shell {

// The help book's XML text; "" when it could not be read. Read once per run.
const std::string& HelpBook();
// The pictures; nullptr while the file is missing.
std::shared_ptr<platform::Picture> QLIconPic();
std::shared_ptr<platform::Picture> bookPic();
std::shared_ptr<platform::Picture> helpPic();
std::shared_ptr<platform::Picture> newEntryPic();
std::shared_ptr<platform::Picture> printPic();

}  // namespace shell
