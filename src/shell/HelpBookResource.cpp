/*
 * Reads the bundled help book text from the resources folder in one piece, or returns an empty
 * string when the file cannot be opened.
 */
#include "shell/HelpBookResource.h"

#include "platform/files/SpecialFolder.h"

namespace shell {

std::string HelpBookResource::Read() {
    const platform::FolderItem file = platform::SpecialFolder::Resources().Child(kFileName);
    const auto stream = file.OpenAsBinaryFile(false);
    if (!stream) {
        return {};
    }
    return stream->Read(stream->Length());
}

}  // namespace shell
