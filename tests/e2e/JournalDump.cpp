// Prints what a journal document holds, for the end-to-end scripts to compare: each book's label,
// then each of its entries as its day and plain text (paragraph ends as "\n"), followed by one
// line for each bold run of its text:
//   book Personal
//   entry 2026-12-12 A walk by the river at dusk.
//   bold river
// With --sizes before the document, each run's size follows too, as "size 24 words" (0 is the
// text area's default size).
// Exits with 1 when the document cannot be opened.
#include <iostream>
#include <string>

#include "journal/QLDocumentController.h"
#include "platform/files/FolderItem.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/StyledText.h"

namespace {

std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        line += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const bool sizes = argc == 3 && std::string(argv[1]) == "--sizes";
    if (argc != 2 && !sizes) {
        std::cerr << "usage: " << argv[0] << " [--sizes] <journal document>\n";
        return 2;
    }
    const std::string path = argv[argc - 1];
    journal::QLDocumentController document;
    if (!document.openFile(platform::FolderItem(path))) {
        std::cerr << "cannot open " << path << "\n";
        return 1;
    }
    for (const auto& book : document.getBookList()) {
        std::cout << "book " << book->label() << "\n";
        for (const auto& entry : book->getEntryList()) {
            std::cout << "entry " << entry->dateOfEntry().SQLDate() << " "
                      << OneLine(entry->getText()) << "\n";
            const auto contents = entry->contents_old();
            if (!contents) {
                continue;
            }
            const platform::StyledText text = platform::RTFReader::Read(contents->getRTFData());
            for (const auto& run : text.Runs()) {
                if (run.Style.Bold) {
                    std::cout << "bold " << OneLine(run.Text) << "\n";
                }
                if (sizes) {
                    std::cout << "size " << run.Style.Size << " " << OneLine(run.Text) << "\n";
                }
            }
        }
    }
    return 0;
}
