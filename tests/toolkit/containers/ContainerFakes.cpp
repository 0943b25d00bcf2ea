/*
 * Implements the logging fakes for the container tests. Each Make builds its fake through
 * PL2View::Make, names it and gives it a frame. The overrides append "Name event details" entries
 * to the shared log, so a test can read the order of events across views. Button events name their
 * spot through SpotName, which prefers a text tag over the rectangle. The container and scroller
 * paint hooks log the area they are given, then call view_fakes::Mark on the graphics.
 */
#include "ContainerFakes.h"

#include <stdexcept>

#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"

namespace container_fakes {

namespace {

// Formats a point the way the log entries show coordinates; At(5, 5) gives "5,5", as in "B Action
// left at 5,5".
std::string At(int64_t x, int64_t y) {
    return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

// Only a PL2TagRect whose tag holds a string is named by its tag. A number-tagged spot or a plain
// rectangle falls through to view_fakes::Describe. A null spot does too, because
// dynamic_pointer_cast of null yields null.
std::string SpotName(const std::shared_ptr<toolkit::PL2Rect>& spot) {
    const auto tagged = std::dynamic_pointer_cast<toolkit::PL2TagRect>(spot);
    if (tagged && tagged->tag.Holds<std::string>()) {
        return tagged->tag.StringValue();
    }
    return view_fakes::Describe(spot);
}

// Sets the four frame properties one by one through the view's setters, without going through move
// or resize as LoggingScroller::Make does.
void Place(toolkit::PL2View& view, int64_t left, int64_t top, int64_t width, int64_t height) {
    view.left(left);
    view.top(top);
    view.width(width);
    view.height(height);
}

std::shared_ptr<LoggingButton> LoggingButton::Make(const std::shared_ptr<Log>& log,
                                                   const std::string& name, int64_t left,
                                                   int64_t top, int64_t width, int64_t height) {
    auto button = PL2View::Make<LoggingButton>(log);
    button->Name = name;
    Place(*button, left, top, width, height);
    return button;
}

std::shared_ptr<LoggingContainer> LoggingContainer::Make(const std::shared_ptr<Log>& log,
                                                         const std::string& name, int64_t left,
                                                         int64_t top, int64_t width,
                                                         int64_t height) {
    auto container = PL2View::Make<LoggingContainer>(log);
    container->Name = name;
    Place(*container, left, top, width, height);
    return container;
}

bool LoggingContainer::PaintRect(toolkit::PL2Graphics& g,
                                 const std::shared_ptr<toolkit::PL2Rect>& area, int64_t layer) {
    // Logs before marking, so the log records the layer and area of each paint call in order.
    // Returns true whatever the area.
    Note("PaintRect layer " + std::to_string(layer) + " " + view_fakes::Describe(area));
    view_fakes::Mark(g);
    return true;
}

void LoggingButton::AddSpot(int64_t left, int64_t top, int64_t width, int64_t height,
                            const std::string& tag) {
    // An empty tag yields a plain PL2Rect rather than a PL2TagRect holding an empty string, so
    // SpotName shows its rectangle instead of an empty name.
    if (tag.empty()) {
        HotSpot.push_back(std::make_shared<toolkit::PL2Rect>(left, top, width, height));
        return;
    }
    auto spot = std::make_shared<toolkit::PL2TagRect>(left, top, width, height);
    spot->tag = tag;
    HotSpot.push_back(spot);
}

void LoggingButton::Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x, int64_t y) {
    Note("Action " + SpotName(spot) + " at " + At(x, y));
    // The entry is already logged when this throws, so a test still sees the Action attempt when
    // it fails.
    if (ActionFails) {
        throw std::runtime_error("The action failed.");
    }
}

bool LoggingButton::MouseDown(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) {
    Note("MouseDown " + At(x, y) + " " + SpotName(spot));
    // Returns false after logging; the spot may be null, which SpotName renders like any other
    // spot.
    return false;
}

void LoggingButton::MouseDrag(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) {
    Note("MouseDrag " + At(x, y) + " " + SpotName(spot));
}

void LoggingButton::MouseUp(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) {
    Note("MouseUp " + At(x, y) + " " + SpotName(spot));
}

bool LoggingButton::ShouldDeliverMouseDrag(const std::shared_ptr<toolkit::PL2Rect>& spot) {
    Note("ShouldDeliverMouseDrag " + SpotName(spot));
    // The answer is whatever the test set in DeliversOutside, which is false by default.
    return DeliversOutside;
}

std::shared_ptr<LoggingScroller> LoggingScroller::Make(const std::shared_ptr<Log>& log,
                                                       const std::string& name, int64_t left,
                                                       int64_t top, int64_t width, int64_t height) {
    auto scroller = PL2View::Make<LoggingScroller>(log);
    scroller->Name = name;
    // Positioned with move rather than through Place's setters.
    scroller->move(left, top, false);
    // Resized as its owner would, so that its bars follow its size.
    scroller->resize(width, height, false);
    return scroller;
}

void LoggingScroller::PaintBackground(toolkit::PL2Graphics& g,
                                      const std::shared_ptr<toolkit::PL2Rect>& area) {
    Note("PaintBackground " + view_fakes::Describe(area));
    view_fakes::Mark(g);
}

void LoggingScroller::PaintOverlay(toolkit::PL2Graphics& g,
                                   const std::shared_ptr<toolkit::PL2Rect>& area) {
    Note("PaintOverlay " + view_fakes::Describe(area));
    view_fakes::Mark(g);
}

}  // namespace container_fakes
