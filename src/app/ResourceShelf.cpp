/*
 * Caches the help book, read at most once even when the read gives nothing, and pictures by name,
 * loaded again whenever the cached one is null.
 */
#include "app/ResourceShelf.h"

#include "help/HelpBookResource.h"

namespace app {

const std::string& ResourceShelf::HelpBook() {
    if (!mHelpBookAttempted) {
        mHelpBookAttempted = true;
        mHelpBook = help::HelpBookResource::Read();
    }
    return mHelpBook;
}

std::shared_ptr<platform::Picture> ResourceShelf::Picture(const std::string& name) {
    auto& slot = mPictures[name];
    if (!slot) {
        slot = platform::Picture::Load(name);
    }
    return slot;
}

}  // namespace app
