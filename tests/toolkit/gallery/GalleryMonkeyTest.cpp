// The gallery used by a monkey: tens of thousands of seeded random presses, drags, releases,
// moves, wheel turns, keys with and without modifiers, Tabs, Returns, Escapes, window resizes,
// focus changes, paints and clock steps, sent through the root surfaces' canvases of the
// gallery's three windows as the desktop delivers them, with the gallery's menus and colour
// picker answered at random (and sometimes
// painted, resized and timed while they are up). After every event: no exception reached an
// event boundary and nothing was reported to the user, the focus view is alive, in the tree and
// the only view with the focus, once the button is up no host keeps a captured view, and every
// value lies within its range.
//
// The test run makes one run of 20,000 events. A longer one, or the replay of a seed that failed:
//   QUILLORY_MONKEY_SEEDS=7,8,9 QUILLORY_MONKEY_EVENTS=100000 toolkit_gallery_monkey_test
// and runs over the seeds from the first on until a time is up, with the figures at the end:
//   QUILLORY_MONKEY_SECONDS=600 QUILLORY_MONKEY_SEEDS=100 toolkit_gallery_monkey_test
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GalleryButtons.h"
#include "GalleryReceiver.h"
#include "GallerySideWindow.h"
#include "GalleryWindow.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/runtime/ManualClock.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/Text.h"
#include "support/CodingArchive.h"
#include "support/FakeClipboard.h"
#include "support/FakeUrlOpener.h"
#include "support/InstalledApplication.h"
#include "support/RecordingEncoder.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/controls/PL2ProgressBarView.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using platform::EventSimulator;
using toolkit::PL2View;
using Button = EventSimulator::Button;
using Key = EventSimulator::SpecialKey;
using Random = std::mt19937_64;

uint64_t Below(Random& random, uint64_t n) {
    return std::uniform_int_distribution<uint64_t>(0, n - 1)(random);
}
int Between(Random& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}
bool Chance(Random& random, uint64_t oneIn) {
    return Below(random, oneIn) == 0;
}

// What the gallery's views tell the user on purpose; any other message is a fault.
const std::set<std::string> kExpectedMessages = {"Double-Click This View!", "Menu Item: Something"};

// Answers every modal request at random as a person trying things would, runs the monkey's
// events that may come while a menu or the picker is up, and keeps as faults whatever else the
// user would be told: an error, a dialog, a modal window.
class MonkeyPresenter final : public platform::ModalPresenter {
public:
    explicit MonkeyPresenter(Random& random) : mRandom(random) {}

    // Runs while a menu or the picker is up (not again inside itself).
    std::function<void()> WhileUp;
    // Runs as a menu comes up: the person may let the button go over the menu.
    std::function<void()> MenuUp;
    std::vector<std::string> Faults;
    // What came up, to show how far the monkey reached.
    int Menus = 0;
    int Pickers = 0;
    int Messages = 0;

    void ShowMessage(const std::string& text) override {
        ++Messages;
        if (kExpectedMessages.count(text) == 0) {
            Faults.push_back("message: " + text);
        }
    }
    platform::MessageDialog::Choice ShowDialog(const platform::MessageDialog& dialog) override {
        Faults.push_back("dialog: " + dialog.Message);
        return platform::MessageDialog::Choice::Cancel;
    }
    void Beep() override {}
    void ShowModalWindow(platform::Window& window, platform::Window* /*parent*/) override {
        Faults.push_back("modal window: " + window.Title());
        window.Close();
    }
    std::optional<platform::Color> PickColor(platform::Color initial,
                                             const std::string& /*prompt*/) override {
        ++Pickers;
        Up();
        switch (Below(mRandom, 3)) {
            case 0:
                return std::nullopt;
            case 1:
                return initial;
            default:
                return platform::Color::FromValue(static_cast<uint32_t>(Below(mRandom, 1u << 24)));
        }
    }
    std::optional<platform::FolderItem> SaveFile(
        const std::vector<platform::FileType>& /*types*/,
        const platform::FolderItem& /*suggested*/) override {
        return std::nullopt;
    }
    std::shared_ptr<platform::MenuItem> PopUpMenu(platform::MenuItem& menu, int /*screenX*/,
                                                  int /*screenY*/) override {
        ++Menus;
        if (MenuUp) {
            MenuUp();
        }
        Up();
        std::vector<std::shared_ptr<platform::MenuItem>> items;
        for (int i = 0; i < menu.Count(); ++i) {
            const auto item = menu.Item(i);
            if (item->Visible() && item->Enabled() && !item->IsSeparator()) {
                items.push_back(item);
            }
        }
        if (items.empty() || Chance(mRandom, 4)) {
            return nullptr;
        }
        return items[Below(mRandom, items.size())];
    }
    std::shared_ptr<platform::PrinterSurface> ShowPrinterDialog() override { return nullptr; }

private:
    void Up() {
        if (WhileUp && !mUp && Chance(mRandom, 4)) {
            mUp = true;
            WhileUp();
            mUp = false;
        }
    }

