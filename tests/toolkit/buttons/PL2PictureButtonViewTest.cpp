/*
 * Tests the picture button's paint, its click announcement, its one property and its sizing, using
 * a recording graphics context and a message target that write into one shared log.
 * LoggingPictureButton overrides the release handler to log instead of acting, so the log shows
 * whether a bound action message arrives before the release or in its place. The fixture names the
 * button P, sizes it 80 x 80, opens it and binds an action to the target under the name clicks.
 * Every test therefore starts from a button whose releases reach that target.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ButtonFakes.h"
#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "support/RecordingGraphics.h"
#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/views/PL2View.h"

namespace {

using button_fakes::MessageTarget;
using platform::Picture;
using testing_support::RecordingGraphics;
using toolkit::PL2View;
using view_fakes::Log;

// A picture button whose owner logs the release.
class LoggingPictureButton : public toolkit::PL2PictureButtonView {
public:
    // Shared with the fixture's log, so entries from the button and the target interleave in call
    // order.
    std::shared_ptr<Log> Entries;

protected:
    using PL2ButtonView::MouseUp;
    // spot is the hot spot under the release, or null when the point lies outside every spot.
    void MouseUp(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) override {
        Entries->push_back("MouseUp " + std::to_string(x) + "," + std::to_string(y) +
                           (spot ? " in the spot" : " nowhere"));
    }
};

class PL2PictureButtonViewTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so mLog exists before mTarget uses it and the
    // button exists before this body wires the log in.
    PL2PictureButtonViewTest() {
        mButton->Entries = mLog;
        mButton->Name = "P";
        mButton->resize(80, 80, false);
        mButton->DoOpen();
        mButton->addTarget(mTarget, toolkit::PL2EventCode::Action, "clicks", 1, {});
    }
    ~PL2PictureButtonViewTest() override { PL2View::needsDisplay().clear(); }

    // Paints into an 80 x 80 recorder, requires the paint to report success, and returns the
    // drawing calls.
    std::vector<RecordingGraphics::Call> Painted() {
        auto context = std::make_shared<RecordingGraphics>(80, 80);
        toolkit::PL2Graphics g(context);
        EXPECT_TRUE(mButton->DoPaint(g, mButton->frame()));
        return context->Calls();
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::shared_ptr<LoggingPictureButton> mButton = PL2View::Make<LoggingPictureButton>();
    std::shared_ptr<MessageTarget> mTarget = std::make_shared<MessageTarget>("target", mLog);
};

// With no image nothing is drawn; a 40 x 20 picture is drawn once, stretched to the whole 80 x 80
// bounds rather than drawn at its own size.
TEST_F(PL2PictureButtonViewTest, ThePictureIsStretchedOverTheViewAndAMissingOneDrawsNothing) {
    EXPECT_TRUE(Painted().empty());
    mButton->image = Picture::Make(40, 20);
    const auto calls = Painted();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Name, "DrawPicture");
    EXPECT_EQ(calls[0].Text, "40 x 20");
    EXPECT_EQ(calls[0].Numbers, (std::vector<double>{0, 0, 80, 80}));
}

// 20,20 is inside the 80 x 80 spot, so the target hears first and the release is logged after;
// 90,20 is outside, so only the release is logged. With AutoAnnounce the base announces the hot
// spot as the value and the binding takes it, so the overridden release is not reached.
TEST_F(PL2PictureButtonViewTest, AReleaseInsideTriggersOneActnWithoutDataBeforeMouseUp) {
    mButton->DoMouseDown(10, 10);
    mButton->DoMouseUp(20, 20);
    EXPECT_EQ(*mLog, (Log{"target clicks from P", "MouseUp 20,20 in the spot"}));
    EXPECT_EQ(mTarget->Received->params->Count(), 0);

    mLog->clear();
    mButton->DoMouseDown(10, 10);
    mButton->DoMouseUp(90, 20);
    EXPECT_EQ(*mLog, (Log{"MouseUp 90,20 nowhere"})) << "a release outside triggers nothing";

    mLog->clear();
    mButton->AutoAnnounce = true;
    mButton->DoMouseDown(10, 10);
    mButton->DoMouseUp(20, 20);
    EXPECT_EQ(*mLog, (Log{"target clicks from P"}));
    EXPECT_EQ(mTarget->Received->params->Lookup(toolkit::PL2EventDataKey::Value, {}),
              platform::Variant(mButton->HotSpot[0]))
        << "the base's announcement, taken by the binding";
}

TEST_F(PL2PictureButtonViewTest, PictIsItsOnePropertyAndSettingItRedrawsWithoutResizing) {
    using platform::Variant;
    // pict followed by a base key or by a non-text key is accepted; an unknown text key is
    // refused.
    EXPECT_TRUE(mButton->DoPropertyCheck({"pict", "width"}));
    EXPECT_TRUE(mButton->DoPropertyCheck({"pict", int64_t{5}}));
    EXPECT_FALSE(mButton->DoPropertyCheck({"pict", "title"}));

    auto got = platform::Dictionary::Make();
    EXPECT_TRUE(mButton->DoPropertyGet({"pict"}, got));
    EXPECT_TRUE(got->HasKey("pict"));
    // An unset image is reported as a present key holding nil.
    EXPECT_TRUE(got->Lookup("pict", 1).IsNil());
    auto other = platform::Dictionary::Make();
    // An unknown key still returns true but adds nothing.
    EXPECT_TRUE(mButton->DoPropertyGet({"title"}, other));
    EXPECT_EQ(other->Count(), 0);

    // Setting pict queues exactly one redraw and keeps the 50 x 30 frame, and the next paint
    // stretches the 16 x 16 picture over it.
    mButton->resize(50, 30, false);
    PL2View::needsDisplay().clear();
    const auto picture = Picture::Make(16, 16);
    auto values = platform::Dictionary::Make();
    values->Value("pict", picture);
    EXPECT_TRUE(mButton->DoPropertySet(values));
    EXPECT_EQ(mButton->image, picture);
    EXPECT_EQ(mButton->frame()->description(), "0,0,50,30");
    EXPECT_EQ(PL2View::needsDisplay().size(), 1u);
    EXPECT_EQ(Painted().at(0).Numbers, (std::vector<double>{0, 0, 50, 30}));

    // A non-picture object raises an illegal cast and a text value a type mismatch; after both
    // failures the earlier picture stays.
    values->Value("pict", std::make_shared<toolkit::PL2Rect>());
    EXPECT_THROW(mButton->DoPropertySet(values), platform::IllegalCastException);
    values->Value("pict", "not a picture");
    EXPECT_THROW(mButton->DoPropertySet(values), platform::TypeMismatchException);
    EXPECT_EQ(mButton->image, picture);
}

TEST_F(PL2PictureButtonViewTest, SizingTakesThePicturesSizeAndTheOldFormItsUpperHalf) {
    // AutoSize without an image throws and leaves the frame as it was.
    EXPECT_THROW(mButton->AutoSize(), platform::NilObjectException);
    EXPECT_EQ(mButton->frame()->description(), "0,0,80,80");

    struct Case {
        int height;
        const char* frame;
    };
    // The deprecated form keeps the upper half of the picture: height 64 gives a 32 x 32 frame,
    // and the odd height 33 gives 16 by integer division.
    for (const Case& c : {Case{64, "0,0,32,32"}, Case{33, "0,0,32,16"}}) {
        mButton->initWithPictureAndMask_Deprecated2015(Picture::Make(32, c.height));
        EXPECT_EQ(mButton->frame()->description(), c.frame);
        EXPECT_EQ(mButton->image->Height(), c.height / 2);
    }
    const auto kept = mButton->image;
    // A null picture throws before anything is replaced.
    EXPECT_THROW(mButton->initWithPictureAndMask_Deprecated2015(nullptr),
                 platform::NilObjectException);
    EXPECT_EQ(mButton->image, kept);

    mButton->image = Picture::Make(24, 12);
    // An 'atsz' message in the pl2view category sizes the view to its image, as AutoSize does.
    auto message = std::make_shared<toolkit::PL2Message>();
    message->category = "pl2view";
    message->selector = platform::FourCharCode("atsz");
    mButton->PL2Object_Action(nullptr, message);
    EXPECT_EQ(mButton->frame()->description(), "0,0,24,12") << "'atsz' sizes it too";
}

}  // namespace
