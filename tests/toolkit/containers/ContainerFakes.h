#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ViewFakes.h"
#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollingView.h"

// Views of this layer that write their own events to the shared log of the view fakes, so a test
// reads the order of events across them: "B Action 0,0,10,10 at 5,5".
namespace container_fakes {

using view_fakes::Log;

// A spot as a log shows it: its tag when it has a text tag, else its rectangle; "nil".
std::string SpotName(const std::shared_ptr<toolkit::PL2Rect>& spot);

// A button that logs the events its press cycle raises.
class LoggingButton : public toolkit::PL2ButtonView {
public:
    explicit LoggingButton(std::shared_ptr<Log> log) : mLog(std::move(log)) {}

    // A button called name at the frame, made through PL2View::Make; nothing is logged.
    static std::shared_ptr<LoggingButton> Make(const std::shared_ptr<Log>& log,
                                               const std::string& name, int64_t left, int64_t top,
                                               int64_t width, int64_t height);

    // Appends a spot, tagged when tag is not empty.
    void AddSpot(int64_t left, int64_t top, int64_t width, int64_t height,
                 const std::string& tag = "");
    // What ShouldDeliverMouseDrag answers.
    bool DeliversOutside = false;
    // Action throws std::runtime_error after logging.
    bool ActionFails = false;

protected:
    void Action(const std::shared_ptr<toolkit::PL2Rect>& spot, int64_t x, int64_t y) override;
    using PL2ButtonView::MouseDown;
    using PL2ButtonView::MouseDrag;
    using PL2ButtonView::MouseUp;
    bool MouseDown(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) override;
    void MouseDrag(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) override;
    void MouseUp(int64_t x, int64_t y, const std::shared_ptr<toolkit::PL2Rect>& spot) override;
    void Open() override { Note("Open"); }
    bool ShouldDeliverMouseDrag(const std::shared_ptr<toolkit::PL2Rect>& spot) override;

private:
    void Note(const std::string& entry) const { mLog->push_back(Name + " " + entry); }

    std::shared_ptr<Log> mLog;
};

// A container that logs its own events; its own PaintRect logs its layer and marks the origin.
class LoggingContainer : public view_fakes::Logging<toolkit::PL2ContainerView> {
public:
    using Logging::Logging;

    // A container called name at the frame, made through PL2View::Make; nothing is logged.
    static std::shared_ptr<LoggingContainer> Make(const std::shared_ptr<Log>& log,
                                                  const std::string& name, int64_t left,
                                                  int64_t top, int64_t width, int64_t height);

protected:
    using Logging::PaintRect;
    bool PaintRect(toolkit::PL2Graphics& g, const std::shared_ptr<toolkit::PL2Rect>& area,
                   int64_t layer) override;
};

// A scrolling view that logs its own events, viewDidScroll and its two paint hooks among them;
// each paint hook marks the origin.
class LoggingScroller : public view_fakes::Logging<toolkit::PL2ScrollingView> {
public:
    using Logging::Logging;

    // A scrolling view called name at the frame, made through PL2View::Make and resized as its
    // owner would resize it, which it logs.
    static std::shared_ptr<LoggingScroller> Make(const std::shared_ptr<Log>& log,
                                                 const std::string& name, int64_t left, int64_t top,
                                                 int64_t width, int64_t height);

protected:
    void PaintBackground(toolkit::PL2Graphics& g,
                         const std::shared_ptr<toolkit::PL2Rect>& area) override;
    void PaintOverlay(toolkit::PL2Graphics& g,
                      const std::shared_ptr<toolkit::PL2Rect>& area) override;
    void viewDidScroll() override { Note("viewDidScroll"); }
};

// Gives view that frame; nothing else happens.
void Place(toolkit::PL2View& view, int64_t left, int64_t top, int64_t width, int64_t height);

}  // namespace container_fakes