    Random& mRandom;
    bool mUp = false;
};

// Every view of the tree below views, each before its own views.
void Collect(const std::vector<std::shared_ptr<PL2View>>& views,
             std::vector<std::shared_ptr<PL2View>>& all) {
    for (const auto& view : views) {
        all.push_back(view);
        if (const auto surface = std::dynamic_pointer_cast<toolkit::PL2Surface>(view)) {
            Collect(surface->PL2Surface_getViewList(), all);
        }
    }
}

// Whether value lies in low..high as a setter that clamps to high and then to low keeps it: with
// low above high only low does.
bool Within(int64_t value, int64_t low, int64_t high) {
    return std::max(std::min(value, high), low) == value;
}

// The integer that a state button archives under key.
int64_t Archived(const toolkit::PL2StateButtonView& button, const std::string& key) {
    const auto archive = testing_support::RecordingEncoder::Archive(button);
    for (const auto& entry : archive->Entries) {
        if (entry.Key == key) {
            return entry.Value.IntegerValue();
        }
    }
    return 0;
}

// The first view of the tree, or scroll bar of a scrolling view, whose value has left its range:
// a scroll bar's Value outside Minimum..Maximum, a progress bar's fills beyond the bar, a text
// field's caret or selection beyond its text, a state button's value outside its minimum and
// maximum; "" when none has.
std::string OutOfRange(const std::vector<std::shared_ptr<PL2View>>& tree) {
    const auto bar = [](const toolkit::PL2ScrollbarView& b) {
        return Within(b.Value(), b.Minimum(), b.Maximum())
                   ? std::string()
                   : b.Name + " holds " + std::to_string(b.Value()) + " outside " +
                         std::to_string(b.Minimum()) + ".." + std::to_string(b.Maximum());
    };
    for (const auto& view : tree) {
        std::string fault;
        if (const auto scrollbar = std::dynamic_pointer_cast<toolkit::PL2ScrollbarView>(view)) {
            fault = bar(*scrollbar);
        } else if (const auto scroller =
                       std::dynamic_pointer_cast<toolkit::PL2ScrollingView>(view)) {
            fault = bar(*scroller->horizontalScrollbar()) + bar(*scroller->verticalScrollbar());
        } else if (const auto progress =
                       std::dynamic_pointer_cast<toolkit::PL2ProgressBarView>(view)) {
            const auto fills = progress->fillsForWidth(progress->width());
            if (fills &&
                (fills->valueWidth < 0 || fills->overWidth < 0 ||
                 fills->valueWidth + fills->overWidth > std::max<int64_t>(progress->width(), 0))) {
                fault = progress->Name + " fills " + std::to_string(fills->valueWidth) + "+" +
                        std::to_string(fills->overWidth) + " of " +
                        std::to_string(progress->width());
            }
        } else if (const auto field = std::dynamic_pointer_cast<toolkit::PL2TextField>(view)) {
            const int64_t length = platform::Text::CharacterCount(field->Text());
            if (!Within(field->selStart(), 0, length) ||
                !Within(field->selLength(), 0, length - field->selStart())) {
                fault = field->Name + " selects " + std::to_string(field->selLength()) + " at " +
                        std::to_string(field->selStart()) + " of " + std::to_string(length);
            }
        } else if (const auto button =
                       std::dynamic_pointer_cast<toolkit::PL2StateButtonView>(view)) {
            const int64_t value = Archived(*button, "mvalue");
            if (!Within(value, Archived(*button, "mminimum"), Archived(*button, "mmaximum"))) {
                fault = button->Name + " holds " + std::to_string(value) + " outside its range";
            }
        }
        if (!fault.empty()) {
            return fault;
        }
    }
    return "";
}

