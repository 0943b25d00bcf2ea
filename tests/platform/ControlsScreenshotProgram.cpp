// Opens a window with one of each control on a real display, shows a modal prompt over it that
// accepts itself, saves a screenshot of the window to the PNG named by the first argument and
// quits. Run under xvfb-run by check_screenshot.sh.
#include <iostream>
#include <memory>
#include <string>

#include "platform/desktop/Canvas.h"
#include "platform/desktop/CheckBox.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/ListBox.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TabPanel.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/ToggleButton.h"
#include "platform/desktop/Window.h"
#include "platform/formats/StyleRun.h"
#include "platform/formats/StyledText.h"
#include "platform/runtime/Timer.h"
#include "platform/values/Color.h"
#include "support/ScreenshotApplication.h"

namespace {

using platform::Color;

// Builds the gallery in two steps: Layout sets the title, a 640 by 420 size and a menu bar of four
// top-level items, then CreateControls adds every control at fixed window coordinates.
class GalleryWindow : public platform::Window {
protected:
    void Layout() override {
        Title("Quillory controls");
        SetSize(640, 420);
        auto bar = std::make_shared<platform::MenuItem>();
        for (const char* title : {"&File", "&Edit", "Style", "Help"}) {
            bar->Append(std::make_shared<platform::MenuItem>(title));
        }
        MenuBar(bar);
    }

