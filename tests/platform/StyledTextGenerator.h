#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/formats/StyledText.h"

namespace quillory_test {

// Random styled texts, the same for the same seed: runs of ASCII, escapes RTF needs, line ends,
// characters beyond ASCII and beyond 16 bits, right-to-left letters, in random fonts, sizes,
// colours and flags. Each paragraph has an alignment of its own, as RTF carries it: a left
// paragraph before the first centred or right one reads back as the default.
class StyledTextGenerator {
public:
    explicit StyledTextGenerator(unsigned seed) : mRandom(seed) {}

    platform::StyledText Next();

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(mRandom); }

    template <typename T>
    const T& OneOf(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(Pick(0, static_cast<int>(choices.size()) - 1))];
    }

    platform::StyleRun Run();
    void AlignAsCarried(platform::StyledText& text);

    std::mt19937 mRandom;
};

}  // namespace quillory_test