class MonkeyApplication : public toolkit::PL2Application {};

// One run of the monkey on a new gallery window.
class Monkey {
public:
    explicit Monkey(uint64_t seed) : mRandom(seed), mPresenter(mRandom) {
        platform::ModalPresenter::Install(&mPresenter);
        platform::EventBoundary::SetUnhandledExceptionHandler([this](const std::exception& error) {
            mPresenter.Faults.push_back("an exception reached an event boundary: " +
                                        platform::EventBoundary::Describe(error));
            return true;
        });
        toolkit::Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<toolkit::PL2DefaultTheme>());
        mPresenter.WhileUp = [this] { WhileUp(); };
        mPresenter.MenuUp = [this] {
            if (mHeld && Chance(mRandom, 2)) {
                Note("the button is let go over the menu");
                mHeld = false;
                mLost[mAt] = true;
            }
        };
        mWindows.push_back(platform::Window::Make<GalleryWindow>());
        mWindows.push_back(platform::Window::Make<GallerySideWindow>(
            "buttons", 560, 400, [this](toolkit::PL2RootSurface& root) {
                GalleryButtons::AttachPanel(root, mReceiver);
            }));
        mWindows.push_back(platform::Window::Make<GallerySideWindow>(
            "radios", 240, 110,
            [](toolkit::PL2RootSurface& root) { GalleryButtons::AttachSecondWindow(root); }));
        for (const auto& window : mWindows) {
            window->Show();
        }
        mFocus.resize(mWindows.size());
        mLost.resize(mWindows.size());
    }
    ~Monkey() {
        mPresenter.WhileUp = nullptr;
        mPresenter.MenuUp = nullptr;
        for (const auto& window : mWindows) {
            window->Close();
        }
        PL2View::needsDisplay().clear();
        toolkit::Plinth2Theme::reset();
        toolkit::Plinth2Engine::resetDefaultNotificationCenter();
        platform::EventBoundary::SetUnhandledExceptionHandler(nullptr);
        platform::ModalPresenter::Install(nullptr);
    }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Sends count events; the first fault, with the events that led to it, or "".
    std::string Run(int count) {
        for (int event = 1; event <= count; ++event) {
            Step();
            if (std::string fault = Fault(); !fault.empty()) {
                std::ostringstream report;
                report << "after event " << event << ": " << fault << "\nthe last events:";
                for (const std::string& recent : mRecent) {
                    report << "\n  " << recent;
                }
                return report.str();
            }
        }
        std::cout << "  " << mPresenter.Menus << " menus, " << mPresenter.Pickers
                  << " colour pickers, " << mPresenter.Messages << " messages, " << mFocusChanges
                  << " focus changes" << std::endl;
        return "";
    }

