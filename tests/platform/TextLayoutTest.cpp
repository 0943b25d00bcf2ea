#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/TextLayout.h"

namespace {

using platform::Color;
using platform::Picture;
using platform::TextLayout;

// "مرحبا": five Arabic letters, two bytes each, that join one another.
const std::string kJoined = "\u0645\u0631\u062D\u0628\u0627";

std::shared_ptr<platform::Graphics> Measuring(double size) {
    auto g = Picture::Make(1, 1)->Graphics();
    g->TextFont("System");
    g->TextSize(size);
    return g;
}

TEST(TextLayoutTest, LeftToRightTextMeasuresAsTheContextDoesAtEveryCharacter) {
    const std::string text = "caf\u00E9 au lait";
    const TextLayout layout(text, "System", 0);
    const auto g = Measuring(0);
    EXPECT_DOUBLE_EQ(layout.Width(), g->StringWidth(text));
    EXPECT_EQ(layout.X(0), 0);
    // After "caf\u00E9 ", whose last letter takes two bytes.
    EXPECT_NEAR(layout.X(6), g->StringWidth("caf\u00E9 "), 0.5);
    double before = 0;
    for (const size_t offset : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
        EXPECT_GT(layout.X(offset), before) << "offset " << offset;
        before = layout.X(offset);
    }
    EXPECT_LT(before, layout.Width());
}

// Each letter of a joined word stands where the whole word's shaping puts it: the word reads
// from the right, each caret left of the one before, and the letters fill the word's width,
// though each measured apart (or a part of the word on its own) would take another shape.
TEST(TextLayoutTest, JoinedLettersTakeTheirPlacesInTheWholeWord) {
    const TextLayout layout(kJoined, "System", 0);
    const auto g = Measuring(0);
    EXPECT_DOUBLE_EQ(layout.Width(), g->StringWidth(kJoined));
    double before = layout.Width();
    for (const size_t offset : {2, 4, 6, 8}) {
        EXPECT_LT(layout.X(offset), before) << "offset " << offset;
        EXPECT_GT(layout.X(offset), 0) << "offset " << offset;
        before = layout.X(offset);
    }
    // The first four letters shaped apart end in another form than inside the word.
    EXPECT_NE(layout.Width() - layout.X(8), g->StringWidth(kJoined.substr(0, 8)));
}

// A run of right-to-left script inside a line is shaped as a right-to-left paragraph of its own,
// so a space that ends it stands left of its letters, as the whole line draws it.
TEST(TextLayoutTest, ARightToLeftRunReadsFromTheRightSpaceAndAll) {
    const TextLayout layout(kJoined + " ", "System", 0, TextLayout::Reading::RightToLeft);
    const auto g = Measuring(0);
    EXPECT_NEAR(layout.Width(), g->StringWidth(kJoined + " "), 0.5);
    // The space after the fifth letter (byte 10): its right side, where it starts, is the left
    // end of the word.
    EXPECT_NEAR(layout.X(10), g->StringWidth(" "), 0.5);
    EXPECT_NEAR(layout.X(0), layout.Width(), 0.5);
}

// What DrawLayout draws on a picture next to what DrawString draws of the same text, or of the
// text given as its look.
struct Drawn {
    std::shared_ptr<Picture> Layout = Picture::Make(120, 30);
    std::shared_ptr<Picture> String = Picture::Make(120, 30);

    Drawn(const TextLayout& layout, double size, const std::string& look = {}) {
        for (const auto& picture : {Layout, String}) {
            auto g = picture->Graphics();
            g->TextFont("System");
            g->TextSize(size);
            g->ForeColor(Color::RGB(0, 0, 0));
        }
        Layout->Graphics()->DrawLayout(layout, 5, 20);
        String->Graphics()->DrawString(look.empty() ? layout.Text() : look, 5, 20);
    }

    // The pixels that differ, and whether anything was drawn at all.
    int Differences() const {
        int differences = 0;
        for (int y = 0; y < Layout->Height(); ++y) {
            for (int x = 0; x < Layout->Width(); ++x) {
                differences += Layout->Pixel(x, y) == String->Pixel(x, y) ? 0 : 1;
            }
        }
        return differences;
    }
    bool Inked() const {
        for (int y = 0; y < Layout->Height(); ++y) {
            for (int x = 0; x < Layout->Width(); ++x) {
                if (Layout->Pixel(x, y) != Color::RGB(255, 255, 255)) {
                    return true;
                }
            }
        }
        return false;
    }
};

TEST(TextLayoutTest, ALayoutIsDrawnWhereAndAsDrawStringDrawsItsText) {
    for (const std::string& text : {std::string("Journal"), kJoined}) {
        const Drawn drawn(TextLayout(text, "System", 0), 0);
        EXPECT_TRUE(drawn.Inked()) << text;
        EXPECT_EQ(drawn.Differences(), 0) << text;
    }
}

TEST(TextLayoutTest, AContextInAnotherFontDrawsTheTextInItsOwn) {
    const Drawn drawn(TextLayout("Journal", "System", 10), 24);
    EXPECT_TRUE(drawn.Inked());
    EXPECT_EQ(drawn.Differences(), 0);
}

// A run of one direction drawn in another font keeps its direction: Latin that an override made
// read from the right is drawn reversed, as shaped, not as a line of its own would read it.
TEST(TextLayoutTest, ARunDrawnInAnotherFontKeepsItsDirection) {
    const Drawn drawn(TextLayout("abc 12", "System", 10, TextLayout::Reading::RightToLeft), 16,
                      "21 cba");
    EXPECT_TRUE(drawn.Inked());
    EXPECT_EQ(drawn.Differences(), 0);
}

}  // namespace
