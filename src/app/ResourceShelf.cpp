#include "app/ResourceShelf.h"

#include "platform/BinaryStream.h"
#include "platform/SpecialFolder.h"

namespace app {

const std::string& ResourceShelf::HelpBook() {
    if (!mHelpBookAttempted) {
        mHelpBookAttempted = true;
        const auto file = platform::SpecialFolder::Resources().Child("HelpBook.txt");
        if (const auto stream = file.OpenAsBinaryFile(false)) {
            mHelpBook = stream->Read(stream->Length());
            stream->Close();
        }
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