private:
    platform::Canvas& Canvas() const { return *mWindows[mAt]->root()->canvas(); }
    // A point over the canvas, or with outside also around it.
    std::pair<int, int> Point(bool outside) {
        const int margin = outside ? 40 : 0;
        return {Between(mRandom, -margin, Canvas().Width() - 1 + margin),
                Between(mRandom, -margin, Canvas().Height() - 1 + margin)};
    }
    EventSimulator::Modifiers Modifiers() {
        if (!Chance(mRandom, 3)) {
            return {};
        }
        return {.Shift = Chance(mRandom, 2), .Ctrl = Chance(mRandom, 2), .Alt = Chance(mRandom, 4)};
    }
    static std::string Describe(EventSimulator::Modifiers modifiers) {
        return std::string(modifiers.Shift ? " shift" : "") + (modifiers.Ctrl ? " ctrl" : "") +
               (modifiers.Alt ? " alt" : "");
    }
    void Note(const std::string& what) {
        mRecent.push_back(what);
        if (mRecent.size() > 16) {
            mRecent.pop_front();
        }
    }

    void Step() {
        if (mHeld) {
            Gesture();
            return;
        }
        // Mostly the main window; the buttons' windows now and then.
        const uint64_t window = Below(mRandom, 10);
        mAt = window < 6 ? 0 : window < 9 ? 1 : 2;
        // The release that a menu took ends the press at the pointer's next press or move in its
        // window.
        const uint64_t roll = Below(mRandom, 100);
        if (roll < 24) {
            mLost[mAt] = false;
        }
        if (roll < 14) {
            Press();
        } else if (roll < 22) {
            const auto [x, y] = Point(false);
            const Button button = Chance(mRandom, 4) ? Button::Right : Button::Left;
            const auto modifiers = Modifiers();
            Note("click " + std::to_string(x) + "," + std::to_string(y) +
                 (button == Button::Right ? " right" : "") + Describe(modifiers));
            EventSimulator::Click(Canvas(), x, y, button, modifiers);
        } else if (roll < 24) {
            const auto [x, y] = Point(false);
            Note("double click " + std::to_string(x) + "," + std::to_string(y));
            EventSimulator::DoubleClick(Canvas(), x, y);
        } else if (roll < 40) {
            Move();
            if (!mMovedOut) {
                mLost[mAt] = false;
            }
        } else if (roll < 48) {
            const auto [x, y] = Point(false);
            const int across = Chance(mRandom, 3) ? Between(mRandom, -5, 5) : 0;
            const int down = Between(mRandom, -8, 8);
            Note("wheel " + std::to_string(across) + "," + std::to_string(down) + " at " +
                 std::to_string(x) + "," + std::to_string(y));
            EventSimulator::Wheel(Canvas(), x, y, across, down);
        } else if (roll < 62) {
            TypeCharacter();
        } else if (roll < 78) {
            PressSpecialKey();
        } else if (roll < 80) {
            Resize();
        } else if (roll < 84) {
            Focus();
        } else if (roll < 92) {
            Wait();
        } else {
            Paint();
        }
    }

    // While the button is held: drags, waits (a held arrow repeats), keys, and the release.
    void Gesture() {
        const uint64_t roll = Below(mRandom, 100);
        if (roll < 60) {
            const auto [x, y] = Point(true);
            Note("drag " + std::to_string(x) + "," + std::to_string(y));
            EventSimulator::Drag(Canvas(), x, y, mButton);
        } else if (roll < 70) {
            Wait();
        } else if (roll < 75) {
            TypeCharacter();
        } else {
            const auto [x, y] = Point(true);
            Note("release " + std::to_string(x) + "," + std::to_string(y));
            mHeld = false;
            EventSimulator::Release(Canvas(), x, y, mButton);
        }
    }

    void Press() {
        const auto [x, y] = Point(false);
        mButton = Chance(mRandom, 5) ? Button::Right : Button::Left;
        const auto modifiers = Modifiers();
        Note("press " + std::to_string(x) + "," + std::to_string(y) +
             (mButton == Button::Right ? " right" : "") + Describe(modifiers));
        mHeld = true;
        EventSimulator::Press(Canvas(), x, y, mButton, modifiers);
    }

    void Move() {
        mMovedOut = Chance(mRandom, 20);
        if (mMovedOut) {
            Note("exit");
            EventSimulator::Exit(Canvas());
            return;
        }
        if (Chance(mRandom, 20)) {
            Note("enter");
            EventSimulator::Enter(Canvas());
        }
        const auto [x, y] = Point(false);
        Note("move " + std::to_string(x) + "," + std::to_string(y));
        EventSimulator::Move(Canvas(), x, y);
    }

    void TypeCharacter() {
        static const std::vector<std::string> kCharacters = {
            "a", "b",  "x", "z",  "A", "Q", "Z", "0",        "1",           "9",
            " ", ".",  ",", ";",  "-", "_", "!", "?",        "@",           "#",
            "/", "\\", "'", "\"", "(", "]", "{", "\xC3\xA9", "\xE2\x82\xAC"};
        const std::string& character = kCharacters[Below(mRandom, kCharacters.size())];
        const auto modifiers = Modifiers();
        Note("key \"" + character + "\"" + Describe(modifiers));
        EventSimulator::Key(Canvas(), character, modifiers);
    }

    void PressSpecialKey() {
        static const Key kKeys[] = {
            Key::Tab,    Key::Tab,   Key::Tab,       Key::Return, Key::Return, Key::Escape,
            Key::Escape, Key::Enter, Key::Left,      Key::Right,  Key::Up,     Key::Down,
            Key::Home,   Key::End,   Key::Backspace, Key::Delete, Key::PageUp, Key::PageDown};
        const Key key = kKeys[Below(mRandom, std::size(kKeys))];
        const auto modifiers = Modifiers();
        Note("special key " + std::to_string(static_cast<int>(key)) + Describe(modifiers));
        EventSimulator::Key(Canvas(), key, modifiers);
    }

    void Resize() {
        const int width = Between(mRandom, 200, 1000);
        const int height = Between(mRandom, 150, 800);
        Note("resize " + std::to_string(width) + "x" + std::to_string(height));
        mWindows[mAt]->SetSize(width, height);
    }

    void Focus() {
        if (Chance(mRandom, 2)) {
            Note("focus in");
            Canvas().SetFocus();
        } else {
            Note("focus out");
            mWindows[mAt]->ClearFocus();
        }
    }

    void Wait() {
        const int milliseconds = Between(mRandom, 0, 1200);
        Note("wait " + std::to_string(milliseconds) + " ms");
        dynamic_cast<platform::ManualClock&>(platform::Clock::Current())
            .AdvanceMilliseconds(milliseconds);
    }

    void Paint() {
        Note("paint");
        EventSimulator::Paint(Canvas());
    }

    // What may happen while a menu or the picker is up: the window is painted, resized or left
    // to its timers.
    void WhileUp() {
        for (int i = Between(mRandom, 1, 3); i > 0; --i) {
            switch (Below(mRandom, 3)) {
                case 0:
                    Paint();
                    break;
                case 1:
                    Resize();
                    break;
                default:
                    Wait();
                    break;
            }
        }
    }

    // The first broken invariant, or "".
    std::string Fault() const {
        if (!mPresenter.Faults.empty()) {
            return mPresenter.Faults.front();
        }
        for (size_t i = 0; i < mWindows.size(); ++i) {
            const bool pressed = (mHeld && i == mAt) || mLost[i];
            if (std::string fault = Fault(i, pressed); !fault.empty()) {
                return mWindows[i]->Title() + ": " + fault;
            }
        }
        return "";
    }

    // The first broken invariant of window i, whose press may be under way.
    std::string Fault(size_t i, bool pressed) const {
        const auto& root = *mWindows[i]->root();
        std::vector<std::shared_ptr<PL2View>> tree;
        Collect(root.PL2Surface_getViewList(), tree);
        if (std::string fault = FocusRecordedOutside(root, tree); !fault.empty()) {
            return fault;
        }
        const auto focus = root.PL2Surface_focusView();
        if (focus != mFocus[i].lock()) {
            mFocus[i] = focus;
            ++mFocusChanges;
        }
        if (focus && focus->released()) {
            return "the focus view " + focus->Name + " has been released";
        }
        if (focus && std::find(tree.begin(), tree.end(), focus) == tree.end()) {
            return "the focus view " + focus->Name + " is not in the tree";
        }
        for (const auto& view : tree) {
            if (view->released()) {
                return "the tree holds the released view " + view->Name;
            }
            if (view->hasFocus() && view != focus) {
                return view->Name + " has the focus besides " + (focus ? focus->Name : "nobody");
            }
        }
        if (std::string fault = OutOfRange(tree); !fault.empty()) {
            return fault;
        }
        return pressed ? "" : Captured(root, tree);
    }

    // A view that left the tree but is still recorded as the root's focus, or "": attached
    // again, it would hold the focus without having been given it.
    static std::string FocusRecordedOutside(const toolkit::PL2RootSurface& root,
                                            const std::vector<std::shared_ptr<PL2View>>& tree) {
        const auto recorded = root.recordedFocusView();
        if (!recorded || std::find(tree.begin(), tree.end(), recorded) != tree.end()) {
            return "";
        }
        return "the root still records " + recorded->Name + ", outside the tree, as the focus";
    }

    // A host that keeps a captured view although the button is up, or "".
    static std::string Captured(const toolkit::PL2RootSurface& root,
                                const std::vector<std::shared_ptr<PL2View>>& tree) {
        if (const auto& captured = root.manager()->capturedView()) {
            return "the root keeps " + captured->Name + " captured after the release";
        }
        for (const auto& view : tree) {
            std::shared_ptr<PL2View> captured;
            if (const auto container = std::dynamic_pointer_cast<toolkit::PL2ContainerView>(view)) {
                captured = container->capturedView();
            } else if (const auto scroller =
                           std::dynamic_pointer_cast<toolkit::PL2ScrollingView>(view)) {
                captured = scroller->contentManager()->capturedView();
            }
            if (captured) {
                return view->Name + " keeps " + captured->Name + " captured after the release";
            }
        }
        return "";
    }

    Random mRandom;
    MonkeyPresenter mPresenter;
    testing_support::FakeClipboard mClipboard;
    testing_support::FakeUrlOpener mUrls;
    std::shared_ptr<GalleryReceiver> mReceiver = std::make_shared<GalleryReceiver>();
    // The gallery's main window and its buttons' two.
    std::vector<std::shared_ptr<toolkit::PL2RootWindow>> mWindows;
    // The window of the current event.
    size_t mAt = 0;
    bool mHeld = false;
    // For each window, whether a menu took its last release, which its canvas has not had yet.
    std::vector<bool> mLost;
    bool mMovedOut = false;
    Button mButton = Button::Left;
    std::deque<std::string> mRecent;
    mutable std::vector<std::weak_ptr<PL2View>> mFocus;
    mutable int mFocusChanges = 0;
};

