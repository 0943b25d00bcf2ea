#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Control.h"
#include "platform/runtime/Handler.h"

namespace platform {

// Tabs over pages of controls. The controls placed on a page keep window coordinates; they show
// only while their page is in front. The tab in front changes only by a click on the tab bar
// (which MouseDown may refuse) or by code, never by keyboard shortcuts or the wheel.
class TabPanel : public Control {
public:
    TabPanel();
    ~TabPanel() override;

    int TabCount() const { return static_cast<int>(mCaptions.size()); }
    // A doubled "&&" shows as one ampersand.
    void AppendTab(const std::string& caption);
    const std::string& Caption(int index) const;
    void Caption(int index, const std::string& caption);

    // The tab in front, -1 without tabs. Setting another tab raises Change before returning.
    int Value() const { return mValue; }
    void Value(int index);

    Handler<void()> Change;
    // A press on the tab bar, in the panel's coordinates; true refuses it.
    Handler<bool(int x, int y)> MouseDown;

    virtual void Event_Change() { Change(); }
    virtual bool Event_MouseDown(int x, int y) { return MouseDown(x, y); }

protected:
    void StateChanged() override;

private:
    friend class Control;
    friend class TabPanelQt;

    void AddPageControl(const std::shared_ptr<Control>& control);
    void ShowValue(int index);

    std::vector<std::string> mCaptions;
    std::vector<std::weak_ptr<Control>> mPageControls;
    int mValue = -1;
};

}  // namespace platform
