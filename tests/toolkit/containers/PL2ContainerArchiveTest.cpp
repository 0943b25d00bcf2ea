/*
 * Checks that the container layer's four view classes can be made through the coding factory, and
 * that each writes its keys to an archive and reads them back. Each archive test builds a view,
 * writes it with RecordingEncoder and compares the ordered keys with the ArchiveKeys lists. It
 * then reads the archive with RecordingDecoder, either into an existing view or by rebuilding a
 * fresh one, checks the fields, and compares a second archive's lines with the first. The fixture
 * installs the event, view and container classes before the tests run. Its teardown clears the
 * registry, the display hook and the static needs-display list, so no state leaks from one test
 * into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "platform/values/RuntimeException.h"
#include "support/ArchiveKeys.h"
#include "support/RecordingDecoder.h"
#include "support/RecordingEncoder.h"
#include "support/ViewClassRegistry.h"
#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/events/PL2DisplayHook.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/geometry/PL2Area.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewClasses.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using container_fakes::SpotName;
using testing_support::ArchiveKeys;
using testing_support::RecordingDecoder;
using testing_support::RecordingEncoder;
using toolkit::PL2ButtonView;
using toolkit::PL2CodingFactory;
using toolkit::PL2Rect;
using toolkit::PL2View;

// The registry filed as the application's set-up files it, as a reader of views meets it.
class PL2ContainerArchiveTest : public ::testing::Test {
protected:
    // The event factories and the view and container classes are installed before the registry is
    // made, so the type names the tests look up through PL2CodingFactory are already known.
    PL2ContainerArchiveTest() {
        toolkit::PL2EventClasses::supplyFactories();
        toolkit::PL2ViewClasses::install();
        toolkit::PL2ContainerClasses::install();
        mRegistry = std::make_unique<testing_support::ViewClassRegistry>();
    }
    // The display hook and PL2View::needsDisplay() are static, shared by every test, so they are
    // reset here as well as the registry.
    ~PL2ContainerArchiveTest() override {
        mRegistry.reset();
        toolkit::PL2DisplayHook::install(nullptr);
        PL2View::needsDisplay().clear();
    }

    // Shared by the logging fakes. The archive tests read fields, not this log.
    std::shared_ptr<view_fakes::Log> mLog = std::make_shared<view_fakes::Log>();
    std::unique_ptr<testing_support::ViewClassRegistry> mRegistry;
};

// For each of the four names the factory must exist, its product must cast to PL2Coding, and that
// object must report the same name back. Failures are reported with the name.
TEST_F(PL2ContainerArchiveTest, TheRegistryMakesEachClassOfTheLayerThroughItsTwoPhaseCreation) {
    for (const auto* name :
         {"PL2ButtonView", "PL2ContainerView", "PL2ScrollbarView", "PL2ScrollingView"}) {
        const auto factory = PL2CodingFactory::factoryForObjectTypeName(name);
        ASSERT_TRUE(factory) << name;
        // dynamic_pointer_cast yields null when the made object is not a PL2Coding, which the next
        // assertion reports.
        const auto made = std::dynamic_pointer_cast<toolkit::PL2Coding>(factory());
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->typeNameForCoder(), name);
    }
}

TEST_F(PL2ContainerArchiveTest, AButtonWritesTheViewsKeysThenItsOwnAndReadsItsSpotsBack) {
    const auto button = container_fakes::LoggingButton::Make(mLog, "B", 0, 0, 80, 20);
    button->AutoAnnounce = true;
    button->AutoRefresh = false;
    button->AddSpot(30, 0, 50, 20, "right");
    button->HotSpot.push_back(std::make_shared<PL2Rect>(1, 2, 3, 4));
    const auto archive = RecordingEncoder::Archive(*button);
    EXPECT_EQ(archive->Keys(), ArchiveKeys::Button());
    // The last entry is the spot list. ByReference false means each rectangle is written in full
    // rather than as a link.
    EXPECT_FALSE(archive->Entries.back().ByReference) << "the spots are owned";

    // A default button, so every field checked below can only have come from the archive.
    auto plain = PL2View::Make<PL2ButtonView>();
    RecordingDecoder::Into(*archive, *plain);
    EXPECT_TRUE(plain->AutoAnnounce);
    EXPECT_FALSE(plain->AutoRefresh);
    // Two spots, in the order they were added: the named one from AddSpot, then the bare rectangle
    // pushed onto HotSpot.
    ASSERT_EQ(plain->HotSpot.size(), 2u);
    EXPECT_EQ(SpotName(plain->HotSpot[0]), "right");
    EXPECT_EQ(plain->HotSpot[1]->description(), "1,2,3,4");

    // The archive is rebuilt into a brand-new button and written again. Identical lines show that
    // reading then writing loses nothing.
    const auto rebuilt =
        RecordingDecoder::RebuildAs<PL2ButtonView>(*RecordingEncoder::Archive(*plain));
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(RecordingEncoder::Archive(*rebuilt)->Lines(),
              RecordingEncoder::Archive(*plain)->Lines());
}

// The source button's spot (0,0,5,5) differs from the target's own (0,0,9,9). A surviving 9 x 9
// spot therefore proves the target was not partly overwritten.
TEST_F(PL2ContainerArchiveTest, ASpotListWithSomethingElseFailsAndKeepsTheSpots) {
    const auto button = PL2View::Make<PL2ButtonView>();
    button->HotSpot.push_back(std::make_shared<PL2Rect>(0, 0, 5, 5));
    const auto read = PL2View::Make<PL2ButtonView>();
    read->HotSpot.push_back(std::make_shared<PL2Rect>(0, 0, 9, 9));
    // Three kinds of wrong element: a string, an object that is not a rectangle, and an empty
    // variant.
    for (const platform::Variant& stranger :
         {platform::Variant("x"), platform::Variant(std::make_shared<toolkit::PL2Point>(1, 2)),
          platform::Variant()}) {
        auto archive = RecordingEncoder::Archive(*button);
        archive->Entries.back().Value =
            std::make_shared<platform::VariantArray>(platform::VariantArray{stranger});
        // The object list is set to a single entry so that it matches the one-element value array.
        archive->Entries.back().Objects = {nullptr};
        EXPECT_THROW(RecordingDecoder::Into(*archive, *read), platform::TypeMismatchException);
        // After the throw, exactly the target's original single spot remains.
        ASSERT_EQ(read->HotSpot.size(), 1u);
        EXPECT_EQ(read->HotSpot[0]->description(), "0,0,9,9");
    }
}

// Sets each container setting away from its default, and adds a gradient that the keys show is not
// written.
TEST_F(PL2ContainerArchiveTest, AContainerWritesItsSettingsAndOwnsItsSubviewsButAttachesNone) {
    const auto container = PL2View::Make<toolkit::PL2ContainerView>();
    container->AutoArrangeLockedViews = false;
    container->backColor = platform::Color::FromValue(0x102030);
    container->hasBackColor = true;
    container->OverrideMouseEvents = true;
    container->PaintLayer = -1;
    container->backgroundGradient = std::make_shared<toolkit::PL2Gradient>();
    const auto sub = PL2View::Make<PL2View>();
    sub->Name = "sub";
    container->initWithContentView(sub);
    const auto archive = RecordingEncoder::Archive(*container);
    EXPECT_EQ(archive->Keys(),
              ArchiveKeys::Then(ArchiveKeys::View(),
                                {"encodeBoolean autoarrangelockedviews", "encodeColor backcolor",
                                 "encodeBoolean hasbackcolor", "encodeObjectArray mview",
                                 "encodeBoolean overridemouseevents", "encodeInteger paintlayer"}));
    // Entry 13 is the mview key: ten view keys at indices 0 to 9, then autoarrangelockedviews,
    // backcolor and hasbackcolor at 10 to 12.
    ASSERT_EQ(archive->Entries[13].Objects.size(), 1u);
    EXPECT_EQ(archive->Entries[13].Objects[0]->TypeName, "PL2View") << "owned, archived in full";

    // RebuildAs makes a fresh container and reads the archive into it.
    const auto read = RecordingDecoder::RebuildAs<toolkit::PL2ContainerView>(*archive);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->AutoArrangeLockedViews);
    EXPECT_EQ(read->backColor.Value(), 0x102030u);
    EXPECT_TRUE(read->hasBackColor);
    EXPECT_TRUE(read->OverrideMouseEvents);
    EXPECT_EQ(read->PaintLayer, -1);
    EXPECT_EQ(read->backgroundGradient, nullptr) << "not archived";
    ASSERT_EQ(read->subviews().size(), 1u);
    EXPECT_EQ(read->subviews()[0]->Name, "sub");
    // The read subview's surface link is the one archived with it, the original container.
    // Decoding lists it but does not attach it to the rebuilt container.
    EXPECT_EQ(read->subviews()[0]->mSurface(), container) << "its own link, not an attachment";
    // RoundTrip writes, rebuilds and writes again. Its lines must match the first archive.
    EXPECT_EQ(RecordingDecoder::RoundTrip(*container)->Lines(), archive->Lines());
}

// The mview value is replaced by an array holding a rectangle instead of a view. Reading back into
// the same container must throw.
TEST_F(PL2ContainerArchiveTest, ASubviewListWithSomethingElseFailsAndKeepsTheSubviews) {
    const auto container = PL2View::Make<toolkit::PL2ContainerView>();
    const auto kept = PL2View::Make<PL2View>();
    container->initWithContentView(kept);
    auto archive = RecordingEncoder::Archive(*container);
    archive->Entries[13].Value = std::make_shared<platform::VariantArray>(
        platform::VariantArray{std::make_shared<PL2Rect>()});
    archive->Entries[13].Objects = {nullptr};
    EXPECT_THROW(RecordingDecoder::Into(*archive, *container), platform::TypeMismatchException);
    // The subview list is compared whole, so the list must still hold exactly the one original
    // view.
    EXPECT_EQ(container->subviews(), (std::vector<std::shared_ptr<PL2View>>{kept}));
}

// The bar's keys come after the full set of button keys, since the spots are carried in the
// button's key.
TEST_F(PL2ContainerArchiveTest, AScrollBarWritesItsRangeAfterTheButtonsKeysAndReadsItAsStored) {
    const auto bar = PL2View::Make<toolkit::PL2ScrollbarView>();
    bar->resize(16, 200, false);
    bar->Orientation = 1;
    bar->SelfRefresh = false;
    // Maximum (40) is set before Minimum (50), which is larger. Value 45 is then set against that
    // inverted range.
    bar->LineStep(false, 3);
    bar->Maximum(false, 40);
    bar->Minimum(false, 50);
    bar->PageStep(false, 7);
    // The test expects this to be stored as 50, the Minimum. The archive carries the stored value,
    // so 50 is what is read back.
    bar->Value(false, 45);
    const auto archive = RecordingEncoder::Archive(*bar);
    EXPECT_EQ(archive->Keys(),
              ArchiveKeys::Then(
                  ArchiveKeys::Button(),
                  {"encodeInteger mlinestep", "encodeInteger mmaximum", "encodeInteger mminimum",
                   "encodeInteger mpagestep", "encodeInteger mvalue", "encodeInteger orientation",
                   "encodeBoolean selfrefresh"}));

    const auto read = RecordingDecoder::RebuildAs<toolkit::PL2ScrollbarView>(*archive);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->LineStep(), 3);
    EXPECT_EQ(read->Maximum(), 40);
    EXPECT_EQ(read->Minimum(), 50);
    EXPECT_EQ(read->PageStep(), 7);
    EXPECT_EQ(read->Value(), 50) << "clamped when it was set, read back as stored";
    EXPECT_EQ(read->Orientation, 1);
    EXPECT_FALSE(read->SelfRefresh);
    // Four spots come back through the button's key. The fourth is named "thumb".
    ASSERT_EQ(read->HotSpot.size(), 4u) << "the spots travel in the button's key";
    EXPECT_EQ(SpotName(read->HotSpot[3]), "thumb");
    // The thumb rectangle matches the original's. Orientation was set after the resize, and
    // nothing lays the spots out again until the bar opens or is resized.
    EXPECT_EQ(read->HotSpot[3]->description(), bar->HotSpot[3]->description())
        << "vertical still: nothing is laid out until the bar opens or is resized";
    EXPECT_EQ(RecordingDecoder::RoundTrip(*bar)->Lines(), archive->Lines());
}

// The keys contain no scrollbar entries. The read view still has its own bars, made when it was
// created.
TEST_F(PL2ContainerArchiveTest, AScrollingViewWritesItsSettingsDocumentAndContentButNoBars) {
    const auto view = PL2View::Make<toolkit::PL2ScrollingView>();
    view->resize(300, 200, false);
    // The chained assignment sets all four flags true.
    view->autoDragScroll = view->border = view->customOverlay = view->useGrowBox = true;
    view->backColor = platform::Color::FromValue(0x405060);
    view->maxDocumentSize = std::make_shared<toolkit::PL2Area>(900, 800);
    const auto page = PL2View::Make<PL2View>();
    page->resize(600, 500, false);
    view->initWithContentView(page);
    // The offset is negative: the content is shifted up and left by 20 and 30.
    view->scrollOffset(std::make_shared<toolkit::PL2Point>(-20, -30));
    const auto archive = RecordingEncoder::Archive(*view);
    EXPECT_EQ(archive->Keys(),
              ArchiveKeys::Then(ArchiveKeys::View(),
                                {"encodeBoolean autodragscroll", "encodeColor backcolor",
                                 "encodeBoolean border", "encodeBoolean custombackground",
                                 "encodeBoolean customoverlay", "encodeBoolean documentautosize",
                                 "encodeBoolean hasbackcolor", "encodeObject maxdocumentsize",
                                 "encodeObject mdocumentarea", "encodeObject mindocumentsize",
                                 "encodeObject mviewlist", "encodeBoolean usegrowbox"}));
    // Entry 20 is mviewlist: ten view keys, then ten scrolling-view keys from autodragscroll to
    // mindocumentsize.
    EXPECT_EQ(archive->Entries[20].Objects[0]->TypeName, "PL2ViewManager") << "owned";

    const auto read = RecordingDecoder::RebuildAs<toolkit::PL2ScrollingView>(*archive);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->autoDragScroll && read->border && read->customOverlay && read->useGrowBox);
    // These three were never set, so they read back false. hasBackColor stays false even though
    // backColor was given a value.
    EXPECT_FALSE(read->customBackground || read->documentAutoSize || read->hasBackColor);
    EXPECT_EQ(read->backColor.Value(), 0x405060u);
    EXPECT_EQ(read->maxDocumentSize->width(), 900);
    // minDocumentSize was never set, so it is written and read back as null.
    EXPECT_EQ(read->minDocumentSize, nullptr);
    EXPECT_EQ(read->scrollOffset()->description(), "-20,-30");
    // The document size comes from the 600-wide page, which was carried inside the archived
    // content manager.
    EXPECT_EQ(read->documentSize()->width(), 600);
    ASSERT_EQ(read->PL2Surface_getViewList().size(), 1u) << "the content manager read back";
    // The read view holds a newly decoded content manager, not the original object.
    EXPECT_NE(read->contentManager(), view->contentManager());
    EXPECT_TRUE(read->verticalScrollbar()) << "its own bars, made at creation";
    EXPECT_EQ(RecordingDecoder::RoundTrip(*view)->Lines(), archive->Lines());
}

}  // namespace
