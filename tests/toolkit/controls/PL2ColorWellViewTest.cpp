/*
 * Checks the colour well view: its defaults, how DoPaint draws it at rest and pressed, and how a
 * click released inside it opens a colour picker through a ScriptedPresenter, whose answer is
 * stored, redrawn and announced. An announcement goes to a target bound with addTarget; with none
 * taking it, the view's own Action runs, which CountingWell counts. The fixture opens its well
 * before each test, the presenter scripts each picker answer, and the shared needsDisplay queue is
 * cleared at the end so redraw counts start at zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ControlFakes.h"
#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "support/ScriptedPresenter.h"
#include "toolkit/controls/PL2ColorWellView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace {

using control_fakes::MessageTarget;
using platform::Color;
using platform::Variant;
using testing_support::RecordingGraphics;
using testing_support::ScriptedPresenter;
using toolkit::PL2Color;
using toolkit::PL2ColorWellView;
using toolkit::PL2View;

// A colour well that counts its own event.
class CountingWell : public PL2ColorWellView {
public:
    int Actions = 0;

protected:
    using PL2ColorWellView::Action;
    // Counts each call instead of running the base behaviour; the using declaration above keeps
    // the base class's other Action overloads visible, because declaring this override would
    // otherwise hide them.
    void Action() override { ++Actions; }
};

class PL2ColorWellViewTest : public ::testing::Test {
protected:
    // DoOpen readies the well before each test; the first test expects the opened well's HotSpot
    // to match its bounds.
    PL2ColorWellViewTest() { mWell->DoOpen(); }
    ~PL2ColorWellViewTest() override { PL2View::needsDisplay().clear(); }

    // A click in the well, the picker answered with colour (nothing cancels).
    void Click(std::optional<Color> colour) {
        // The answer is scripted before the press; down at 10,10 and up at 12,11 both lie inside
        // the 52 by 24 frame, so the release counts as a click.
        mPresenter.AnswerColor(colour);
        mWell->DoMouseDown(10, 10);
        mWell->DoMouseUp(12, 11);
    }
    // Binds mTarget to the Action event; a bound, live target is expected to take the announcement
    // in place of Action.
    void BindAction() { mWell->addTarget(mTarget, toolkit::PL2EventCode::Action, "wells", 1, {}); }
    static size_t Redraws() { return PL2View::needsDisplay().size(); }
    Color Value() const { return mWell->colorValue()->colorValue(); }
    void SetValue(Color c) { mWell->colorValue(PL2Color::colorWithColor(c)); }
    // The well painted on a recording double of its size.
    std::shared_ptr<RecordingGraphics> Painted() {
        // 52 by 24 matches the default frame of a new well.
        auto recording = std::make_shared<RecordingGraphics>(52, 24);
        toolkit::PL2Graphics g(recording);
        EXPECT_TRUE(mWell->DoPaint(g, mWell->frame()));
        return recording;
    }

    ScriptedPresenter mPresenter;
    std::shared_ptr<CountingWell> mWell = PL2View::Make<CountingWell>();
    std::shared_ptr<MessageTarget> mTarget = std::make_shared<MessageTarget>();
};

TEST_F(PL2ColorWellViewTest, ANewWellIsABlack52By24ButtonWithItsBoundsAsItsSpot) {
    const auto made =
        std::dynamic_pointer_cast<PL2ColorWellView>(PL2ColorWellView::createInstance());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->frame()->description(), "0,0,52,24");
    const auto colour = made->colorValue();
    EXPECT_EQ(colour->red, 0);
    EXPECT_EQ(colour->green, 0);
    EXPECT_EQ(colour->blue, 0);
    EXPECT_EQ(colour->alpha, 1);
    EXPECT_FALSE(made->AutoAnnounce);
    // Checked on the fixture's well, which has had DoOpen, rather than on the instance made above.
    ASSERT_EQ(mWell->HotSpot.size(), 1u);
    EXPECT_EQ(mWell->HotSpot[0]->description(), "0,0,52,24");
}

TEST_F(PL2ColorWellViewTest, ItDrawsAGradientTheSwatchAndTwoFramesDarkerWhilePressed) {
    struct Case {
        uint32_t colour;
        bool pressed;
        uint32_t top;
        uint32_t swatch;
        uint32_t frame;
    };
    // The first case is at rest and the others are pressed; pressing changes the gradient's top,
    // the swatch and both frames, so the swatch shows the well's exact colour only at rest.
    for (const Case& c : {Case{0xFFFFFF, false, 0xFDFDFD, 0xFFFFFF, 0x828282},
                          Case{0xFFFFFF, true, 0x909090, 0xB6B6B6, 0x484848},
                          Case{0x000000, true, 0x909090, 0x363636, 0x484848},
                          Case{0xFF0000, true, 0x909090, 0xB63636, 0x484848}}) {
        SetValue(Color::FromValue(c.colour));
        if (c.pressed) {
            mWell->DoMouseDown(10, 10);
        }
        const auto recording = Painted();
        const auto lines = recording->CallsNamed("DrawLine");
        ASSERT_EQ(lines.size(), 24u) << "one gradient line a row";
        EXPECT_EQ(lines.front().ForeColor, Color::FromValue(c.top));
        EXPECT_EQ(lines.front().Numbers, (std::vector<double>{0, 0, 51, 0}));
        const auto fills = recording->CallsNamed("FillRect");
        ASSERT_EQ(fills.size(), 1u);
        // The swatch is inset 5 on each side: 52 - 10 = 42 wide and 24 - 10 = 14 high.
        EXPECT_EQ(fills[0].Numbers, (std::vector<double>{5, 5, 42, 14}));
        EXPECT_EQ(fills[0].ForeColor, Color::FromValue(c.swatch)) << std::hex << c.colour;
        const auto frames = recording->CallsNamed("DrawRect");
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].Numbers, (std::vector<double>{0, 0, 52, 24}));
        EXPECT_EQ(frames[1].Numbers, (std::vector<double>{5, 5, 42, 14}));
        for (const auto& frame : frames) {
            EXPECT_EQ(frame.ForeColor, Color::FromValue(c.frame));
        }
        if (c.pressed) {
            // Released outside: no pick.
            mWell->DoMouseUp(100, 100);
        }
    }
    EXPECT_TRUE(mPresenter.Log().empty()) << "a release outside the spot opens no picker";
}

TEST_F(PL2ColorWellViewTest, AConfirmedColourIsStoredRedrawnAndAnnouncedEvenWhenUnchanged) {
    SetValue(Color::FromValue(0x123456));
    BindAction();
    // The picker is opened with the current colour and answers the same one, which is still stored
    // and announced.
    Click(Color::FromValue(0x123456));
    EXPECT_EQ(mPresenter.PickerColors(), (std::vector<Color>{Color::FromValue(0x123456)}));
    EXPECT_EQ(mPresenter.Log()[0].Message, "") << "no prompt";
    EXPECT_EQ(Redraws(), 3u) << "the press, the pick and the end of the press";
    ASSERT_EQ(mTarget->Received.size(), 1u);
    EXPECT_EQ(mTarget->Senders[0], mWell);
    // The announcement carries the picked colour under the Value key.
    EXPECT_EQ(mTarget->Received[0]->params->Lookup(toolkit::PL2EventDataKey::Value, {}),
              Variant(Color::FromValue(0x123456)));
    EXPECT_EQ(mWell->Actions, 0) << "the binding took it";

    // Once the target is unbound, the pick falls to the well's own Action.
    mWell->removeTarget(mTarget, toolkit::PL2EventCode::Action);
    Click(Color::FromValue(0x00FF00));
    EXPECT_EQ(Value(), Color::FromValue(0x00FF00));
    EXPECT_EQ(mWell->Actions, 1) << "nothing bound: Action";
}

TEST_F(PL2ColorWellViewTest, ACancelledPickerChangesAndAnnouncesNothing) {
    BindAction();
    SetValue(Color::FromValue(0x123456));
    Click(std::nullopt);
    EXPECT_EQ(Value(), Color::FromValue(0x123456));
    EXPECT_TRUE(mTarget->Received.empty());
    EXPECT_EQ(mWell->Actions, 0);
    EXPECT_EQ(Redraws(), 2u) << "only the press and its end";
}

TEST_F(PL2ColorWellViewTest, AnAnnouncingWellPicksOnlyWhenItsOwnClickWasNotTaken) {
    // With AutoAnnounce on and a target bound, the click itself is announced with the hot spot
    // rectangle as its value, and no picker opens.
    mWell->AutoAnnounce = true;
    BindAction();
    mWell->DoMouseDown(10, 10);
    mWell->DoMouseUp(10, 10);
    EXPECT_TRUE(mPresenter.Log().empty()) << "the click with its spot was taken";
    ASSERT_EQ(mTarget->Received.size(), 1u);
    EXPECT_EQ(mTarget->Received[0]->params->Lookup(toolkit::PL2EventDataKey::Value, {}),
              Variant(mWell->HotSpot[0]));

    // With the only target destroyed, nothing takes the click, so the picker is expected to open
    // and Action to run.
    mTarget.reset();
    Click(Color::FromValue(0x0000FF));
    EXPECT_EQ(Value(), Color::FromValue(0x0000FF));
    EXPECT_EQ(mWell->Actions, 1);
}

TEST_F(PL2ColorWellViewTest, AWellReleasedWhileThePickerIsUpLivesOnAndTakesNothing) {
    BindAction();
    // A raw pointer lets the calls continue after the fixture's shared pointer is reset inside the
    // picker callback.
    CountingWell* raw = mWell.get();
    // The callback runs before the picker answers red and releases the well mid-click; the
    // mouse-up is expected to finish without announcing.
    mPresenter.AnswerColorAfter(
        [this] {
            mWell->Release();
            mWell.reset();
        },
        Color::FromValue(0xFF0000));
    raw->DoMouseDown(10, 10);
    raw->DoMouseUp(10, 10);
    EXPECT_FALSE(mWell);
    EXPECT_TRUE(mTarget->Received.empty());
}

TEST_F(PL2ColorWellViewTest, AWellWhosePickerFailsToOpenIsDrawnUnpressedAgain) {
    SetValue(Color::FromValue(0xFFFFFF));
    // The picker throws instead of answering, and the exception passes out of DoMouseUp.
    mPresenter.AnswerColorAfter([] { throw std::runtime_error("No picker."); }, std::nullopt);
    mWell->DoMouseDown(10, 10);
    // Cleared after the press so that only the redraw from the failed release is counted.
    PL2View::needsDisplay().clear();
    EXPECT_THROW(mWell->DoMouseUp(10, 10), std::runtime_error);
    // No pressed frame remains, so the next paint draws the resting look.
    EXPECT_EQ(mWell->DownFrame(), nullptr);
    EXPECT_EQ(Redraws(), 1u);
    EXPECT_EQ(Painted()->CallsNamed("DrawLine").front().ForeColor, Color::FromValue(0xFDFDFD))
        << "the gradient's top at rest";
}

TEST_F(PL2ColorWellViewTest, ItsPropertyIsTheColourSetWithoutAnnouncing) {
    BindAction();
    SetValue(Color::FromValue(0x123456));
    struct Check {
        platform::VariantArray keys;
        bool answer;
    };
    // A key list containing color passes unless it also holds text; a non-string key or width does
    // not fail it.
    for (const Check& c : {Check{{"color"}, true}, Check{{"color", "text"}, false},
                           Check{{"color", int64_t{5}}, true}, Check{{"width", "color"}, true}}) {
        EXPECT_EQ(mWell->DoPropertyCheck(c.keys), c.answer);
    }
    auto result = platform::Dictionary::Make();
    EXPECT_TRUE(mWell->DoPropertyGet({"color", "text"}, result));
    EXPECT_EQ(result->Count(), 1);
    EXPECT_EQ(result->Value("color"), Variant(Color::FromValue(0x123456)));

    // Set returns true despite the unknown key, stores the colour and redraws once, but announces
    // nothing and does not call Action.
    EXPECT_TRUE(mWell->DoPropertySet(toolkit::Plinth2Utilities::PL2DictionaryMake(
        {"color", Color::FromValue(0x00FF00), "other", 1})));
    EXPECT_EQ(Value(), Color::FromValue(0x00FF00));
    EXPECT_EQ(Redraws(), 1u);
    EXPECT_TRUE(mTarget->Received.empty());
    EXPECT_EQ(mWell->Actions, 0);
    // A value that is not a colour throws instead of being ignored.
    EXPECT_THROW(mWell->DoPropertySet(
                     toolkit::Plinth2Utilities::PL2DictionaryMake({"color", "not a colour"})),
                 platform::TypeMismatchException);
}

TEST_F(PL2ColorWellViewTest, TheColourObjectKeepsEveryByteOfEveryChannel) {
    // Every value from 0 to 255 in each channel, and in alpha on a non-black colour, must come
    // back unchanged after a round trip through PL2Color.
    for (int byte = 0; byte <= 255; ++byte) {
        const auto b = static_cast<uint8_t>(byte);
        for (const Color c : {Color::RGB(b, 0, 0), Color::RGB(0, b, 0), Color::RGB(0, 0, b),
                              Color::RGB(1, 2, 3, b)}) {
            SetValue(c);
            ASSERT_EQ(Value(), c) << std::hex << c.Value();
        }
    }
    EXPECT_EQ(Redraws(), 0u) << "the assignment queues nothing";
    // A null colour throws and leaves the last value, RGB(1,2,3,255), in place.
    EXPECT_THROW(mWell->colorValue(nullptr), platform::NilObjectException);
    EXPECT_EQ(Value(), Color::RGB(1, 2, 3, 255));
}

}  // namespace
