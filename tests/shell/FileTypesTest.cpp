/*
 * Checks the three file types FileTypes declares: their order, that each one matches its accessor,
 * and every field that a save dialog reads.
 */
#include <gtest/gtest.h>

#include "shell/FileTypes.h"

namespace {

using shell::FileTypes;

TEST(FileTypesTest, DeclaresTheJournalDocumentAndTheTwoReportFormats) {
    FileTypes::Initialize();
    // Called twice to show that a second Initialize rebuilds the list instead of adding to it.
    FileTypes::Initialize();
    const auto& all = FileTypes::AllFileTypes();
    ASSERT_EQ(all.size(), 3u) << "made afresh, not appended twice";
    EXPECT_EQ(all[0], FileTypes::QuilloryDocument());
    EXPECT_EQ(all[1], FileTypes::Rtf());
    EXPECT_EQ(all[2], FileTypes::Text());

    const struct {
        const char* Name;
        const char* Extensions;
        const char* MacType;
        const char* MacCreator;
        // What a save dialog shows: a MIME name reads as what it names.
        const char* Filter;
    } expected[] = {
        {"Quillory Document", ".ql", "QlDB", "Qlry", "Quillory Document (*.ql)"},
        {"application/rtf", ".rtf", "TEXT", "MSWD", "RTF document (*.rtf)"},
        {"text/plain", ".text;.txt", "TEXT", "????", "Plain text document (*.text *.txt)"}};
    // Each declared type is compared with the expected row at the same index, so a wrong order
    // fails here too.
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].Name);
        EXPECT_EQ(all[i]->Name, expected[i].Name);
        EXPECT_EQ(all[i]->Extensions, expected[i].Extensions);
        EXPECT_EQ(all[i]->MacType, expected[i].MacType);
        EXPECT_EQ(all[i]->MacCreator, expected[i].MacCreator);
        // No type sets a MIME type field or a parent type, and every type is marked imported.
        EXPECT_EQ(all[i]->MimeType, "");
        EXPECT_TRUE(all[i]->Imported);
        EXPECT_TRUE(all[i]->ConformsTo.empty());
        EXPECT_EQ(all[i]->Filter(), expected[i].Filter);
    }
}

}  // namespace
