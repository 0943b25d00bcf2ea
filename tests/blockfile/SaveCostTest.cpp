// What one save of many new blocks costs as the number of blocks grows: a journal's first save,
// an import or a journal written in one go writes every entry and text at once, half of them
// blocks that others name, which go live first. The save must cost each block the same however
// many there are: eight times the blocks may take about eight times as long, never sixty-four.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "BlockFileFixture.h"
#include "blockfile/XBBlock.h"

namespace {

using blockfile::XBBlock;
using blockfile::XBDocument;

class SaveCostTest : public BlockFileFixture {
protected:
    static constexpr int64_t kText = 0x5374796C;  // 'Styl'

    // The processor's seconds this thread has used so far, to the nanosecond as the scheduler
    // counts them: the user time that getrusage gives is sampled at the clock's tick, which can
    // make a save of a few hundredths of a second look several times shorter than it was. What
    // the system does for the save (writing the file, giving it pages) counts too; it grows with
    // the bytes written, in a straight line.
    static double ProcessorSeconds() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }

    // The processor seconds of one save of count new blocks into an empty file, every other one
    // a text its entry names; the least of a few trials, so that the machine's other work counts
    // as little as it can.
    double SecondsToSave(int count) {
        double least = 0;
        for (int trial = 0; trial < 3; ++trial) {
            auto document = XBDocument::Create();
            document->TrustData = true;
            document->setFile(mFolder.Child("New " + std::to_string(count)));
            std::vector<std::shared_ptr<XBBlock>> named;
            for (int i = 0; i < count; ++i) {
                const bool text = i % 2 == 1;
                const auto block = document->freeBlockForSize(text ? 96 : 16);
                block->setType(text ? kText : kEntry);
                block->setID(i);
                if (text) {
                    named.push_back(block);
                }
            }
            const double start = ProcessorSeconds();
            EXPECT_TRUE(document->saveDirtyBlocks(named));
            const double seconds = ProcessorSeconds() - start;
            least = trial == 0 ? seconds : std::min(least, seconds);
            EXPECT_FALSE(document->isChanged());
            document->Close();
            EXPECT_TRUE(mFolder.Child("New " + std::to_string(count)).Delete());
        }
        return least;
    }
};

TEST_F(SaveCostTest, ASaveOfEightTimesTheNewBlocksTakesAboutEightTimesAsLong) {
    const int few = 12000;
    const double fewSeconds = SecondsToSave(few);
    const double manySeconds = SecondsToSave(8 * few);
    std::printf("a save of %d new blocks: %.3f s; of %d: %.3f s (%.1f times)\n", few, fewSeconds,
                8 * few, manySeconds, manySeconds / fewSeconds);
    // Two and a half times the linear growth leaves room for caches and the machine's other
    // work; a save that looks each block up among the others grows with the square (forty times
    // and more).
    EXPECT_LT(manySeconds, 20 * fewSeconds);
}

}  // namespace
