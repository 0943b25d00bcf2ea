#include "app/AboutWindow.h"

#include "app/RVAboutBoxKit.h"
#include "platform/values/Color.h"
#include "shell/MainMenu.h"

namespace app {

namespace {

// Every label of the box gets black, centred text in the given font, with TextSize(0); callers set
// the text and tab index afterwards.
std::shared_ptr<platform::Label> MakeLabel(platform::Window& window, const std::string& name,
                                           int left, int top, int width, int height,
                                           const std::string& font) {
    auto label = window.AddControl<platform::Label>(name);
    label->Bounds(left, top, width, height);
    label->TextFont(font);
    label->TextSize(0);
    label->TextAlign(platform::Label::Alignment::Center);
    label->TextColor(platform::Color::RGB(0, 0, 0));
    return label;
}

}  // namespace

// The minimum and maximum sizes are set, but Resizable(false) keeps the window at 285 by 179.
void AboutWindow::Layout() {
    Title("");
    SetSize(285, 179);
    MinWidth(64);
    MinHeight(64);
    MaxWidth(32000);
    MaxHeight(32000);
    FrameKind(Frame::Document);
    CloseBox(true);
    MinimizeBox(true);
    MaximizeBox(false);
    Resizable(false);
    WindowPlacement(Placement::MainScreen);
    Visible(true);
}

void AboutWindow::CreateControls() {
    // Tab indexes run from 0 to 3 in the order the controls are added.
    mStaticAppName = MakeLabel(*this, "StaticAppName", 20, 90, 245, 20, "System");
    mStaticAppName->Text("Application Name");
    mStaticAppName->Bold(true);
    mStaticAppName->TabIndex(0);
    mStaticAppName->Open = [this] { StaticAppName_Open(); };

    mIconView = AddControl<platform::Canvas>("IconView");
    mIconView->Bounds(110, 14, 64, 64);
    mIconView->AcceptFocus(false);
    mIconView->TabIndex(1);

    mStaticCopyright = MakeLabel(*this, "StaticCopyright", 0, 150, 285, 16, "SmallSystem");
    mStaticCopyright->Text("Copyright");
    mStaticCopyright->TabIndex(2);

    // The version label is added with no text; StaticText1_Open supplies it when the label opens.
    mStaticText1 = MakeLabel(*this, "StaticText1", 20, 118, 245, 20, "SmallSystem");
    mStaticText1->TabIndex(3);
    mStaticText1->Open = [this] { StaticText1_Open(); };
}

void AboutWindow::AddMenuHandlers() {
    AddMenuHandler("FileClose", [this] { return FileClose_Action(); });
}

void AboutWindow::Setup(std::shared_ptr<platform::Picture> picture, const std::string& name,
                        const std::string& copyright) {
    mIconView->Backdrop(std::move(picture));
    mStaticAppName->Text(name);
    mStaticCopyright->Text(copyright);
    Title("About " + name);
}

// Stage 0, 1 or 2 picks the "dr", "a" or "b" suffix, followed by NonRelease; any other stage adds
// nothing. For example, Major 1, Minor 3, Patch 1, Stage 2 and NonRelease 7 give "1.3 (1.3.1b7)".
std::string AboutWindow::VersionLine(const platform::Application::VersionInfo& version) {
    std::string suffix;
    switch (version.Stage) {
        case 0:
            suffix = "dr" + std::to_string(version.NonRelease);
            break;
        case 1:
            suffix = "a" + std::to_string(version.NonRelease);
            break;
        case 2:
            suffix = "b" + std::to_string(version.NonRelease);
            break;
        default:
            break;
    }
    const std::string major = std::to_string(version.Major);
    const std::string minor = std::to_string(version.Minor);
    return major + "." + minor + " (" + major + "." + minor + "." + std::to_string(version.Patch) +
           suffix + ")";
}

void AboutWindow::StaticAppName_Open() {
    mStaticAppName->Bold(false);
}

// With no running Application, a default-constructed VersionInfo is formatted, so the label still
// gets a line.
void AboutWindow::StaticText1_Open() {
    platform::Application::VersionInfo version;
    if (const platform::Application* application = platform::Application::Current()) {
        version = application->Version();
    }
    mStaticText1->Text(VersionLine(version));
}

// Returning true marks the menu command as handled.
bool AboutWindow::FileClose_Action() {
    Close();
    return true;
}

void AboutWindow::Event_Close() {
    RVAboutBoxKit::RVAboutWindowDidClose();
}

// File > Close is enabled so FileClose_Action can run while this window is in front; the item may
// be absent, hence the check.
void AboutWindow::Event_EnableMenuItems() {
    if (const auto close = shell::MainMenu::FileClose()) {
        close->Enabled(true);
    }
}

}  // namespace app
