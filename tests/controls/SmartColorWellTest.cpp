/*
 * Tests the colour well: how opening settles its margin and dimming, which events it reports, when
 * a release opens the picker, when a move drags the colour out, how dropped text is read, and how
 * the well is drawn. A scripted presenter answers each picker opening from a queue, and a fake
 * drag-and-drop records drags. Tests therefore queue one answer per expected opening before
 * acting. The fixture builds a 60 x 20 well and logs its ColorChange, MouseDown and MouseUp events
 * in order. The drawing tests paint it into a picture of the same size and read pixels back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "KitHostWindow.h"
#include "KitTestPictures.h"
#include "controls/SmartColorWell.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "support/FakeDragAndDrop.h"
#include "support/ScriptedPresenter.h"

namespace {

using controls::SmartColorWell;
using kit_test::KitHostWindow;
using platform::Color;
using platform::EventSimulator;
using platform::Picture;
using Log = std::vector<std::string>;

// Uses the same AARRGGBB form as test messages, so log lines read like 00FF8000.
std::string Hex(Color color) {
    std::ostringstream out;
    platform::PrintTo(color, &out);
    return out.str();
}

TEST(SmartColorWellOpenTest, OpeningChoosesTheMarginAndThePrompt) {
    struct Case {
        int height;
        int margin;
        bool dim;
        int openedMargin;
        bool openedDim;
    };
    // Reading the table: height 19 with margin 0 opens with margin 2, and height 20 with margin 0
    // opens with 5. A margin of 1 or 3 is kept, and -4 becomes 0. Dimming ends up on whenever the
    // opened margin is 2 or less; otherwise it keeps the value given.
    const Case cases[] = {
        {19, 0, false, 2, true}, {20, 0, false, 5, false}, {20, 0, true, 5, true},
        {30, 1, false, 1, true}, {30, -4, false, 0, true}, {30, 3, false, 3, false},
    };
    for (const Case& c : cases) {
        Log opened;
        const auto window =
            kit_test::ShowHost<SmartColorWell>(60, c.height, [&](SmartColorWell& well) {
                well.Margin(c.margin);
                well.AlsoDimColor(c.dim);
                well.PickerPromptText("Choose:");
                // The handler reads the prompt when Open fires, so it sees what opening left
                // there, not the "Choose:" set just before.
                well.Open = [&] { opened.push_back("Open " + well.PickerPromptText()); };
            });
        const SmartColorWell& well = *window->Subject;
        EXPECT_EQ(well.Margin(), c.openedMargin) << c.height << " " << c.margin;
        EXPECT_EQ(well.AlsoDimColor(), c.openedDim) << c.height << " " << c.margin;
        // "Choose:" is replaced by the well's own prompt before the owner's Open runs.
        EXPECT_EQ(opened, Log{"Open Pick a color:"});
        window->Close();
    }
}

// The main window's well: 60 x 20 with margin 5, AlsoDimColor on, and an owner that logs.
class SmartColorWellTest : public ::testing::Test {
protected:
    SmartColorWellTest() {
        mWindow = kit_test::ShowHost<SmartColorWell>(
            60, 20, [](SmartColorWell& well) { well.AlsoDimColor(true); });
        SmartColorWell& well = Well();
        // The colour is set before the handlers exist, and setColor raises nothing anyway, so each
        // log starts empty.
        well.setColor(Color::RGB(10, 20, 30));
        well.ColorChange = [this](Color color) { mLog.push_back("ColorChange " + Hex(color)); };
        well.MouseDown = [this](int x, int y) {
            mLog.push_back("MouseDown " + std::to_string(x) + "," + std::to_string(y));
            // Returning false still lets the well handle the press; the click test below sees the
            // picker open after it.
            return false;
        };
        well.MouseUp = [this](int x, int y) {
            mLog.push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y));
        };
    }
    ~SmartColorWellTest() override { mWindow->Close(); }

    SmartColorWell& Well() { return *mWindow->Subject; }

    std::shared_ptr<KitHostWindow<SmartColorWell>> mWindow;
    testing_support::ScriptedPresenter mPresenter;
    testing_support::FakeDragAndDrop mDrags;
    Log mLog;
};

TEST_F(SmartColorWellTest, OnlyHandledEventsAreImplemented) {
    // Paint is given a handler yet must still report unimplemented, so the answer follows the
    // well's own list, not whether a handler is assigned.
    Well().Paint = [](platform::Graphics&) {};
    for (const char* name : {"ColorChange", "MouseDown", "MouseUp"}) {
        EXPECT_TRUE(Well().IsEventImplemented(name)) << name;
    }
    for (const char* name : {"Open", "Paint", "MouseDrag"}) {
        EXPECT_FALSE(Well().IsEventImplemented(name)) << name;
    }
}

TEST_F(SmartColorWellTest, AClickOpensThePickerAndAChosenColourIsReported) {
    // The one queued answer is used by the one picker this click opens.
    mPresenter.AnswerColor(Color::RGB(255, 128, 0));
    EventSimulator::Click(Well(), 30, 10);
    // ColorChange lands between MouseDown and MouseUp: the picker runs and reports while the
    // release is handled, before the owner's MouseUp.
    EXPECT_EQ(mLog, (Log{"MouseDown 30,10", "ColorChange 00FF8000", "MouseUp 30,10"}));
    EXPECT_EQ(Well().getColor(), Color::RGB(255, 128, 0));
    ASSERT_EQ(mPresenter.Log().size(), 1u);
    EXPECT_EQ(mPresenter.Log()[0].Kind, "color");
    EXPECT_EQ(mPresenter.Log()[0].Message, "Pick a color:");
}

TEST_F(SmartColorWellTest, CancellingThePickerKeepsTheColourAndRaisesNothing) {
    mPresenter.AnswerColor(std::nullopt);
    EventSimulator::Click(Well(), 30, 10);
    EXPECT_EQ(mLog, (Log{"MouseDown 30,10", "MouseUp 30,10"}));
    EXPECT_EQ(Well().getColor(), Color::RGB(10, 20, 30));
}

TEST_F(SmartColorWellTest, ChoosingTheSameColourAgainIsStillReported) {
    mPresenter.AnswerColor(Color::RGB(10, 20, 30));
    // pickColor opens the picker with no mouse event, so only ColorChange is logged.
    Well().pickColor();
    EXPECT_EQ(mLog, (Log{"ColorChange 000A141E"}));
}

TEST_F(SmartColorWellTest, SetColorIsQuietAndSetColorFromHexStringIsNot) {
    Well().setColor(Color::RGB(1, 2, 3));
    EXPECT_EQ(mLog, Log{});
    // Reading the hex form and writing it back leaves the colour the same, yet still raises
    // ColorChange.
    Well().setColorFromHexString(Well().getColorAsHexString());
    EXPECT_EQ(mLog, (Log{"ColorChange 00010203"}));
}

TEST_F(SmartColorWellTest, WhereAReleaseOpensThePicker) {
    // On the bevel outside the colour box, then released inside: a click.
    mPresenter.AnswerColor(std::nullopt);
    // The release at 58,18 is outside the colour box but inside the control, which is enough to
    // use the one queued answer.
    EventSimulator::Press(Well(), 1, 1);
    EventSimulator::Release(Well(), 58, 18);
    // Pressed inside, released outside the control (x = W is outside): no picker.
    EventSimulator::Press(Well(), 30, 10);
    // The owner still gets MouseDown and MouseUp for the press that ends outside; only the picker
    // is held back.
    EventSimulator::Drag(Well(), 60, 10);
    EventSimulator::Release(Well(), 60, 10);
    EXPECT_EQ(mPresenter.Log().size(), 1u);
    EXPECT_EQ(mLog, (Log{"MouseDown 1,1", "MouseUp 58,18", "MouseDown 30,10", "MouseUp 60,10"}));
}

TEST_F(SmartColorWellTest, WithoutDragOrModifierNoMovementStartsADrag) {
    mPresenter.AnswerColor(std::nullopt);
    EventSimulator::Press(Well(), 30, 10);
    EventSimulator::Drag(Well(), 50, 18);
    // 30,40 lies below the 20-high well, so the pointer leaves and comes back. The release at
    // 31,11 still opens the picker.
    EventSimulator::Drag(Well(), 30, 40);
    EventSimulator::Drag(Well(), 31, 11);
    EventSimulator::Release(Well(), 31, 11);
    EXPECT_TRUE(mDrags.Drags().empty());
    EXPECT_EQ(mPresenter.Log().size(), 1u);
}

TEST_F(SmartColorWellTest, WithCtrlAMoveOfMoreThanThreePixelsDragsTheColourOut) {
    Well().setColor(Color::RGB(255, 128, 0));
    // The three flags are modifier states, and the second is the Ctrl of the test's name.
    EventSimulator::Press(Well(), 30, 10, EventSimulator::Button::Left, {false, true, false});
    // 33,13 is 3 pixels from the press on each axis, which is not more than three, so nothing
    // starts yet.
    EventSimulator::Drag(Well(), 33, 13);
    EXPECT_TRUE(mDrags.Drags().empty());
    // 34 is 4 pixels right of 30, so the drag starts at this point, not at the later 40,13.
    EventSimulator::Drag(Well(), 34, 13);
    EventSimulator::Drag(Well(), 40, 13);
    EventSimulator::Release(Well(), 40, 13);
    ASSERT_EQ(mDrags.Drags().size(), 1u);
    // The rectangle follows where the drag began: 34,13 in the well is 44,23 in the window, and
    // taking 6 off each gives 38,17.
    const auto& drag = mDrags.Drags()[0];
    EXPECT_EQ(drag.Text, "FF8000");
    // 12 x 12 around the pointer, in window coordinates (the well is at 10, 10).
    EXPECT_EQ(std::vector<double>({drag.X, drag.Y, drag.Width, drag.Height}),
              (std::vector<double>{38, 17, 12, 12}));
    EXPECT_TRUE(mPresenter.Log().empty()) << "a drag opens no picker";
}

TEST_F(SmartColorWellTest, OnlyAPressOnTheColourBoxCanStartADrag) {
    // The two plain presses released inside open the picker.
    mPresenter.AnswerColor(std::nullopt);
    mPresenter.AnswerColor(std::nullopt);
    // EnableColorDrag lets a plain press start a drag, with no modifier.
    Well().EnableColorDrag(true);
    struct Case {
        int x;
        int y;
        bool drags;
    };
    // The box's right and bottom edges (W - M, H - M) count; the bevel does not.
    const Case cases[] = {{55, 10, true},  {56, 10, false}, {30, 15, true},
                          {30, 16, false}, {4, 10, false},  {5, 5, true}};
    // The misses at 56,10 and 30,16 are released inside at 46,10 and 20,16, and they use the two
    // queued answers. The miss at 4,10 is released at -6,10, outside the control, and opens
    // nothing.
    for (const Case& c : cases) {
        const size_t before = mDrags.Drags().size();
        EventSimulator::Press(Well(), c.x, c.y);
        EventSimulator::Drag(Well(), c.x - 10, c.y);
        EventSimulator::Release(Well(), c.x - 10, c.y);
        EXPECT_EQ(mDrags.Drags().size() - before, c.drags ? 1u : 0u) << c.x << "," << c.y;
    }
}

TEST_F(SmartColorWellTest, CtrlPressedOnlyAfterThePressDoesNotHelp) {
    mPresenter.AnswerColor(std::nullopt);
    EventSimulator::Press(Well(), 30, 10);
    // Ctrl is held only on this later key, and the drag still does not start, so only the
    // modifiers held at the press count.
    EventSimulator::Key(Well(), "a", {false, true, false});
    EventSimulator::Drag(Well(), 40, 10);
    EventSimulator::Release(Well(), 40, 10);
    EXPECT_TRUE(mDrags.Drags().empty());
}

TEST_F(SmartColorWellTest, DroppedTextIsReadAsHexadecimalInEitherCaseAndClamped) {
    struct Case {
        std::string text;
        Color color;
    };
    // Reading the table: case is ignored, and spaces and a leading # are skipped. Reading stops at
    // the first non-hex character, so "12xyz" gives 0x12, blue 18. An empty, non-hex or minus-led
    // text gives black. Anything above FFFFFF, however long, gives white.
    const Case cases[] = {
        {"FF8000", Color::RGB(255, 128, 0)},
        {"ff8000", Color::RGB(255, 128, 0)},
        {"0a0B0c", Color::RGB(10, 11, 12)},
        {"A", Color::RGB(0, 0, 10)},
        {" #10ff20 ", Color::RGB(16, 255, 32)},
        {"12xyz", Color::RGB(0, 0, 18)},
        {"", Color::RGB(0, 0, 0)},
        {"not a colour", Color::RGB(0, 0, 0)},
        {"-FF", Color::RGB(0, 0, 0)},
        {"1000000", Color::RGB(255, 255, 255)},
        {"FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", Color::RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        // The log is cleared per case, so each drop must log exactly one ColorChange, even when
        // the colour stays black from the case before.
        mLog.clear();
        Well().Event_DropText(c.text);
        EXPECT_EQ(Well().getColor(), c.color) << "\"" << c.text << "\"";
        EXPECT_EQ(mLog, Log{"ColorChange " + Hex(c.color)}) << "\"" << c.text << "\"";
    }
}

TEST_F(SmartColorWellTest, TextDroppedOnTheWellIsCopiedSoThePlaceItCameFromKeepsIt) {
    // DropText reports how the drop was taken, and the well must answer Copied.
    EXPECT_EQ(EventSimulator::DropText(Well(), 30, 10, "FF8000"),
              EventSimulator::DropResult::Copied)
        << "the drag of a word proposes a move, which would cut it from the entry";
    EXPECT_EQ(mLog, Log{"ColorChange " + Hex(Color::RGB(255, 128, 0))});
}

TEST_F(SmartColorWellTest, TheHexadecimalFormReadsBackToTheSameColourWhateverItsAlpha) {
    for (const Color color : {Color::RGB(0, 0, 0), Color::RGB(255, 128, 0), Color::RGB(1, 2, 3),
                              Color::RGB(255, 255, 255), Color::RGB(0x3C, 0x76, 0xC0)}) {
        Well().setColor(color);
        const std::string text = Well().getColorAsHexString();
        // Alpha 200 leaves the hex text unchanged, so the form carries only red, green and blue.
        Well().setColor(Color::RGB(color.Red, color.Green, color.Blue, 200));
        EXPECT_EQ(Well().getColorAsHexString(), text);
        Well().setColor(Color::RGB(99, 99, 99));
        // Reading back gives a colour equal to the RGB original, whose alpha the text never held.
        Well().setColorFromHexString(text);
        EXPECT_EQ(Well().getColor(), color) << text;
    }
    Well().setColor(Color::RGB(255, 128, 0));
    // Six uppercase digits, with no # and no alpha.
    EXPECT_EQ(Well().getColorAsHexString(), "FF8000");
}

TEST_F(SmartColorWellTest, AColourDraggedOntoItsOwnWellComesBackUnchanged) {
    Well().setColor(Color::RGB(0x12, 0x34, 0x56));
    // The third modifier flag on its own also starts a drag, here with a move of 10 pixels.
    EventSimulator::Press(Well(), 30, 10, EventSimulator::Button::Left, {false, false, true});
    EventSimulator::Drag(Well(), 20, 10);
    EventSimulator::Release(Well(), 20, 10);
    ASSERT_EQ(mDrags.Drags().size(), 1u);
    mLog.clear();
    // The dragged text fed back as a drop restores 0x12, 0x34, 0x56 exactly.
    Well().Event_DropText(mDrags.Drags()[0].Text);
    EXPECT_EQ(mLog, Log{"ColorChange 00123456"});
}

// The well's bevel and colour box, drawn into a picture of its size.
class SmartColorWellDrawingTest : public SmartColorWellTest {
protected:
    std::shared_ptr<Picture> Paint() {
        auto picture = Picture::Make(60, 20);
        // Clearing first means pixels the well leaves untouched keep the cleared state.
        picture->Graphics()->ClearRect(0, 0, 60, 20);
        Well().Event_Paint(*picture->Graphics());
        return picture;
    }

    // Zero hue and saturation give a grey whose brightness is value.
    static Color Grey(double value) { return Color::FromHSV(0, 0, value); }
    static Color Darker(Color color, double amount) {
        const Color::HSV hsv = color.ToHSV();
        // Lowers only the HSV value, floored at 0, and keeps hue and saturation.
        return Color::FromHSV(hsv.Hue, hsv.Saturation, std::max(0.0, hsv.Value - amount));
    }
};

TEST_F(SmartColorWellDrawingTest, AColourBoxInABevelledFrame) {
    const Color red = Color::RGB(200, 30, 30);
    Well().setColor(red);
    const auto picture = Paint();
    struct Case {
        int x;
        int y;
        Color color;
    };
    // With the 60 x 20 well and margin 5, the frame sits on the edge rows and columns, and the
    // bevel bands run down from y 3. The colour box starts with its outer frame at 5 and its inner
    // frame at 6 on the left, top and right. At the bottom, row 14 is outer frame only.
    const Case cases[] = {
        {30, 0, Grey(0.5)},                       // outer frame
        {0, 10, Grey(0.5)},                       //
        {59, 19, Grey(0.5)},                      //
        {1, 10, Grey(0.85)},                      // inner frame
        {30, 1, Grey(0.99)},                      // top highlight
        {3, 2, Grey(0.93)},                       //
        {30, 18, Grey(0.95)},                     // bottom line
        {3, 3, Grey(0.87)},                       // first band
        {3, 5, Grey(0.90)},                       // second band
        {57, 10, Grey(0.93)},                     // third band
        {3, 14, Grey(0.96)},                      // fourth band
        {3, 17, Grey(1.0)},                       // last band
        {30, 10, red},                            // colour box
        {6, 10, Darker(red, 0.1)},                // its inner frame on the left, top and right
        {30, 6, Darker(red, 0.1)},                //
        {53, 10, Darker(red, 0.1)},               //
        {5, 10, Darker(Darker(red, 0.1), 0.1)},   // its outer frame
        {30, 5, Darker(Darker(red, 0.1), 0.1)},   //
        {30, 14, Darker(Darker(red, 0.1), 0.1)},  //
        {54, 14, Darker(Darker(red, 0.1), 0.1)},  //
    };
    for (const Case& c : cases) {
        EXPECT_EQ(picture->Pixel(c.x, c.y), c.color) << c.x << "," << c.y;
    }
}

TEST_F(SmartColorWellDrawingTest, APressHeldOverTheWellDarkensIt) {
    const Color red = Color::RGB(200, 30, 30);
    Well().setColor(red);
    mPresenter.AnswerColor(std::nullopt);
    mPresenter.AnswerColor(std::nullopt);
    // Two answers are queued because this release at 30,10 and the later one after AlsoDimColor is
    // turned off each open the picker.
    EventSimulator::Press(Well(), 30, 10);
    auto picture = Paint();
    // While pressed, the bands lose 0.44 of HSV value and the outer frame loses 0.22.
    EXPECT_EQ(picture->Pixel(3, 3), Grey(0.87 - 0.44));
    EXPECT_EQ(picture->Pixel(30, 0), Grey(0.5 - 0.22));
    EXPECT_EQ(picture->Pixel(1, 10), Grey(0.85 - 0.44));
    // With AlsoDimColor on, the colour box darkens by the same 0.44.
    EXPECT_EQ(picture->Pixel(30, 10), Darker(red, 0.44));
    // Out of the control the pressed look goes, and comes back on the way in.
    EventSimulator::Drag(Well(), 80, 10);
    EXPECT_EQ(Paint()->Pixel(3, 3), Grey(0.87));
    EventSimulator::Drag(Well(), 30, 10);
    EXPECT_EQ(Paint()->Pixel(3, 3), Grey(0.87 - 0.44));
    EventSimulator::Release(Well(), 30, 10);
    EXPECT_EQ(Paint()->Pixel(3, 3), Grey(0.87));

    // Without AlsoDimColor the colour box keeps its colour.
    Well().AlsoDimColor(false);
    EventSimulator::Press(Well(), 30, 10);
    picture = Paint();
    EXPECT_EQ(picture->Pixel(3, 3), Grey(0.87 - 0.44));
    EXPECT_EQ(picture->Pixel(30, 10), red);
    EventSimulator::Release(Well(), 30, 10);
}

TEST_F(SmartColorWellDrawingTest, ADisabledWellIsDrawnAtSixtyPercentOpacity) {
    // When enabled, the box pixel has alpha 0, the value RGB colours carry. 102 is 40% of 255 on
    // that same scale, which matches the sixty percent opacity of the test name.
    EXPECT_EQ(Paint()->Pixel(30, 10).Alpha, 0);
    Well().Enabled(false);
    const auto picture = Paint();
    // The box, a frame corner and the last band all carry this alpha, so the whole control is
    // faded, not only the box.
    for (const auto& [x, y] : {std::pair{30, 10}, std::pair{0, 0}, std::pair{3, 17}}) {
        EXPECT_NEAR(picture->Pixel(x, y).Alpha, 102, 2) << x << "," << y;
    }
}

}  // namespace
