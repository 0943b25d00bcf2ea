#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "help/KW1HelpBook.h"

namespace {

void RenderAll(const help::KW1HelpBook& book,
               const std::vector<std::shared_ptr<help::KW1HelpTopic>>& topics) {
    for (const auto& topic : topics) {
        book.RenderContentToStyledText(topic->Content);
        RenderAll(book, topic->Topic);
    }
}

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s:\n%s\n", what, text.c_str());
    std::abort();
}

}  // namespace

// Any input reads without fault and every topic renders. What the writer writes reads back, and
// after one more round (which drops the line breaks and TABs that reading deletes) writing and
// reading no longer change the book.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    help::KW1HelpBook book;
    if (!book.LoadXml(input)) {
        return 0;
    }
    RenderAll(book, book.Topic);
    const std::string written = book.xmlString();

    help::KW1HelpBook reread;
    if (!reread.LoadXml(written)) {
        Fail("the writer's text does not read back", written);
    }
    RenderAll(reread, reread.Topic);
    const std::string settled = reread.xmlString();
    help::KW1HelpBook again;
    if (!again.LoadXml(settled) || again.xmlString() != settled) {
        Fail("writing and reading change the book", settled);
    }
    return 0;
}