std::vector<uint64_t> Seeds() {
    std::vector<uint64_t> seeds;
    if (const char* listed = std::getenv("QUILLORY_MONKEY_SEEDS")) {
        std::stringstream list(listed);
        std::string seed;
        while (std::getline(list, seed, ',')) {
            seeds.push_back(std::stoull(seed));
        }
    }
    return seeds.empty() ? std::vector<uint64_t>{24} : seeds;
}

int Events() {
    const char* events = std::getenv("QUILLORY_MONKEY_EVENTS");
    return events ? std::stoi(events) : 20'000;
}

TEST(GalleryMonkey, ThousandsOfRandomEventsLeaveTheFocusAliveAndNoViewCaptured) {
    testing_support::InstalledApplication<MonkeyApplication> application;
    const char* seconds = std::getenv("QUILLORY_MONKEY_SECONDS");
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::seconds(seconds ? std::stoll(seconds) : 0);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<uint64_t> seeds = Seeds();
    int64_t sent = 0;
    size_t runs = 0;
    for (; runs < seeds.size() || (seconds && std::chrono::steady_clock::now() < until); ++runs) {
        const uint64_t seed =
            runs < seeds.size() ? seeds[runs] : seeds.back() + runs - seeds.size() + 1;
        std::cout << "gallery monkey: seed " << seed << ", " << Events() << " events" << std::endl;
        const std::string fault = Monkey(seed).Run(Events());
        ASSERT_EQ(fault, "") << "seed " << seed;
        sent += Events();
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    std::cout << "gallery monkey: " << sent << " events over " << runs << " seeds in "
              << elapsed.count() << " s" << std::endl;
}

}  // namespace
