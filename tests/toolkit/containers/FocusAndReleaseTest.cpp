// Every road by which a view leaves a tree of a real root window: the focus goes with the view
// (the root records none, then the view hears LostFocus), and a host view that is released
// releases what it holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContainerFakes.h"
#include "ViewFakes.h"
#include "platform/desktop/Window.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/views/PL2FocusChangeKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using container_fakes::LoggingContainer;
using container_fakes::LoggingScroller;
using toolkit::PL2RootSurface;
using toolkit::PL2Surface;
using toolkit::PL2View;
using view_fakes::Log;
using view_fakes::LoggingView;

// A 300 x 200 window whose views the test attaches.
class TreeWindow : public toolkit::PL2RootWindow {
public:
    // Keeps the callback that AttachViews later runs with the window's root surface.
    explicit TreeWindow(std::function<void(PL2RootSurface&)> attach) : mAttach(std::move(attach)) {}

protected:
    // Gives the window the same 300 x 200 size on each layout.
    void Layout() override { SetSize(300, 200); }
    void AttachViews(PL2RootSurface& root) override { mAttach(root); }

private:
    std::function<void(PL2RootSurface&)> mAttach;
};

// On the root: view A, container C holding view B and container D (which holds view E), and
// scrolling view S holding view F. N is a spare view, attached nowhere.
class Tree {
public:
    Tree() {
        // The members A through N are initialized before this body runs, so the callback can use
        // them whenever the window calls AttachViews. A, C and S go straight onto the root
        // surface.
        mWindow = platform::Window::Make<TreeWindow>([this](PL2RootSurface& root) {
            const auto surface = std::dynamic_pointer_cast<PL2Surface>(root.shared_from_this());
            A->attach(surface, false);
            C->attach(surface, false);
            S->attach(surface, false);
        });
        // The nested views are attached to their hosts directly, before Show, so the whole tree
        // exists by the time the window is shown.
        B->attach(C, false);
        D->attach(C, false);
        E->attach(D, false);
        F->attach(S, false);
        mWindow->Show();
        // Only the leaf views A, B, E, F and N accept the focus and get the LostFocus handler. The
        // containers C, D and S get neither.
        for (const auto& view : {A, B, E, F, N}) {
            view->AcceptFocus(true);
            // What the root reports while the view hears that it lost the focus.
            const std::weak_ptr<LoggingView> weak = view;
            view->addTarget(
                nullptr,
                [this, weak](const std::shared_ptr<toolkit::PL2Object>& /*sender*/) {
                    if (const auto lost = weak.lock()) {
                        lost->Note("loses it while the focus is " + FocusName());
                    }
                },
                toolkit::PL2EventCode::LostFocus);
        }
        // Clears any focus set while showing, then empties the log, so each test starts with no
        // focus and no entries.
        Root().PL2Surface_ChangeFocus(nullptr, toolkit::PL2FocusChangeKind::Focus);
        Events->clear();
    }
    // needsDisplay is a static list shared across tests, so it is emptied here to stop queued
    // redraws from leaking into the next test.
    ~Tree() {
        mWindow->Close();
        PL2View::needsDisplay().clear();
    }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    PL2RootSurface& Root() const { return *mWindow->root(); }
    std::shared_ptr<PL2Surface> RootSurface() const {
        return std::dynamic_pointer_cast<PL2Surface>(Root().shared_from_this());
    }
    std::string FocusName() const {
        const auto focus = Root().PL2Surface_focusView();
        // "nil" is the same word the Lost helper builds into its expected entries.
        return focus ? focus->Name : "nil";
    }
    // Only the five focusable views can be looked up; any other name, a container's included,
    // yields null.
    std::shared_ptr<LoggingView> View(const std::string& name) const {
        for (const auto& view : {A, B, E, F, N}) {
            if (view->Name == name) {
                return view;
            }
        }
        return nullptr;
    }
    // The entries of the log about the view called name.
    Log EntriesOf(const std::string& name) const {
        Log entries;
        for (const auto& entry : *Events) {
            // rfind at position 0 is a prefix test. Matching the name plus a space keeps "B" from
            // picking up entries of any other view whose name merely begins with B.
            if (entry.rfind(name + " ", 0) == 0) {
                entries.push_back(entry);
            }
        }
        return entries;
    }
    void CloseWindow() { mWindow->Close(); }

