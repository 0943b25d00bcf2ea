#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"

namespace {

// RTF carries a left paragraph before the first centred or right one as the default alignment.
platform::StyledText AsCarried(platform::StyledText text) {
    for (size_t p = 0; p < text.ParagraphCount(); ++p) {
        const int alignment = text.Paragraphs()[p].Alignment;
        if (alignment == platform::Paragraph::kCentre || alignment == platform::Paragraph::kRight) {
            break;
        }
        text.SetParagraphAlignment(p, platform::Paragraph::kDefault);
    }
    return text;
}

}  // namespace

// Any input reads without fault, and what was read, written and read again is the same text. The
// plain text alone, read or scanned, is the text's, of the input and of what was written.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const platform::StyledText text = platform::RTFReader::Read(input);
    const std::string rtf = platform::RTFWriter::Write(text);
    const platform::StyledText back = platform::RTFReader::Read(rtf);
    if (!(back == AsCarried(text))) {
        std::fprintf(stderr, "read back differs; written:\n%s\n", rtf.c_str());
        std::abort();
    }
    if (platform::RTFReader::PlainText(input) != text.PlainText() ||
        platform::RTFReader::PlainText(rtf) != back.PlainText()) {
        std::fprintf(stderr, "the plain text differs; written:\n%s\n", rtf.c_str());
        std::abort();
    }
    return 0;
}
