/*
 * Caches resources from their first use: the help book is read once even when that read fails, and
 * a picture is loaded again until a load succeeds.
 */
#include "shell/ResourceShelf.h"

#include "shell/HelpBookResource.h"

namespace shell {

const std::string& ResourceShelf::HelpBook() {
    if (!mHelpBookAttempted) {
        mHelpBookAttempted = true;
        mHelpBook = shell::HelpBookResource::Read();
    }
    return mHelpBook;
}

std::shared_ptr<platform::Picture> ResourceShelf::Picture(const std::string& name) {
    // A name not yet asked for gets an empty slot here.
    auto& slot = mPictures[name];
    if (!slot) {
        slot = platform::Picture::Load(name);
    }
    return slot;
}

}  // namespace shell