    void CreateControls() override {
        auto caption = AddControl<platform::Label>("Caption");
        caption->Bounds(12, 10, 200, 20);
        caption->Text("Books");
        caption->Bold(true);

        auto books = AddControl<platform::ListBox>("Books");
        books->Bounds(12, 34, 180, 200);
        books->HasHeading(true);
        books->Heading(0, "Book");
        for (const char* label : {"Personal", "Work", "Dreams", "Travel"}) {
            books->AddRow(label);
        }
        books->ListIndex(1);
        books->GridLines(platform::ListBox::Grid::Horizontal);
        books->HasFocusRing(true);
        // The paint handlers capture a raw pointer, since capturing the shared_ptr would make the
        // list hold a shared_ptr to itself through its own handler.
        platform::ListBox* list = books.get();
        books->CellBackgroundPaint = [list](platform::Graphics& g, int row, int) {
            g.ForeColor(list->Selected(row) ? Color::RGB(60, 118, 192) : Color::RGB(214, 221, 228));
            g.FillRect(0, 0, g.Width(), g.Height());
            return true;
        };
        // Rows at or past RowCount draw nothing and return false, so Cell is only asked for rows
        // that exist. Selected rows get white text over the blue fill from the background handler.
        books->CellTextPaint = [list](platform::Graphics& g, int row, int, int x, int y) {
            if (row >= list->RowCount()) {
                return false;
            }
            g.ForeColor(list->Selected(row) ? Color::RGB(255, 255, 255) : Color());
            g.DrawString(list->Cell(row, 0), x, y);
            return true;
        };

        auto calendar = AddControl<platform::Canvas>("Calendar");
        calendar->Bounds(12, 244, 180, 130);
        calendar->Paint = [](platform::Graphics& g) {
            g.ForeColor(Color::RGB(254, 255, 254));
            g.FillRect(0, 0, g.Width(), g.Height());
            g.ForeColor(Color::RGB(60, 118, 192));
            g.FillRect(0, 0, g.Width(), 22);
            g.ForeColor(Color::RGB(255, 255, 255));
            g.DrawString("January 2003", 50, 16);
            g.ForeColor(Color());
            // Day 1 lands at column (1 + 2) % 7 = 3 and row 0, drawn at x 79 and y 40, so the
            // first week starts three columns in. Day 5 wraps to column 0 of row 1, at y 58.
            for (int day = 1; day <= 31; ++day) {
                const int column = (day + 2) % 7;
                const int row = (day + 2) / 7;
                g.DrawString(std::to_string(day), 4 + column * 25, 40 + row * 18);
            }
            g.DrawRect(0, 0, g.Width(), g.Height());
        };

        auto tabs = AddControl<platform::TabPanel>("Tabs");
        tabs->Bounds(204, 10, 424, 330);
        tabs->AppendTab("Read && Write");
        tabs->AppendTab("Search");

        auto date = AddControl<platform::Label>("Date");
        date->Bounds(214, 44, 300, 20);
        date->Text("Wednesday, January 1, 2003");
        // PlaceOn puts the date label, the entry, the style buttons and the Edit button on page 0
        // of the tab panel. The search row and the check box further down are not placed on it.
        date->PlaceOn(tabs, 0);

        auto text = AddControl<platform::TextArea>("Entry");
        text->Bounds(214, 68, 404, 200);
        text->PlaceOn(tabs, 0);
        platform::StyledText styled;
        // The entry's text is built from three runs; only the middle one carries the bold,
        // 18-point red style, and the other two take an empty TextStyle.
        styled.AppendRun(platform::StyleRun{"Dear diary, today was ", {}});
        platform::TextStyle bold;
        bold.Bold = true;
        bold.Size = 18;
        bold.TextColor = Color::RGB(200, 30, 30);
        styled.AppendRun(platform::StyleRun{"grand", bold});
        styled.AppendRun(platform::StyleRun{".\nThe second paragraph.", {}});
        text->StyledContent(styled);

        auto boldButton = AddControl<platform::ToggleButton>("ECBold");
        boldButton->Bounds(214, 276, 22, 20);
        boldButton->Caption("B");
        boldButton->Bold(true);
        boldButton->Value(true);
        boldButton->PlaceOn(tabs, 0);

        auto sizes = AddControl<platform::PopupMenu>("Sizes");
        sizes->Bounds(244, 276, 70, 22);
        for (const char* size : {"9", "10", "12", "14"}) {
            sizes->AddRow(size);
        }
        sizes->ListIndex(2);
        sizes->PlaceOn(tabs, 0);

        auto edit = AddControl<platform::ToggleButton>("Edit");
        edit->Bounds(560, 306, 58, 22);
        edit->Caption("Edit");
        edit->PlaceOn(tabs, 0);

        auto search = AddControl<platform::TextField>("Search");
        search->Bounds(214, 350, 250, 22);
        search->Text("a phrase to find");

        auto searchButton = AddControl<platform::PushButton>("SearchBtn");
        searchButton->Bounds(472, 350, 80, 22);
        searchButton->Caption("Search");
        searchButton->Default(true);

        auto all = AddControl<platform::CheckBox>("BrowseAll");
        all->Bounds(214, 384, 260, 22);
        all->Caption("Show all entries in browse mode.");
        all->Value(true);
    }
};

// A modal prompt that accepts itself shortly after it shows, through its own timer.
class PromptWindow : public platform::Window {
public:
    // Set by the Accept button just before the window closes, and read by the caller once the
    // modal loop has returned.
    bool Accepted = false;

protected:
    void Layout() override {
        Title("Quillory Password");
        SetSize(388, 200);
        FrameKind(Frame::MovableModal);
    }
    void CreateControls() override {
        auto accept = AddControl<platform::PushButton>("Accept");
        accept->Bounds(278, 160, 90, 20);
        accept->Caption("Accept");
        accept->Default(true);
        // This is the default button, so the timer's PushDefaultButton runs this action, which
        // records acceptance and then closes the prompt.
        accept->Action = [this] {
            Accepted = true;
            Close();
        };
        // Only the period and action are set here; the single-shot mode is set in Event_Open,
        // which ties the push to the prompt having opened.
        mAutomatic.SetPeriod(300);
        mAutomatic.Action = [this] { PushDefaultButton(); };
    }
    void Event_Open() override { mAutomatic.SetMode(platform::Timer::Mode::Single); }

private:
    platform::Timer mAutomatic;
};

// Builds the gallery window and opens the modal prompt over it 300 ms later. The screenshot goes
// ahead only if the prompt came back accepted and closed.
class ControlsScreenshot : public testing_support::ScreenshotApplication {
protected:
    std::shared_ptr<platform::Window> MakeWindow() override {
        auto window = platform::Window::Make<GalleryWindow>();
        // The desktop's modal loop runs inside a handler and returns once the prompt closed.
        After(300, [this, gallery = window.get()] {
            const auto prompt = platform::Window::Make<PromptWindow>();
            prompt->ShowModalWithin(*gallery);
            // Both Accepted and IsClosed must hold; a prompt closed any other way leaves Accepted
            // false.
            mModalAccepted = prompt->Accepted && prompt->IsClosed();
        });
        return window;
    }

    bool BeforeShot() override {
        // Logs to stderr and returns false when the prompt was not accepted. mModalAccepted starts
        // false, so a scheduled handler that never ran also counts as a failure.
        if (!mModalAccepted) {
            std::cerr << "the modal prompt did not return accepted\n";
        }
        return mModalAccepted;
    }

private:
    bool mModalAccepted = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Hands the command-line arguments and the whole run to ScreenshotApplication::Main, with this
    // subclass as the application type.
    return testing_support::ScreenshotApplication::Main<ControlsScreenshot>(argc, argv);
}
