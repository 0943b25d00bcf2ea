/*
 * Declares the program's file types and keeps them in one function-local group, which the static
 * accessors of FileTypes read. Declare builds each type and appends it to All. Initialize clears
 * All first, so a second call does not list the types twice. Pointers handed out before that call
 * stay valid but are no longer in All.
 */
#include "shell/FileTypes.h"

#include <string>

namespace shell {

namespace {

using TypeRef = std::shared_ptr<const platform::FileType>;

struct Group {
    TypeRef QuilloryDocument;
    TypeRef Rtf;
    TypeRef Text;
    std::vector<TypeRef> All;
};

Group& TheGroup() {
    static Group group;
    return group;
}

TypeRef Declare(const std::string& name, const std::string& extensions, const std::string& macType,
                const std::string& macCreator) {
    auto type = std::make_shared<platform::FileType>();
    type->Name = name;
    type->Extensions = extensions;
    type->MacType = macType;
    type->MacCreator = macCreator;
    // None of the types sets a MIME type of its own.
    type->MimeType = "";
    type->Imported = true;
    type->ConformsTo = {};
    TheGroup().All.push_back(type);
    return type;
}

}  // namespace

void FileTypes::Initialize() {
    Group& group = TheGroup();
    group.All.clear();
    group.QuilloryDocument = Declare("Quillory Document", ".ql", "QlDB", "Qlry");
    // The report types carry their MIME text as their name.
    group.Rtf = Declare("application/rtf", ".rtf", "TEXT", "MSWD");
    // Extensions are separated by semicolons, so plain text matches both .text and .txt.
    group.Text = Declare("text/plain", ".text;.txt", "TEXT", "????");
}

std::shared_ptr<const platform::FileType> FileTypes::QuilloryDocument() {
    return TheGroup().QuilloryDocument;
}

std::shared_ptr<const platform::FileType> FileTypes::Rtf() {
    return TheGroup().Rtf;
}

std::shared_ptr<const platform::FileType> FileTypes::Text() {
    return TheGroup().Text;
}

const std::vector<std::shared_ptr<const platform::FileType>>& FileTypes::AllFileTypes() {
    return TheGroup().All;
}

}  // namespace shell
