#include <gtest/gtest.h>

#include "platform/files/FileLock.h"
#include "platform/files/FileStream.h"
#include "platform/files/FolderItem.h"
#include "platform/files/ReplacementFile.h"
#include "support/FaultInjectingFileSystem.h"
#include "support/TemporaryFolder.h"

using testing_support::TemporaryFolder;

TEST(FileStream, IntegersAreBigEndianAndReadsStopAtTheEnd) {
    TemporaryFolder folder;
    const auto file = folder.Child("data");
    auto stream = file.CreateBinaryFile("test");
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->WriteInt32(0x424F4F4B));
    ASSERT_TRUE(stream->Write("xy"));
    ASSERT_TRUE(stream->Close());
    EXPECT_EQ(TemporaryFolder::ReadBytes(file), "BOOKxy");

    auto reader = file.OpenAsBinaryFile(false);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->Length(), 6);
    EXPECT_EQ(reader->ReadInt32(), 0x424F4F4B);
    EXPECT_EQ(reader->Read(100), "xy");
    EXPECT_TRUE(reader->EndOfFile());
    EXPECT_EQ(reader->ReadByte(), -1);
    EXPECT_FALSE(reader->Write("z"));
}

TEST(FileStream, WritingInsideAFileKeepsTheRestAndReadsSeeTheWrite) {
    TemporaryFolder folder;
    const auto file = folder.Child("data");
    TemporaryFolder::WriteBytes(file, "0123456789");
    auto stream = file.OpenAsBinaryFile(true);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Read(4), "0123");
    ASSERT_TRUE(stream->SetPosition(2));
    ASSERT_TRUE(stream->Write("ab"));
    ASSERT_TRUE(stream->SetPosition(0));
    EXPECT_EQ(stream->Read(10), "01ab456789");
    ASSERT_TRUE(stream->SetPosition(12));
    ASSERT_TRUE(stream->Write("!"));
    EXPECT_EQ(stream->Length(), 13);
    ASSERT_TRUE(stream->Close());
    EXPECT_EQ(TemporaryFolder::ReadBytes(file), std::string("01ab456789\0\0!", 13));
    EXPECT_FALSE(folder.Child("missing").OpenAsBinaryFile(false));
}

TEST(ReplacementFile, ADiskThatDiesLeavesTheOldFileWhole) {
    TemporaryFolder folder;
    const auto file = folder.Child("settings");
    TemporaryFolder::WriteBytes(file, "old");
    for (int64_t budget = 0; budget <= 6; ++budget) {
        testing_support::FaultInjectingFileSystem disk(budget);
        auto replacement = platform::ReplacementFile::Begin(file);
        ASSERT_TRUE(replacement);
        const bool written =
            replacement->Stream().Write("new") && replacement->Stream().Write("!!!");
        const bool committed = written && replacement->Commit();
        EXPECT_EQ(committed, budget == 6);
        replacement.reset();
        EXPECT_EQ(TemporaryFolder::ReadBytes(file), committed ? "new!!!" : "old");
        if (committed) {
            TemporaryFolder::WriteBytes(file, "old");
        }
    }
}

TEST(FileLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TemporaryFolder folder;
    const auto document = folder.Child("Journal");
    auto first = platform::FileLock::Acquire(document);
    ASSERT_TRUE(first);
    EXPECT_FALSE(platform::FileLock::Acquire(document));
    first.reset();
    EXPECT_TRUE(platform::FileLock::Acquire(document));
}
