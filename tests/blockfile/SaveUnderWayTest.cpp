#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"
#include "support/ForwardingFileSystem.h"

using blockfile::XBBlock;
using blockfile::XBDocument;

namespace {

// A disk that runs something once, in the middle of the first write to a file opened for
// writing after it was armed: what a program's events may do while a save writes.
class InterruptingFileSystem final : public testing_support::ForwardingFileSystem {
public:
    void Arm(std::function<void()> during) { mDuring = std::move(during); }

private:
    class Stream final : public testing_support::ForwardingStream {
    public:
        Stream(std::unique_ptr<platform::BinaryStream> inner, InterruptingFileSystem& disk)
            : ForwardingStream(std::move(inner)), mDisk(disk) {}

        bool Write(std::string_view bytes) override {
            if (auto during = std::exchange(mDisk.mDuring, nullptr)) {
                during();
            }
            return ForwardingStream::Write(bytes);
        }

    private:
        InterruptingFileSystem& mDisk;
    };

    std::unique_ptr<platform::BinaryStream> Wrap(std::unique_ptr<platform::BinaryStream> opened,
                                                 const std::filesystem::path&,
                                                 Access access) override {
        if (access == Access::ReadOnly) {
            return opened;
        }
        return std::make_unique<Stream>(std::move(opened), *this);
    }

    std::function<void()> mDuring;
};

}  // namespace

// A save started while another is under way, by any of the roads that start one, is refused:
// the save under way keeps its record of what it wrote and makes all of it live, and the block
// the refused save was given keeps its change for the next save.
class SaveUnderWay : public BlockFileFixture {
protected:
    struct Road {
        const char* Name;
        // Saves block on its own document; whether it said the block was saved.
        std::function<bool(XBDocument&, const std::shared_ptr<XBBlock>&)> Save;
    };
};

TEST_F(SaveUnderWay, AnotherSaveIsRefusedAndTheFirstMakesAllItWroteLive) {
    const Road roads[] = {
        {"every changed block",
         [](XBDocument& document, const std::shared_ptr<XBBlock>&) {
             return document.saveDirtyBlocks();
         }},
        {"one block written",
         [](XBDocument& document, const std::shared_ptr<XBBlock>& block) {
             return document.writeDataForBlock(block) == 0;
         }},
        {"one block saved",
         [](XBDocument&, const std::shared_ptr<XBBlock>& block) { return block->saveToFile(); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        WriteFile(Record(kBook, 1, Fill(20, 'a')) + Record(kEntry, 2, Fill(16, 'b')));
        InterruptingFileSystem disk;
        const auto document = Load();
        const auto book = document->findBlockByTypeAndID(kBook, 1);
        const auto entry = document->findBlockByTypeAndID(kEntry, 2);
        book->setDataFromString(Fill(24, 'A'));
        bool inner = true;
        disk.Arm([&] {
            entry->setDataFromString(Fill(16, 'B'));
            inner = road.Save(*document, entry);
        });

        EXPECT_TRUE(document->saveDirtyBlocks());
        EXPECT_FALSE(inner);
        EXPECT_FALSE(book->isChanged());
        EXPECT_TRUE(entry->isChanged());
        EXPECT_EQ(Load()->findBlockByTypeAndID(kBook, 1)->dataAsString(), Fill(24, 'A'));
        EXPECT_EQ(Load()->findBlockByTypeAndID(kEntry, 2)->dataAsString(), Fill(16, 'b'));

        // The next save takes the change the refused one was given.
        EXPECT_TRUE(document->saveDirtyBlocks());
        const auto reopened = Load();
        EXPECT_EQ(reopened->findBlockByTypeAndID(kBook, 1)->dataAsString(), Fill(24, 'A'));
        EXPECT_EQ(reopened->findBlockByTypeAndID(kEntry, 2)->dataAsString(), Fill(16, 'B'));
        EXPECT_TRUE(Messages().empty());
        document->Close();
    }
}
