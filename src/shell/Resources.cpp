/*
 * Exposes the shipped resources as free functions that all forward to one shared ResourceShelf, so
 * every caller sees the same cache; each picture function fixes its own PNG file name.
 */
#include "shell/Resources.h"

#include "shell/ResourceShelf.h"

namespace shell {

namespace {

ResourceShelf& Shelf() {
    // Created at the first call and kept until the program exits.
    static ResourceShelf shelf;
    return shelf;
}

}  // namespace

const std::string& HelpBook() {
    return Shelf().HelpBook();
}

std::shared_ptr<platform::Picture> QLIconPic() {
    return Shelf().Picture("QLIconPic.png");
}

std::shared_ptr<platform::Picture> bookPic() {
    return Shelf().Picture("bookPic.png");
}

std::shared_ptr<platform::Picture> helpPic() {
    return Shelf().Picture("helpPic.png");
}

std::shared_ptr<platform::Picture> newEntryPic() {
    return Shelf().Picture("newEntryPic.png");
}

std::shared_ptr<platform::Picture> printPic() {
    return Shelf().Picture("printPic.png");
}

}  // namespace shell
