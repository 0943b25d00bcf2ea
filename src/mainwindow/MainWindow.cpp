#include "mainwindow/MainWindow.h"

#include "app/App.h"
#include "app/MainMenu.h"
#include "platform/MessageBox.h"

namespace mainwindow {

void MainWindow::Layout() {
    MenuBar(app::MainMenu::Instance());
    Title("Quillory");
    FrameKind(Frame::Document);
    SetSize(750, 553);
    MinWidth(750);
    MinHeight(553);
    MaxWidth(32000);
    MaxHeight(32000);
    Resizable(true);
    CloseBox(true);
    MinimizeBox(true);
    MaximizeBox(true);
    WindowPlacement(Placement::Default);
    Visible(false);
}

bool MainWindow::setupForDocument(std::shared_ptr<journal::QLDocumentController> document) {
    mDocument = std::move(document);
    return true;
}

void MainWindow::Event_Open() {
    if (const auto* preferences = app::App::Instance().Preferences()) {
        preferences->RestoreWindowLocation(*this, "MainWindow");
    }
}

void MainWindow::Event_Close() {
    Restore();
    if (auto* preferences = app::App::Instance().Preferences()) {
        preferences->SaveWindowLocation(*this, "MainWindow", false);
    }
    if (mDocument && !mDocument->saveToFile()) {
        platform::MessageBox::Show("Quillory could not save the journal to the disk.");
    }
    // Closes the journal, so another window or copy of the program may open it.
    mDocument.reset();
    app::App::Instance().Quit();
}

}  // namespace mainwindow
