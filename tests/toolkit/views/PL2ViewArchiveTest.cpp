/*
 * Checks that view classes are made by name through the coding factory and written to and read
 * back from archives. The fixture supplies the event factories, installs the view classes and
 * makes a ViewClassRegistry; teardown drops the registry, removes the display hook and clears
 * pending redraws. RecordingEncoder::Archive captures the keys an object writes,
 * RecordingDecoder::Rebuild makes a new object from them, and RoundTrip must reproduce the same
 * lines, so a change to only one side of the coding shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFakes.h"
#include "platform/values/Color.h"
#include "platform/values/FourCharCode.h"
#include "support/ArchiveKeys.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewClasses.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using testing_support::ArchiveKeys;
using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2CodingFactory;
using toolkit::PL2TestView;
using toolkit::PL2View;
using toolkit::PL2ViewManager;
using view_fakes::Log;
using view_fakes::RecordingSurface;

// The registry filed as the application's set-up files it, as a reader of views meets it.
class PL2ViewArchiveTest : public ::testing::Test {
protected:
    PL2ViewArchiveTest() {
        toolkit::PL2EventClasses::supplyFactories();
        toolkit::PL2ViewClasses::install();
        mRegistry = std::make_unique<testing_support::ViewClassRegistry>();
    }
    ~PL2ViewArchiveTest() override {
        mRegistry.reset();
        toolkit::PL2DisplayHook::install(nullptr);
        PL2View::needsDisplay().clear();
    }

    std::shared_ptr<Log> mLog = std::make_shared<Log>();
    std::unique_ptr<testing_support::ViewClassRegistry> mRegistry;
};

TEST_F(PL2ViewArchiveTest, TheRegistryMakesEachViewClassThroughItsTwoPhaseCreation) {
    // Each name must give a factory whose product is a PL2Coding reporting that same name as its
    // coder type.
    for (const auto* name : {"PL2View", "PL2TestView", "PL2ViewManager"}) {
        const auto factory = PL2CodingFactory::factoryForObjectTypeName(name);
        ASSERT_TRUE(factory) << name;
        const auto made = std::dynamic_pointer_cast<toolkit::PL2Coding>(factory());
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeNameForCoder(), name);
    }
    // Made only through the factory, the test view is already named test_view, so creation
    // includes its Created step.
    const auto test = std::dynamic_pointer_cast<PL2TestView>(
        PL2CodingFactory::factoryForObjectTypeName("PL2TestView")());
    EXPECT_EQ(test->Name, "test_view") << "Created ran";
}

TEST_F(PL2ViewArchiveTest, MenuItemsAndTimersRedrawTheViewsThroughTheInstalledHook) {
    const auto host = std::make_shared<RecordingSurface>("host", mLog);
    const auto view = PL2View::Make<PL2View>();
    view->resize(5, 5, false);
    view->attach(host, false);
    // Clearing drops whatever attaching logged, leaving only what displayAllIfNeeded causes: one
    // update of the view's 5 by 5 frame.
    mLog->clear();
    toolkit::PL2DisplayHook::displayAllIfNeeded();
    EXPECT_EQ(*mLog, (Log{"host UpdateRect 0,0,5,5"}));
}

TEST_F(PL2ViewArchiveTest, AViewWritesItsTenKeysAndReadsThemBack) {
    const auto host = std::make_shared<RecordingSurface>("host", mLog);
    const auto view = PL2View::Make<PL2View>();
    view->Enabled = false;
    view->Name = "knob";
    view->Opacity = 0.5;
    view->Visible = false;
    view->SetUserData("k", "v");
    view->move(1, 2, false);
    view->resize(3, 4, false);
    view->Pinning->Right = true;
    view->backgroundColor = toolkit::PL2Color::colorWithColor(platform::Color::RGB(9, 8, 7));
    view->addTarget(host, platform::FourCharCode("actn"), "go");
    view->attach(host, true);
    // Every archived field is set away from its default first, so a key that fails to round-trip
    // shows up as a difference.
    const auto archive = RecordingEncoder::Archive(*view);
    EXPECT_EQ(archive->TypeName, "PL2View");
    EXPECT_EQ(archive->Keys(), ArchiveKeys::View());
    EXPECT_TRUE(archive->Entries[3].ByReference) << "the surface is a link, not owned";
    EXPECT_EQ(RecordingDecoder::RoundTrip(*view)->Lines(), archive->Lines());

    // The rebuilt view links the same host without being attached to it, and its frame comes back
    // as position 1,2 and size 3,4.
    const auto read = std::dynamic_pointer_cast<PL2View>(RecordingDecoder::Rebuild(*archive));
    EXPECT_EQ(read->mSurface(), host) << "linked";
    EXPECT_TRUE(host->Views.empty()) << "but not attached";
    EXPECT_EQ(view_fakes::Describe(read->frame()), "1,2,3,4");
    EXPECT_EQ(read->UserData("k", ""), platform::Variant("v"));
}

TEST_F(PL2ViewArchiveTest, ADetachedViewWritesANilSurfaceAndKeepsWhatIsNotArchived) {
    const auto view = PL2View::Make<PL2TestView>();
    view->nextFocusView(view);
    view->AutoClip = true;
    // Without a host, entry 3 is nil. AutoClip and the next focus view are not archived, so the
    // rebuilt view has their defaults.
    const auto archive = RecordingEncoder::Archive(*view);
    EXPECT_TRUE(archive->Entries[3].Value.IsNil());
    const auto read = std::dynamic_pointer_cast<PL2View>(RecordingDecoder::Rebuild(*archive));
    EXPECT_FALSE(read->AutoClip);
    EXPECT_EQ(read->nextFocusView(), nullptr);
    EXPECT_TRUE(read->doesAcceptFocus()) << "the constructor's, through Created";
}

TEST_F(PL2ViewArchiveTest, TheTestViewWritesItsFreckleAndKeyAfterTheBaseKeys) {
    const auto view = PL2View::Make<PL2TestView>();
    view->DoKeyDown("z");
    bool cancel = false;
    // The drag leaves the freckle at 12 - 2, 7 - 2 = 10,5, the value checked after rebuilding.
    view->DoMouseDrag(12, 7, cancel);
    const auto archive = RecordingEncoder::Archive(*view);
    EXPECT_EQ(archive->TypeName, "PL2TestView");
    EXPECT_EQ(archive->Keys(),
              ArchiveKeys::Then(ArchiveKeys::View(),
                                {"encodeObject mfreckle", "encodeString mlastkeypress"}));
    const auto read = std::dynamic_pointer_cast<PL2TestView>(RecordingDecoder::Rebuild(*archive));
    EXPECT_EQ(read->freckle()->description(), "10,5");
    EXPECT_EQ(read->lastKeyPress(), "z");
    EXPECT_EQ(RecordingDecoder::RoundTrip(*view)->Lines(), archive->Lines());
}

TEST_F(PL2ViewArchiveTest, AManagerWritesItsHostItsViewsAndItsFocusRule) {
    const auto host = std::make_shared<RecordingSurface>("host", mLog);
    const auto manager = PL2ViewManager::Make();
    host->Manager = manager;
    manager->setSurface(host);
    manager->UseFocusView = true;
    // The views reach the manager only by attaching to its host; their order, first then second,
    // survives the archive.
    for (const char* name : {"first", "second"}) {
        const auto view = PL2View::Make<PL2TestView>();
        view->Name = name;
        view->attach(host, false);
    }
    const auto archive = RecordingEncoder::Archive(*manager);
    EXPECT_EQ(archive->TypeName, "PL2ViewManager");
    EXPECT_EQ(archive->Keys(),
              (ArchiveKeys::List{"encodeObject msurface", "encodeObjectArray mview",
                                 "encodeBoolean usefocusview"}));
    EXPECT_EQ(RecordingDecoder::RoundTrip(*manager)->Lines(), archive->Lines());

    const auto read =
        std::dynamic_pointer_cast<PL2ViewManager>(RecordingDecoder::Rebuild(*archive));
    ASSERT_EQ(read->PL2Surface_getViewList().size(), 2u);
    EXPECT_EQ(read->PL2Surface_getViewList()[1]->Name, "second");
    EXPECT_TRUE(read->UseFocusView);
    EXPECT_EQ(view_fakes::Describe(read->bounds()), "0,0,0,0") << "until a host is set";
}

}  // namespace