    // Events is declared first, so it exists by the time the views below are made with it.
    std::shared_ptr<Log> Events = std::make_shared<view_fakes::Log>();
    // Frames are in the host's coordinates: C at 50,0 and S at 160,0 sit side by side within the
    // 300-wide window, and D at 30,30 lies inside C's 100 x 100.
    std::shared_ptr<LoggingView> A = LoggingView::Make(Events, "A", 0, 0, 40, 40);
    std::shared_ptr<LoggingContainer> C = LoggingContainer::Make(Events, "C", 50, 0, 100, 100);
    std::shared_ptr<LoggingView> B = LoggingView::Make(Events, "B", 0, 0, 20, 20);
    std::shared_ptr<LoggingContainer> D = LoggingContainer::Make(Events, "D", 30, 30, 60, 60);
    std::shared_ptr<LoggingView> E = LoggingView::Make(Events, "E", 0, 0, 20, 20);
    std::shared_ptr<LoggingScroller> S = LoggingScroller::Make(Events, "S", 160, 0, 120, 120);
    std::shared_ptr<LoggingView> F = LoggingView::Make(Events, "F", 0, 0, 20, 20);
    // N is made but never attached, so it serves both as the view swapped in and as a view outside
    // the tree.
    std::shared_ptr<LoggingView> N = LoggingView::Make(Events, "N", 0, 0, 20, 20);

private:
    std::shared_ptr<TreeWindow> mWindow;
};

// Swaps N in for view on view's own surface.
void SwapOut(Tree& tree, const std::shared_ptr<PL2View>& view) {
    // parent(false) gives the surface that hosts view; SwapView there puts N in view's place.
    view->parent(false)->PL2Surface_SwapView(tree.N, view);
}

// What a view hears as it loses the focus: the root already reports none.
Log Lost(const std::string& name) {
    // The handler entry comes before the view's own LostFocus, and the root already reports no
    // focus when it runs.
    return {name + " loses it while the focus is nil", name + " LostFocus"};
}

// Concatenates by value. For example, Then({"A Close"}, Lost("A")) gives "A Close", "A loses it
// while the focus is nil", "A LostFocus".
Log Then(Log first, const Log& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One way out of the tree: its name, the view to focus first, the action that takes it out, and
// the exact entries expected for that view.
struct Road {
    const char* Name;
    // The view given the focus before the road is taken.
    const char* Holder;
    std::function<void(Tree&)> Take;
    // What the holder hears on the way.
    Log Heard;
};

TEST(FocusLeavesWithItsView, EveryRoadOutOfTheTreeTakesTheFocusAndTellsTheViewAfterwards) {
    // Removing the holder itself logs its Close before the loss, and a swap-out logs Close twice.
    // Removing or closing an ancestor logs only the loss. A release logs the loss before
    // ViewWillRelease and Disposed.
    const Road roads[] = {
        {"removed from the root's view manager", "A", [](Tree& t) { t.A->removeFromSuperview(); },
         Then({"A Close"}, Lost("A"))},
        {"removed from a container", "B", [](Tree& t) { t.B->removeFromSuperview(); },
         Then({"B Close"}, Lost("B"))},
        {"removed from a scrolling view", "F", [](Tree& t) { t.F->removeFromSuperview(); },
         Then({"F Close"}, Lost("F"))},
        {"its container removed", "B", [](Tree& t) { t.C->removeFromSuperview(); }, Lost("B")},
        {"its container's container removed", "E", [](Tree& t) { t.C->removeFromSuperview(); },
         Lost("E")},
        {"its own container removed", "E", [](Tree& t) { t.D->removeFromSuperview(); }, Lost("E")},
        {"its scrolling view removed", "F", [](Tree& t) { t.S->removeFromSuperview(); }, Lost("F")},
        {"its container's subviews all removed", "B", [](Tree& t) { t.C->removeAllSubviews(); },
         Then({"B Close"}, Lost("B"))},
        {"its container closed", "B", [](Tree& t) { t.C->DoClose(); }, Lost("B")},
        {"its container's container closed", "E", [](Tree& t) { t.C->DoClose(); }, Lost("E")},
        {"its scrolling view closed", "F", [](Tree& t) { t.S->DoClose(); }, Lost("F")},
        {"its link cleared", "A", [](Tree& t) { t.A->attach(nullptr, false); }, Lost("A")},
        {"linked to another surface", "B",
         [](Tree& t) { t.B->attach(std::static_pointer_cast<PL2Surface>(t.D), true); }, Lost("B")},
        {"swapped out of the root's view manager", "A", [](Tree& t) { SwapOut(t, t.A); },
         Then({"A Close", "A Close"}, Lost("A"))},
        {"swapped out of a container", "B", [](Tree& t) { SwapOut(t, t.B); },
         Then({"B Close", "B Close"}, Lost("B"))},
        {"swapped out of a scrolling view", "F", [](Tree& t) { SwapOut(t, t.F); },
         Then({"F Close", "F Close"}, Lost("F"))},
        {"its container swapped out", "B", [](Tree& t) { SwapOut(t, t.C); }, Lost("B")},
        {"its scrolling view swapped out", "F", [](Tree& t) { SwapOut(t, t.S); }, Lost("F")},
        {"released", "A", [](Tree& t) { t.A->Release(); },
         Then(Lost("A"), {"A ViewWillRelease", "A Disposed"})},
        {"its container released", "E", [](Tree& t) { t.C->Release(); },
         Then(Lost("E"), {"E Close", "E ViewWillRelease", "E Disposed"})},
        {"its scrolling view released", "F", [](Tree& t) { t.S->Release(); },
         Then(Lost("F"), {"F Close", "F ViewWillRelease", "F Disposed"})},
        {"its window closed", "E", [](Tree& t) { t.CloseWindow(); },
         Then({"E CancelClose closing"},
              Then(Lost("E"), {"E Close", "E ViewWillRelease", "E Disposed"}))},
    };
    // Each road gets a fresh Tree, so no focus or log state carries over between cases.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        Tree tree;
        const auto holder = tree.View(road.Holder);
        holder->changeFocus(toolkit::PL2FocusChangeKind::Focus);
        ASSERT_EQ(tree.FocusName(), road.Holder);
        // Emptied after focusing, so Heard is compared only with what the road raises, not with
        // the GotFocus before it.
        tree.Events->clear();

        road.Take(tree);

        EXPECT_EQ(tree.EntriesOf(road.Holder), road.Heard);
        EXPECT_EQ(tree.FocusName(), "nil");
        // The root's recorded focus is checked as well as focusView, so a record still pointing at
        // the departed view is caught.
        EXPECT_EQ(tree.Root().recordedFocusView(), nullptr) << "kept as the focus outside the tree";
        // A released view is skipped; the others are put back on the root to show the focus does
        // not return with them.
        if (!holder->released()) {
            // Put back on the root, the view does not hold the focus unannounced.
            holder->attach(tree.RootSurface(), false);
            EXPECT_FALSE(holder->hasFocus());
            EXPECT_EQ(tree.FocusName(), "nil");
        }
    }
}

