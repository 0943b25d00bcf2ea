/*
 * Checks that RTFReader::Read gives back exactly the StyledText that RTFWriter::Write was given,
 * for 400 texts from a generator with a fixed seed. A failure shows the RTF and both descriptions.
 */
#include <gtest/gtest.h>

#include <string>

#include "StyledTextDescription.h"
#include "StyledTextGenerator.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyledText.h"

using platform::StyledText;
using quillory_test::StyledTextGenerator;

namespace {

TEST(RTFRoundTripTest, WhatIsWrittenReadsBackEqual) {
    StyledTextGenerator generator(20240601);
    // The fixed seed makes each case number repeatable from run to run.
    for (int n = 0; n < 400; ++n) {
        const StyledText text = generator.Next();
        const std::string rtf = platform::RTFWriter::Write(text);
        const StyledText back = platform::RTFReader::Read(rtf);
        ASSERT_EQ(back, text) << "case " << n << "\nwritten: " << rtf
                              << "\nexpected: " << quillory_test::Describe(text)
                              << "\nread:     " << quillory_test::Describe(back);
    }
}

}  // namespace
