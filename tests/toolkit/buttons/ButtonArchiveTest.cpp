/*
 * Checks that the coding factory makes each button view class under its own type name and that
 * each class survives an archive round trip. The fixture installs the event, view, container and
 * button class factories, then the view registry. RoundTrip encodes a view with the recording
 * encoder and reads the archive two ways: into a fresh view, and through a rebuild by type name.
 * It compares the keys and the re-encoded lines. Each test then checks which fields come back and
 * which are left out of the archive, such as default and cancel flags, pictures and menus. The
 * destructor clears the hooks, the notification center and the pending-display set, so no test
 * leaks shared state into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ButtonFakes.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/values/RuntimeException.h"
#include "support/ArchiveKeys.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/buttons/PL2ButtonClasses.h"
#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/buttons/PL2ToolbarButtonCell.h"
#include "toolkit/buttons/PL2ToolbarHostCell.h"
#include "toolkit/buttons/PL2WebLinkView.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/drawing/PL2Control.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/views/PL2ButtonKeyHook.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewClasses.h"

namespace {

using testing_support::ArchiveKeys;
using testing_support::CodingArchive;
using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2CodingFactory;
using toolkit::PL2View;
using Keys = ArchiveKeys::List;

// The registry filed as the application's set-up files it, as a reader of views meets it.
class ButtonArchiveTest : public ::testing::Test {
protected:
    // The class layers install first and the registry last, so its two extra factories are added
    // on top of theirs; resetting the notification center first keeps an earlier test's observers
    // from seeing this test's events.
    ButtonArchiveTest() {
        toolkit::Plinth2Engine::resetDefaultNotificationCenter();
        toolkit::PL2EventClasses::supplyFactories();
        toolkit::PL2ViewClasses::install();
        toolkit::PL2ContainerClasses::install();
        toolkit::PL2ButtonClasses::install();
        mRegistry = std::make_unique<testing_support::ViewClassRegistry>();
    }
    ~ButtonArchiveTest() override {
        // The registry goes first, removing its classes while the layers are still in place;
        // needsDisplay is shared across views and would otherwise carry views from this test into
        // the next one.
        mRegistry.reset();
        toolkit::PL2ButtonKeyHook::install(nullptr, nullptr);
        toolkit::PL2DisplayHook::install(nullptr);
        toolkit::Plinth2Engine::resetDefaultNotificationCenter();
        PL2View::needsDisplay().clear();
    }

    // Archives view, reads the archive into a new view of the class and expects the registry's
    // rebuild of that one to archive alike; answers the view read.
    template <typename T>
    std::shared_ptr<T> RoundTrip(const T& view, const Keys& ownKeys) {
        // The archive's keys must be the button keys followed by the class's own keys, in exactly
        // that order.
        const auto archive = RecordingEncoder::Archive(view);
        EXPECT_EQ(archive->Keys(), ArchiveKeys::Then(ArchiveKeys::Button(), ownKeys))
            << view.typeNameForCoder();
        // Into fills a view that already exists, while Rebuild makes the object from the archive's
        // type name through the factory, so both decoding paths are exercised.
        auto read = PL2View::Make<T>();
        RecordingDecoder::Into(*archive, *read);
        const auto rebuilt = std::dynamic_pointer_cast<T>(RecordingDecoder::Rebuild(*archive));
        EXPECT_TRUE(rebuilt) << view.typeNameForCoder();
        if (rebuilt) {
            // Re-archiving the rebuilt view must give identical lines, which shows that no field
            // was lost or altered on the way.
            EXPECT_EQ(RecordingEncoder::Archive(*rebuilt)->Lines(), archive->Lines());
        }
        // The caller receives the view filled by Into, not the rebuilt one.
        return read;
    }

    std::unique_ptr<testing_support::ViewClassRegistry> mRegistry;
    std::shared_ptr<view_fakes::Log> mLog = std::make_shared<view_fakes::Log>();
};

TEST_F(ButtonArchiveTest, TheRegistryMakesEachButtonClassUnderItsTypeName) {
    for (const auto* name :
         {"PL2PushButtonView", "PL2StateButtonView", "PL2WebLinkView", "PL2PictureButtonView",
          "PL2ToolbarButtonCell", "PL2ToolbarHostCell"}) {
        const auto factory = PL2CodingFactory::factoryForObjectTypeName(name);
        ASSERT_TRUE(factory) << name;
        // The factory answers a plain object, and the cast fails if the class made is not codable.
        const auto made = std::dynamic_pointer_cast<toolkit::PL2Coding>(factory());
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeNameForCoder(), name);
    }
}

TEST_F(ButtonArchiveTest, APushButtonKeepsItsCaptionButNeitherDefaultNorCancel) {
    const auto button = PL2View::Make<toolkit::PL2PushButtonView>();
    button->resize(90, 22, false);
    button->text("Save");
    button->isDefault = true;
    button->isCancel = true;
    // The text is the only key of its own, so isDefault and isCancel, though both set true, read
    // back false.
    const auto read = RoundTrip(*button, {"encodeString text"});
    EXPECT_EQ(read->text(), "Save");
    EXPECT_FALSE(read->isDefault);
    EXPECT_FALSE(read->isCancel);
    // The single hot spot reads back as 0,0,90,22, the frame that resize gave the original.
    ASSERT_EQ(read->HotSpot.size(), 1u);
    EXPECT_EQ(read->HotSpot[0]->description(), "0,0,90,22");
}

TEST_F(ButtonArchiveTest, AStateButtonKeepsItsNineFieldsAndJoinsItsGroupAtOnce) {
    const auto button = button_fakes::LoggingStateButton::Make(mLog, "R");
    button->setupRadioButton("Serif");
    button->family = 4;
    // The bounds run from -1 to 3 with step 2, and the raw value 3 sits at the maximum, which is
    // why the read button reports On.
    button->Bounds(-1, 3, 2);
    button->Raw(3);
    button->wrapValue = true;
    const auto read = RoundTrip<toolkit::PL2StateButtonView>(
        *button, {"encodeInteger family", "encodeString mlabel", "encodeInteger mmaximum",
                  "encodeInteger mminimum", "encodeInteger mstatestyle", "encodeInteger mstep",
                  "encodeInteger mvalue", "encodeBoolean solostyle", "encodeBoolean wrapvalue"});
    EXPECT_EQ(read->family, 4);
    EXPECT_EQ(read->text(), "Serif");
    // Nothing here sets the style or the solo style, so both come from setupRadioButton's set-up
    // and must survive the archive.
    EXPECT_EQ(read->stateStyle(), 1);
    EXPECT_TRUE(read->soloStyle);
    EXPECT_TRUE(read->wrapValue);
    EXPECT_EQ(read->controlState(), toolkit::PL2Control::On) << "the value 3 is its maximum";
    EXPECT_EQ(read->FindHotSpotWithTag("label")->description(),
              button->FindHotSpotWithTag("label")->description());

    // A rival radio button of family 4 is clicked on its picture spot; the read button, never
    // opened or attached, must already be in that family's group and switch off.
    const auto rival = button_fakes::LoggingStateButton::Make(mLog, "rival");
    rival->setupRadioButton("Sans");
    rival->family = 4;
    const auto picture = rival->FindHotSpotWithTag("picture");
    rival->DoMouseDown(picture->left + 1, picture->top + 1);
    rival->DoMouseUp(picture->left + 1, picture->top + 1);
    auto value = platform::Dictionary::Make();
    // The value is read back through the property interface under the key "int".
    read->DoPropertyGet({"int"}, value);
    EXPECT_EQ(value->Lookup("int", {}), platform::Variant(0))
        << "switched off by a radio button of its family";
}

TEST_F(ButtonArchiveTest, ALinkKeepsItsAlignmentTextAndAddress) {
    const auto link = PL2View::Make<toolkit::PL2WebLinkView>();
    link->resize(120, 18, false);
    link->DoOpen();
    link->alignment(2);
    link->text("Home page");
    link->url = "https://example.org";
    const auto read =
        RoundTrip(*link, {"encodeInteger alignment", "encodeString text", "encodeString url"});
    EXPECT_EQ(read->alignment(), 2);
    EXPECT_EQ(read->text(), "Home page");
    EXPECT_EQ(read->url, "https://example.org");
    EXPECT_EQ(read->HotSpot[0]->description(), link->HotSpot[0]->description());
}

TEST_F(ButtonArchiveTest, APictureButtonKeepsItsClickModeButNotItsPicture) {
    const auto button = PL2View::Make<toolkit::PL2PictureButtonView>();
    button->image = platform::Picture::Make(8, 8);
    // AutoSize fits the frame to the 8 by 8 picture; the frame is archived but the picture is not,
    // so the read button has no image yet keeps 0,0,8,8.
    button->AutoSize();
    button->clickMode = 3;
    const auto read = RoundTrip(*button, {"encodeInteger clickmode"});
    EXPECT_EQ(read->clickMode, 3);
    EXPECT_EQ(read->image, nullptr);
    EXPECT_EQ(read->frame()->description(), "0,0,8,8");
}

TEST_F(ButtonArchiveTest, AToolbarCellKeepsItsCaptionAndFontButNeitherPictureNorMenu) {
    const auto cell = PL2View::Make<toolkit::PL2ToolbarButtonCell>();
    cell->Caption = "Print";
    cell->TextFont = "Helvetica";
    cell->TextSize = 11;
    cell->Image = platform::Picture::Make(32, 32);
    cell->Menu = std::make_shared<platform::MenuItem>("menu");
    // Only the caption, font name and size are keys, so the image and menu set on the original
    // read back null.
    const auto read = RoundTrip(
        *cell, {"encodeString caption", "encodeString textfont", "encodeInteger textsize"});
    EXPECT_EQ(read->Caption, "Print");
    EXPECT_EQ(read->TextFont, "Helvetica");
    EXPECT_EQ(read->TextSize, 11);
    EXPECT_EQ(read->Image, nullptr);
    EXPECT_EQ(read->Menu, nullptr);
}

TEST_F(ButtonArchiveTest, AHostCellOwnsItsViewInTheArchiveAndReadsItBackUnattached) {
    const auto cell = PL2View::Make<toolkit::PL2ToolbarHostCell>();
    cell->Caption = "Zoom";
    cell->TextFont = "Helvetica";
    cell->TextSize = 11;
    const auto button = PL2View::Make<toolkit::PL2PushButtonView>();
    button->text("Fit");
    // Attaching the push button makes it the cell's embedded view, which the archive then writes
    // as an object.
    button->attach(cell, false);
    mLog->clear();
    const auto archive = RecordingEncoder::Archive(*cell);
    // A host cell archives the plain view keys rather than the button ones, followed by its own
    // four.
    Keys keys = ArchiveKeys::View();
    keys.insert(keys.end(), {"encodeString caption", "encodeObject membeddedview",
                             "encodeString textfont", "encodeInteger textsize"});
    EXPECT_EQ(archive->Keys(), keys);
    // Entry 11 must carry exactly one non-null object, the push button under its own type name.
    ASSERT_EQ(archive->Entries[11].Objects.size(), 1u);
    ASSERT_TRUE(archive->Entries[11].Objects[0]);
    EXPECT_EQ(archive->Entries[11].Objects[0]->TypeName, "PL2PushButtonView")
        << "owned, archived in full";

    const auto read =
        std::dynamic_pointer_cast<toolkit::PL2ToolbarHostCell>(RecordingDecoder::Rebuild(*archive));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Caption, "Zoom");
    EXPECT_EQ(read->TextFont, "Helvetica");
    EXPECT_EQ(read->TextSize, 11);
    const auto embedded =
        std::dynamic_pointer_cast<toolkit::PL2PushButtonView>(read->embeddedView());
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->text(), "Fit");
    // The embedded button still names the original cell as its surface; its link came from the
    // archive and was never re-attached to the rebuilt cell, whose view list holds just that one
    // view.
    EXPECT_EQ(embedded->mSurface(), cell) << "its own link, not an attachment to the cell read";
    EXPECT_EQ(read->PL2Surface_getViewList().size(), 1u);
    // A full encode, decode and encode of the original cell must reproduce the same lines.
    EXPECT_EQ(RecordingDecoder::RoundTrip(*cell)->Lines(), archive->Lines());

    // A rectangle placed where a view is expected makes Into throw IllegalCastException; the
    // caption read before that entry stays, and no embedded view is set.
    archive->Entries[11].Value = std::make_shared<toolkit::PL2Rect>();
    archive->Entries[11].Objects = {nullptr};
    const auto other = PL2View::Make<toolkit::PL2ToolbarHostCell>();
    EXPECT_THROW(RecordingDecoder::Into(*archive, *other), platform::IllegalCastException);
    EXPECT_EQ(other->Caption, "Zoom") << "what was read before it stays";
    EXPECT_EQ(other->embeddedView(), nullptr);
}

}  // namespace