TEST(FocusLeavesWithItsView, TheLoserOfAFocusChangeHearsOfItWhileNoViewHasTheFocus) {
    Tree tree;
    tree.A->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    tree.Events->clear();
    tree.E->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    // A hears the loss while no view holds the focus, and only then does E get it.
    EXPECT_EQ(*tree.Events, Then(Lost("A"), {"E GotFocus"}));
    EXPECT_EQ(tree.FocusName(), "E");
}

TEST(FocusLeavesWithItsView, ALostFocusHandlerThatMovesTheFocusOnKeepsItThere) {
    Tree tree;
    tree.A->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    // Held weakly so A's binding does not keep B alive; the Tree still owns B, so lock succeeds
    // when the handler runs.
    const std::weak_ptr<LoggingView> b = tree.B;
    tree.A->addTarget(
        nullptr,
        [b](const std::shared_ptr<toolkit::PL2Object>& /*sender*/) {
            b.lock()->changeFocus(toolkit::PL2FocusChangeKind::Focus);
        },
        toolkit::PL2EventCode::LostFocus);
    tree.Events->clear();
    // F is asked for the focus, but A's handler moves it to B during the change, and B keeps it.
    tree.F->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    // The handler runs as the view is told, before its own LostFocus.
    EXPECT_EQ(*tree.Events, (Log{"B GotFocus", "A LostFocus"}));
    EXPECT_EQ(tree.FocusName(), "B");
}

TEST(FocusLeavesWithItsView, TheRootRefusesToFocusAViewOutsideItsTree) {
    Tree tree;
    tree.A->changeFocus(toolkit::PL2FocusChangeKind::Focus);
    tree.Events->clear();
    // N is outside the tree, so the request raises no events, and A keeps both the focus and the
    // root's record of it.
    tree.Root().PL2Surface_ChangeFocus(tree.N, toolkit::PL2FocusChangeKind::Focus);
    EXPECT_TRUE(tree.Events->empty());
    EXPECT_EQ(tree.FocusName(), "A");
    EXPECT_EQ(tree.Root().recordedFocusView(), tree.A);
}

// A host to release, and the views it holds that must be released with it.
struct Release {
    const char* Name;
    std::function<void(Tree&)> Take;
    // The views that must be released, the last of them bound to itself.
    std::function<std::vector<std::shared_ptr<LoggingView>>(Tree&)> Held;
};

