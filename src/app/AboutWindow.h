#pragma once

#include <memory>
#include <string>

#include "platform/desktop/Application.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/Window.h"

namespace app {

// The about box: the application's icon, name, version line and copyright line in a small
// window of fixed size. Not modal. It closes on File > Close while it is in front, and tells
// RVAboutBoxKit when it has closed.
class AboutWindow : public platform::Window {
public:
    // Fills in icon, name, copyright line and the title "About " + name.
    void Setup(std::shared_ptr<platform::Picture> picture, const std::string& name,
               const std::string& copyright);

    std::shared_ptr<platform::Label> StaticAppName() const { return mStaticAppName; }
    std::shared_ptr<platform::Canvas> IconView() const { return mIconView; }
    std::shared_ptr<platform::Label> StaticCopyright() const { return mStaticCopyright; }
    std::shared_ptr<platform::Label> StaticText1() const { return mStaticText1; }

    // "1.3 (1.3.1)": the two-part version, then the three-part one with the stage suffix ("dr",
    // "a" or "b" and the build number; none for a final release or an unknown stage).
    static std::string VersionLine(const platform::Application::VersionInfo& version);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;

private:
    void StaticAppName_Open();
    void StaticText1_Open();
    bool FileClose_Action();

    std::shared_ptr<platform::Label> mStaticAppName;
    std::shared_ptr<platform::Canvas> mIconView;
    std::shared_ptr<platform::Label> mStaticCopyright;
    std::shared_ptr<platform::Label> mStaticText1;
};

}  // namespace app
