/*
 * Tests of a static text label and the views that share its property handling. Most tests paint
 * into a RecordingGraphics whose text measures are stubbed, then check the position, colour and
 * font of each DrawString call. Other tests drive the view through messages ("hasp", "getp",
 * "setp", "atsz") built by Property, archive it with recording encoders and decoders, count text
 * measurements, paint a scrolled document of labels, and read real pixels from a picture.
 * PL2View::needsDisplay() is a shared queue of redraws, so Label empties it and tests clear it
 * again before counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextViewFixture.h"
#include "platform/desktop/Picture.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/RecordingGraphics.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2View.h"

namespace {

using testing_support::RecordingGraphics;
using toolkit::PL2StaticTextView;
using toolkit::PL2View;
using Keys = std::vector<std::string>;

// Setting the text and resizing leave redraws queued. Clearing the queue lets every test count
// from zero.
std::shared_ptr<PL2StaticTextView> Label(const std::string& text, int64_t width, int64_t height) {
    auto label = PL2View::Make<PL2StaticTextView>();
    label->text(text);
    label->resize(width, height, false);
    PL2View::needsDisplay().clear();
    return label;
}

// The label's drawing calls with text 50 pixels wide (or width), line height 15, ascent 12.
std::vector<RecordingGraphics::Call> Strings(PL2StaticTextView& label, double width = 50) {
    // The recording surface is the label's size. Every string measures as the same width whatever
    // its text, so expected x positions can be worked by hand.
    const auto recording = std::make_shared<RecordingGraphics>(static_cast<double>(label.width()),
                                                               static_cast<double>(label.height()));
    recording->Measures().Width = [width](const std::string&, const platform::Graphics&) {
        return width;
    };
    recording->Measures().Ascent = 12;
    toolkit::PL2Graphics g(recording);
    // Painting is expected to report true when given the label's own bounds.
    EXPECT_TRUE(label.DoPaint(g, label.bounds(toolkit::PL2CoordinateKind::Frame)));
    // In these tests Numbers holds x, y and the view width, then a fourth value that is 1 for
    // one-line labels and 0 for multiline ones.
    return recording->CallsNamed("DrawString");
}

// The selector needs four characters plus the terminator. The items alternate keys and values and
// become the message's dictionary.
std::shared_ptr<toolkit::PL2Message> Property(const char (&selector)[5],
                                              const platform::VariantArray& items) {
    return toolkit::Plinth2Utilities::PL2MakeMessage(
        "pl2o_property", platform::FourCharCode(selector),
        toolkit::Plinth2Utilities::PL2DictionaryMake(items));
}

class PL2StaticTextViewTest : public text_fixture::TextViewTest {};

TEST_F(PL2StaticTextViewTest, TheTextIsPlacedByItsAlignmentNeverLeftOfTheFrame) {
    struct Case {
        const char* What;
        int64_t Alignment;
        double TextWidth;
        double X;
    };
    // X is the view width minus the text width for right alignment, so 101 - 50 = 51. Centred
    // gives half of that, so 25.5 is truncated to 25. When the text is wider than the view, the
    // negative result is held at 0. Alignment 5 falls back to left.
    const Case cases[] = {
        {"left", 0, 50, 0},
        {"right", 1, 50, 51},
        {"centred, 25.5 truncated", 2, 50, 25},
        {"an unknown alignment as left", 5, 50, 0},
        {"right, wider than the view", 1, 150, 0},
        {"centred, wider than the view", 2, 150, 0},
    };
    for (const Case& c : cases) {
        const auto label = Label("label", 101, 20);
        label->alignment = c.Alignment;
        const auto drawn = Strings(*label, c.TextWidth);
        ASSERT_EQ(drawn.size(), 1U) << c.What;
        EXPECT_EQ(drawn[0].Numbers, (std::vector<double>{c.X, 14, 101, 1})) << c.What;
    }
}

TEST_F(PL2StaticTextViewTest, OneLineIsCentredVerticallyAndWrappedLinesStartOneLineDown) {
    // The second comparison moves to multiline with a taller frame. The first line then starts one
    // line height (15) down, independent of the frame height.
    const auto label = Label("label", 101, 20);
    EXPECT_EQ(Strings(*label)[0].Numbers[1], 14) << "20 / 2 - 15 / 2 + 12 = 14.5";
    label->multiline = true;
    label->resize(101, 80, false);
    const auto drawn = Strings(*label);
    EXPECT_EQ(drawn[0].Numbers, (std::vector<double>{0, 15, 101, 0}))
        << "one line height down, wrapped at the width, not condensed";
}

TEST_F(PL2StaticTextViewTest, AShadowIsDrawnFirstInItsColourAtTheOffsetThenTheText) {
    // The shadow is drawn at the text's position plus the offset (0 + 1, 14 + 1), in the shadow
    // colour, before the text. Either a zero alpha or a null offset drops the shadow call.
    const auto label = Label("label", 101, 20);
    label->textColor = platform::Color::FromValue(0x102030);
    label->shadowColor = toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0x808080));
    label->shadowOffset = std::make_shared<toolkit::PL2Point>(1, 1);
    const auto drawn = Strings(*label);
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[0].Numbers, (std::vector<double>{1, 15, 101, 1}));
    EXPECT_EQ(drawn[0].ForeColor, platform::Color::FromValue(0x808080));
    EXPECT_EQ(drawn[1].Numbers, (std::vector<double>{0, 14, 101, 1}));
    EXPECT_EQ(drawn[1].ForeColor, platform::Color::FromValue(0x102030));

    label->shadowColor->alpha = 0;
    EXPECT_EQ(Strings(*label).size(), 1U) << "a wholly transparent shadow";
    label->shadowColor->alpha = 1;
    label->shadowOffset = nullptr;
    EXPECT_EQ(Strings(*label).size(), 1U) << "no offset";
}

TEST_F(PL2StaticTextViewTest, AHighlightedLabelDrawsInItsHighlightedColourButKeepsItsShadow) {
    // While highlighted, the text is drawn in white, the default highlighted colour, and the
    // shadow keeps its own colour. Reading "color" still answers the normal text colour, black.
    const auto label = Label("label", 101, 20);
    label->shadowColor = toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0x808080));
    label->shadowOffset = std::make_shared<toolkit::PL2Point>(1, 1);
    label->highlighted(true);
    const auto drawn = Strings(*label);
    EXPECT_EQ(drawn[0].ForeColor, platform::Color::FromValue(0x808080));
    EXPECT_EQ(drawn[1].ForeColor, platform::Color::FromValue(0xFFFFFF));
    const auto read = Property("getp", {"color", 0});
    label->PL2Object_Action(nullptr, read);
    EXPECT_EQ(read->reply.DictionaryValue()->Value("color"),
              platform::Variant(platform::Color::FromValue(0x000000)));
}

TEST_F(PL2StaticTextViewTest, TheFontAndStylesGoToTheContextAsTheyAre) {
    const auto label = Label("label", 101, 20);
    // Font name and size reach the context unchanged, and the empty name arrives as "System". Each
    // style flag is passed on as set.
    EXPECT_EQ(Strings(*label)[0].TextFont, "System") << "an empty font name";
    EXPECT_EQ(Strings(*label)[0].TextSize, 0);
    label->textFont = "Helvetica";
    label->textSize = 18;
    label->bold = true;
    label->italic = true;
    label->underline = true;
    const auto styled = Strings(*label)[0];
    EXPECT_EQ(styled.TextFont, "Helvetica");
    EXPECT_EQ(styled.TextSize, 18);
    EXPECT_TRUE(styled.Bold && styled.Italic && styled.Underline);
}

TEST_F(PL2StaticTextViewTest, WithoutAnAreaTheLabelDrawsNoText) {
    // A null area paints nothing, so no text is drawn.
    const auto label = Label("label", 101, 20);
    const auto recording = std::make_shared<RecordingGraphics>(101, 20);
    toolkit::PL2Graphics g(recording);
    label->DoPaint(g, nullptr);
    EXPECT_TRUE(recording->CallsNamed("DrawString").empty());
}

TEST_F(PL2StaticTextViewTest, OnlyTheTextSetterAndThePropertiesQueueARedraw) {
    // The text setter queues a redraw even when the text does not change. Assigning the textColor
    // field directly queues none. The "color" property both sets the field and queues one.
    const auto label = Label("same", 101, 20);
    label->text("same");
    EXPECT_EQ(PL2View::needsDisplay().size(), 1U) << "the same text still redraws";
    PL2View::needsDisplay().clear();
    label->textColor = platform::Color::FromValue(0xFF0000);
    EXPECT_TRUE(PL2View::needsDisplay().empty());
    label->PL2Object_Action(nullptr, Property("setp", {"color", platform::Color::FromValue(1)}));
    EXPECT_EQ(PL2View::needsDisplay().size(), 1U);
    EXPECT_EQ(label->textColor, platform::Color::FromValue(1));
}

TEST_F(PL2StaticTextViewTest, ThePropertiesAreTextAndColor) {
    const auto label = Label("label", 101, 20);
    // "hasp" answers true only when every key is one the label knows: an unknown name or a
    // non-string key makes it false.
    const auto check = [&](const platform::VariantArray& items) {
        const auto message = Property("hasp", items);
        label->PL2Object_Action(nullptr, message);
        return message->reply.BooleanValue();
    };
    EXPECT_TRUE(check({"text", 0, "color", 0}));
    EXPECT_FALSE(check({"text", 0, "font", 0}));
    EXPECT_FALSE(check({1, 0}));

    // "getp" answers the known keys and leaves out the unknown ones.
    const auto read = Property("getp", {"text", 0, "font", 0});
    label->PL2Object_Action(nullptr, read);
    const auto answer = read->reply.DictionaryValue();
    EXPECT_EQ(answer->Value("text"), platform::Variant("label")) << "kept before the foreign key";
    EXPECT_FALSE(answer->HasKey("font"));

    PL2View::needsDisplay().clear();
    // "setp" stores the number 12 as the text "12", ignores "font" and queues one redraw.
    label->PL2Object_Action(nullptr, Property("setp", {"text", 12, "font", "Times"}));
    EXPECT_EQ(label->text(), "12") << "the number's text form";
    EXPECT_EQ(PL2View::needsDisplay().size(), 1U);
}

TEST_F(PL2StaticTextViewTest, AutoSizeForTextFitsTheFrameToOneLineAndKeepsItsCorner) {
    // With empty text the frame becomes 0 wide and one default text line high, even when
    // multiline, and the corner at 7,9 is kept. The message "atsz" does not resize the frame.
    const auto label = Label("", 101, 20);
    label->move(7, 9, false);
    label->multiline = true;
    label->AutoSizeForText();
    toolkit::PL2Graphics measure;
    EXPECT_EQ(label->frame()->description(), "7,9,0," + std::to_string(measure.TextHeight()));
    label->text("Wider text");
    label->AutoSizeForText();
    EXPECT_EQ(label->width(), Width("Wider text"));

    label->PL2Object_Action(nullptr, toolkit::Plinth2Utilities::PL2MakeMessage(
                                         "pl2view", platform::FourCharCode("atsz"), nullptr));
    EXPECT_EQ(label->width(), Width("Wider text")) << "'atsz' leaves the frame alone";
}

class PL2StaticTextViewArchiveTest : public PL2StaticTextViewTest {
protected:
    // Rebuilding and reading archives in the derived tests happen while this registry exists.
    text_fixture::TextClassRegistry mRegistry;
};

TEST_F(PL2StaticTextViewArchiveTest, ALabelWritesItsNineKeysButNotItsShadowOrHighlight) {
    const auto label = Label("archived", 101, 20);
    label->alignment = 2;
    label->bold = true;
    label->multiline = true;
    label->textColor = platform::Color::FromValue(0x336699);
    label->textFont = "Times";
    label->textSize = 11;
    label->highlightedTextColor = platform::Color::FromValue(0x00FF00);
    label->shadowColor = toolkit::PL2Color::blackColor();
    label->shadowOffset = std::make_shared<toolkit::PL2Point>(2, 2);
    // The last nine keys come in this order after the ten the view writes, nineteen in all.
    // Decoding and encoding again must give the same lines.
    const auto archive = testing_support::RecordingEncoder::Archive(*label);
    EXPECT_EQ(archive->TypeName, "PL2StaticTextView");
    const Keys keys = archive->Keys();
    EXPECT_EQ(Keys(keys.end() - 9, keys.end()),
              (Keys{"encodeInteger alignment", "encodeBoolean bold", "encodeBoolean italic",
                    "encodeBoolean multiline", "encodeString text", "encodeColor textcolor",
                    "encodeString textfont", "encodeInteger textsize", "encodeBoolean underline"}));
    EXPECT_EQ(keys.size(), 19U) << "the view's ten first";
    EXPECT_EQ(testing_support::RecordingDecoder::RoundTrip(*label)->Lines(), archive->Lines());
    // Highlight colour and shadow are not archived, so the rebuilt label has the white default and
    // no shadow colour or offset.
    const auto read = std::dynamic_pointer_cast<PL2StaticTextView>(
        testing_support::RecordingDecoder::Rebuild(*archive));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text(), "archived");
    EXPECT_EQ(read->highlightedTextColor, platform::Color::FromValue(0xFFFFFF));
    EXPECT_EQ(read->shadowColor, nullptr);
    EXPECT_EQ(read->shadowOffset, nullptr);
}

// A label measures its text when it is first painted and again only once its text or its font
// changed, whichever road changed it; the new measurement then places the text.
TEST_F(PL2StaticTextViewArchiveTest, TheTextIsMeasuredOnceUntilItsTextOrFontChanges) {
    // SystemCharacter is captured by reference, so the theme case can widen the system font
    // between paints. Measured counts every width request.
    double systemCharacter = 7;
    int measured = 0;
    const auto recording = std::make_shared<RecordingGraphics>(400, 20);
    // A character of "System" at size 0 is systemCharacter wide and of "Times" 9; the size and
    // each style add their own.
    recording->Measures().Width = [&](const std::string& text, const platform::Graphics& g) {
        ++measured;
        // For example, bold "System" gives 7 + 1 = 8 per character, so "longer label" measures 12
        // * 8 = 96. Size 4 adds 4 / 2 = 2, giving 9. Underline adds 4, giving 11.
        const double character = (g.TextFont() == "System" ? systemCharacter : 9) +
                                 g.TextSize() / 2 + (g.Bold() ? 1 : 0) + (g.Italic() ? 2 : 0) +
                                 (g.Underline() ? 4 : 0);
        return static_cast<double>(text.size()) * character;
    };
    struct Road {
        const char* What;
        std::function<void(PL2StaticTextView&)> Change;
        double TextWidth;
    };
    const Road roads[] = {
        {"the text setter", [](PL2StaticTextView& l) { l.text("longer label"); }, 12 * 7},
        {"the text property",
         [](PL2StaticTextView& l) {
             l.PL2Object_Action(nullptr, Property("setp", {"text", "longer label"}));
         },
         12 * 7},
        {"an archive read into the label",
         [](PL2StaticTextView& l) {
             // The archive carries the source's bold flag as well as its text, so the label is
             // re-measured at 8 per character.
             const auto source = Label("longer label", 400, 20);
             source->alignment = toolkit::PL2Alignment::Right;
             source->bold = true;
             testing_support::RecordingDecoder::Into(
                 *testing_support::RecordingEncoder::Archive(*source), l);
         },
         12 * 8},
        {"the font", [](PL2StaticTextView& l) { l.textFont = "Times"; }, 5 * 9},
        {"the size", [](PL2StaticTextView& l) { l.textSize = 4; }, 5 * 9},
        {"bold", [](PL2StaticTextView& l) { l.bold = true; }, 5 * 8},
        {"italic", [](PL2StaticTextView& l) { l.italic = true; }, 5 * 9},
        {"underline", [](PL2StaticTextView& l) { l.underline = true; }, 5 * 11},
        {"a theme that brings another system font",
         [&](PL2StaticTextView&) {
             // The wider system character must be set before the theme changes, so that the
             // measurement the change forces sees it.
             systemCharacter = 10;
             toolkit::Plinth2Theme::PL2Theme_ChangeTheme(
                 std::make_shared<toolkit::PL2DefaultTheme>());
         },
         5 * 10},
    };
    for (const Road& road : roads) {
        // Reset for each case because the theme case leaves it at 10.
        systemCharacter = 7;
        const auto label = Label("label", 400, 20);
        label->alignment = toolkit::PL2Alignment::Right;
        const auto paint = [&] {
            // Earlier calls are forgotten so that only this paint's DrawString calls are returned.
            recording->Forget();
            toolkit::PL2Graphics g(recording);
            label->DoPaint(g, label->bounds(toolkit::PL2CoordinateKind::Frame));
            return recording->CallsNamed("DrawString");
        };
        measured = 0;
        paint();
        paint();
        EXPECT_EQ(measured, 1) << road.What << ": painted twice, measured once";
        road.Change(*label);
        const auto drawn = paint();
        EXPECT_EQ(measured, 2) << road.What << ": measured again";
        ASSERT_EQ(drawn.size(), 1U) << road.What;
        // The labels are right-aligned in a 400-pixel frame, so x is 400 minus the fresh width. A
        // width that was not re-measured would leave x at 400 - 35.
        EXPECT_EQ(drawn[0].Numbers[0], 400 - road.TextWidth) << road.What;
    }
}

// A document of a hundred labels scrolled down by one page: a paint draws and measures the labels
// that meet the area being redrawn and no other.
TEST_F(PL2StaticTextViewTest, AScrolledDocumentPaintsAndMeasuresOnlyTheLabelsInTheRedrawnArea) {
    const auto scrolled = [] {
        const auto scroller = PL2View::Make<toolkit::PL2ScrollingView>();
        scroller->resize(100, 60, false);
        const auto document = PL2View::Make<toolkit::PL2ContainerView>();
        document->resize(80, 2000, false);
        for (int i = 0; i < 100; ++i) {
            const auto label = Label("line " + std::to_string(i), 70, 20);
            label->move(0, i * 20, false);
            document->initWithContentView(label);
        }
        scroller->initWithContentView(document);
        scroller->scrollRectToVisible(std::make_shared<toolkit::PL2Rect>(0, 60, 1, 60), 0, false);
        return scroller;
    };
    struct Case {
        const char* What;
        int64_t Left, Top, Width, Height;  // in the scrolling view's surface
        std::vector<std::string> Painted;
    };
    const Case cases[] = {
        {"the whole view", 0, 0, 100, 60, {"line 3", "line 4", "line 5"}},
        {"a strip across the middle line", 0, 25, 100, 10, {"line 4"}},
        {"the vertical bar", 84, 0, 16, 60, {}},
    };
    for (const Case& c : cases) {
        const auto scroller = scrolled();
        ASSERT_EQ(scroller->scrollOffset()->y, -60) << "one page down";
        std::vector<std::string> measured;
        const auto recording = std::make_shared<RecordingGraphics>(100, 60);
        // The texts measured must match the ones drawn, in order, so labels outside the area are
        // not measured at all.
        recording->Measures().Width = [&measured](const std::string& text,
                                                  const platform::Graphics&) {
            measured.push_back(text);
            return 30.0;
        };
        toolkit::PL2Graphics g(recording);
        scroller->DoPaint(g, std::make_shared<toolkit::PL2Rect>(c.Left, c.Top, c.Width, c.Height));
        std::vector<std::string> drawn;
        for (const auto& call : recording->CallsNamed("DrawString")) {
            drawn.push_back(call.Text);
        }
        EXPECT_EQ(drawn, c.Painted) << c.What;
        EXPECT_EQ(measured, c.Painted) << c.What;
    }
}

// Pixels of labels drawn with the bundled font into a white picture.
class PL2StaticTextViewPixelTest : public PL2StaticTextViewTest {
protected:
    struct Ink {
        // The box starts empty: Left and Top start far beyond any picture and Right and Bottom at
        // -1, so Found is true once any pixel matched.
        int Left = 1 << 20;
        int Right = -1;
        int Top = 1 << 20;
        int Bottom = -1;
        bool Found() const { return Right >= 0; }
    };

    static std::shared_ptr<platform::Picture> Paint(PL2StaticTextView& label) {
        // The picture is sized like the label and painted through its graphics with the label's
        // full bounds.
        auto picture = platform::Picture::Make(static_cast<int>(label.width()),
                                               static_cast<int>(label.height()));
        toolkit::PL2Graphics g(picture->Graphics());
        label.DoPaint(g, label.bounds(toolkit::PL2CoordinateKind::Frame));
        return picture;
    }
    // The box of the pixels close to rgb.
    static Ink InkOf(const platform::Picture& picture, uint32_t rgb) {
        const platform::Color want = platform::Color::FromValue(rgb);
        Ink ink;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const platform::Color c = picture.Pixel(x, y);
                // A pixel counts when the sum of its channel differences from rgb is under 60, so
                // anti-aliased edges close to the colour widen the box.
                const int distance = std::abs(c.Red - want.Red) + std::abs(c.Green - want.Green) +
                                     std::abs(c.Blue - want.Blue);
                if (distance < 60) {
                    ink.Left = std::min(ink.Left, x);
                    ink.Right = std::max(ink.Right, x);
                    ink.Top = std::min(ink.Top, y);
                    ink.Bottom = std::max(ink.Bottom, y);
                }
            }
        }
        return ink;
    }
};

TEST_F(PL2StaticTextViewPixelTest, CentredAndRightAlignedTextLandWhereTheirAlignmentSays) {
    const std::string text = "Centre";
    const int64_t textWidth = Width(text);
    const auto centred = Label(text, 200, 30);
    centred->alignment = 2;
    const Ink middle = InkOf(*Paint(*centred), 0x000000);
    ASSERT_TRUE(middle.Found());
    // Integer division gives the centred start. The first ink may begin up to 2 pixels to the
    // right for the glyph's side bearing, and the ink's middle must lie within 3 of 100.
    const int64_t x = (200 - textWidth) / 2;
    EXPECT_GE(middle.Left, x);
    EXPECT_LE(middle.Left, x + 2) << "the first glyph's side bearing at most";
    EXPECT_LE(middle.Right, x + textWidth);
    EXPECT_NEAR((middle.Left + middle.Right) / 2.0, 100, 3);

    const auto right = Label(text, 200, 30);
    right->alignment = 1;
    const Ink end = InkOf(*Paint(*right), 0x000000);
    EXPECT_LE(end.Right, 199);
    EXPECT_GE(end.Right, 199 - 3);
    const auto left = Label(text, 200, 30);
    EXPECT_LE(InkOf(*Paint(*left), 0x000000).Left, 2);
}

TEST_F(PL2StaticTextViewPixelTest, AMultilineLabelWrapsAtItsWidthAndOneLineIsShortened) {
    const std::string text = "several words that cannot fit on one line";
    const auto wrapped = Label(text, 90, 120);
    wrapped->multiline = true;
    toolkit::PL2Graphics measure;
    const Ink lines = InkOf(*Paint(*wrapped), 0x000000);
    // Ink taller than two text lines means the text wrapped to at least three. The same text on
    // one line stays under one line height and ends inside the 90-pixel width.
    EXPECT_GT(lines.Bottom - lines.Top, 2 * measure.TextHeight()) << "three lines or more";
    EXPECT_LE(lines.Right, 89);

    const auto single = Label(text, 90, 120);
    const Ink line = InkOf(*Paint(*single), 0x000000);
    EXPECT_LT(line.Bottom - line.Top, measure.TextHeight()) << "one line";
    EXPECT_LE(line.Right, 89) << "shortened to the width";
}

TEST_F(PL2StaticTextViewPixelTest, AShadowShowsBelowAndRightOfTheText) {
    const auto label = Label("Shadow", 120, 30);
    label->shadowColor = toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0xFF0000));
    // Red and black differ by far more than 60, so the two boxes are found separately. Their right
    // and bottom edges differ by the offset 2, 3.
    label->shadowOffset = std::make_shared<toolkit::PL2Point>(2, 3);
    const auto picture = Paint(*label);
    const Ink text = InkOf(*picture, 0x000000);
    const Ink shadow = InkOf(*picture, 0xFF0000);
    ASSERT_TRUE(text.Found());
    ASSERT_TRUE(shadow.Found());
    EXPECT_EQ(shadow.Right, text.Right + 2);
    EXPECT_EQ(shadow.Bottom, text.Bottom + 3);
}

// A read with no dictionary to store into is refused as the view's own keys are, never written
// through.
using TextViewPropertiesWithoutADictionary = text_fixture::TextViewTest;

TEST_F(TextViewPropertiesWithoutADictionary, RaiseTheNilObjectException) {
    // Each of the three views is asked for "text" with a null dictionary, and each must throw
    // NilObjectException.
    const struct {
        const char* Name;
        std::shared_ptr<PL2View> View;
    } cases[] = {
        {"label", PL2View::Make<PL2StaticTextView>()},
        {"label edited in place", PL2View::Make<toolkit::PL2ClickToEditField>()},
        {"text field", Field("typed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(c.View->DoPropertyGet({"text"}, nullptr), platform::NilObjectException);
    }
}

}  // namespace