TEST(ReleasingAHostView, ReleasesEveryViewItHoldsAndSoBreaksTheirBindingsCycles) {
    const Release roads[] = {
        {"a container", [](Tree& t) { t.C->Release(); },
         [](Tree& t) {
             return std::vector<std::shared_ptr<LoggingView>>{t.B, t.E};
         }},
        {"a scrolling view", [](Tree& t) { t.S->Release(); },
         [](Tree& t) { return std::vector<std::shared_ptr<LoggingView>>{t.F}; }},
        {"the window's views, as it closes", [](Tree& t) { t.CloseWindow(); },
         [](Tree& t) {
             // E, nested inside D inside C, is the view bound to itself in this case.
             return std::vector<std::shared_ptr<LoggingView>>{t.A, t.B, t.F, t.E};
         }},
    };
    for (const Release& road : roads) {
        SCOPED_TRACE(road.Name);
        std::weak_ptr<LoggingView> bound;
        {
            Tree tree;
            // held.back() is the view that gets the self-binding below.
            const auto held = road.Held(tree);
            // A binding that holds its own view: only the release lets it go.
            held.back()->addTarget(
                nullptr, [self = held.back()](const std::shared_ptr<toolkit::PL2Object>&) {},
                toolkit::PL2EventCode::Action);
            // Only a weak reference escapes the Tree's scope, so the check after the block sees
            // whether anything else still owns the view.
            bound = held.back();

            road.Take(tree);

            for (const auto& view : held) {
                EXPECT_TRUE(view->released()) << view->Name;
                const Log heard = tree.EntriesOf(view->Name);
                EXPECT_NE(std::find(heard.begin(), heard.end(), view->Name + " ViewWillRelease"),
                          heard.end());
            }
        }
        // Once the Tree is gone, an expired pointer shows the release dropped the binding.
        // Otherwise the lambda's capture would keep the view alive.
        EXPECT_TRUE(bound.expired());
    }
}

TEST(ANilView, IsRefusedByEveryHostWithTheNilObjectExceptionAndLeavesTheListAsItWas) {
    // Each road pairs a host with a nil insertion, so the host's list can be compared before and
    // after.
    const struct {
        const char* Name;
        std::function<std::shared_ptr<PL2Surface>(Tree&)> Host;
        std::function<void(Tree&)> Take;
    } roads[] = {
        {"attached to the root", [](Tree& t) { return t.RootSurface(); },
         [](Tree& t) { t.RootSurface()->PL2Surface_AttachView(nullptr); }},
        {"swapped in on the root", [](Tree& t) { return t.RootSurface(); },
         [](Tree& t) { t.RootSurface()->PL2Surface_SwapView(nullptr, t.A); }},
        {"attached to the root's manager", [](Tree& t) { return t.RootSurface(); },
         [](Tree& t) { t.Root().manager()->PL2Surface_AttachView(nullptr); }},
        {"swapped in on the root's manager", [](Tree& t) { return t.RootSurface(); },
         [](Tree& t) { t.Root().manager()->PL2Surface_SwapView(nullptr, t.A); }},
        {"attached to a scrolling view", [](Tree& t) { return t.S; },
         [](Tree& t) { t.S->PL2Surface_AttachView(nullptr); }},
        {"a scrolling view's content", [](Tree& t) { return t.S; },
         [](Tree& t) { t.S->initWithContentView(nullptr); }},
        {"swapped in on a scrolling view", [](Tree& t) { return t.S; },
         [](Tree& t) { t.S->PL2Surface_SwapView(nullptr, t.F); }},
        {"attached to a container", [](Tree& t) { return t.C; },
         [](Tree& t) { t.C->PL2Surface_AttachView(nullptr); }},
        {"a container's content", [](Tree& t) { return t.C; },
         [](Tree& t) { t.C->initWithContentView(nullptr); }},
        {"swapped in on a container", [](Tree& t) { return t.C; },
         [](Tree& t) { t.C->PL2Surface_SwapView(nullptr, t.B); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        Tree tree;
        const auto host = road.Host(tree);
        // A copy of the list as it stood before the refused call.
        const std::vector<std::shared_ptr<PL2View>> before = host->PL2Surface_getViewList();
        EXPECT_THROW(road.Take(tree), platform::NilObjectException);
        EXPECT_EQ(host->PL2Surface_getViewList(), before);
        // gtest streams the message only when the check fails, so front() is read only from a
        // non-empty log.
        EXPECT_TRUE(tree.Events->empty()) << tree.Events->front();
    }
}

}  // namespace
