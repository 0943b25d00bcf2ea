// Opens a plain window with the toolbar in each display mode and the other drawn and derived
// controls on a real display, saves a screenshot to the PNG named by the first argument and
// quits. Run under xvfb-run by check_screenshot.sh.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "controls/RVSearchableMenu.h"
#include "controls/RVToolbar.h"
#include "controls/RVToolbarItem.h"
#include "controls/SmartColorWell.h"
#include "controls/SuperListBox.h"
#include "controls/TextBar.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/Window.h"
#include "platform/values/Color.h"
#include "support/ScreenshotApplication.h"

namespace {

using controls::RVToolbar;
using controls::RVToolbarItem;
using platform::Color;
using platform::Picture;

// A 32 x 32 picture on a transparent ground: a rounded tile of colour with a white mark.
std::shared_ptr<Picture> Icon(Color color, int mark) {
    // The picture is cleared first, so everything outside the rounded tile stays transparent. The
    // white mark is drawn after the tile so that it lands on top.
    auto picture = Picture::Make(32, 32);
    platform::Graphics& g = *picture->Graphics();
    g.ClearRect(0, 0, 32, 32);
    g.ForeColor(color);
    g.FillRoundRect(2, 2, 28, 28, 8, 8);
    g.ForeColor(Color::RGB(255, 255, 255));
    // Marks 0 to 2 draw their own shapes. Any other value falls through to the question, which is
    // what index 3, the Help item, gets.
    switch (mark) {
        case 0:  // a page
            g.FillRect(10, 7, 12, 18);
            break;
        case 1:  // a book
            g.FillRect(8, 8, 7, 16);
            g.FillRect(17, 8, 7, 16);
            break;
        case 2:  // a printer
            g.FillRect(7, 13, 18, 8);
            g.FillRect(11, 8, 10, 5);
            break;
        default:  // a question
            g.FillOval(10, 7, 12, 12);
            g.FillRect(14, 21, 4, 4);
            break;
    }
    return picture;
}

// Holds four toolbars stacked at the top, one per display mode, with list boxes, colour wells and
// searchable menus below them. All of them are set up while the window creates its controls.
class GalleryWindow : public platform::Window {
protected:
    void Layout() override {
        Title("Quillory desktop controls");
        SetSize(640, 470);
    }

    void CreateControls() override {
        // These arrays run in parallel: item i takes its label, identifier, colour and mark all
        // from index i.
        const char* const labels[] = {"Today's Entry", "New Book", "Print", "Help"};
        const char* const ids[] = {"newentry", "newBook", "print", "help"};
        const Color colors[] = {Color::RGB(60, 118, 192), Color::RGB(176, 96, 40),
                                Color::RGB(90, 90, 90), Color::RGB(40, 150, 80)};
        // Mode runs from 1 to 4 and indexes heights and tops at mode - 1. For mode 2 the bar spans
        // 62 to 104, and the mode 4 bar ends at 170, above the controls that start at 180.
        for (int mode = 1; mode <= 4; ++mode) {
            auto toolbar = AddControl<RVToolbar>("Toolbar" + std::to_string(mode));
            const int heights[] = {58, 42, 28, 30};
            const int tops[] = {0, 62, 108, 140};
            toolbar->Bounds(0, tops[mode - 1], 640, heights[mode - 1]);
            // A raw pointer is captured because the handler is stored in the toolbar itself.
            // Capturing the shared_ptr would make the toolbar keep itself alive.
            RVToolbar* bar = toolbar.get();
            // The items are built when Open runs, not here. [=] copies the arrays, mode and bar
            // into the handler, so they outlive this function.
            toolbar->Open = [=] {
                for (int i = 0; i < 4; ++i) {
                    auto item = std::make_shared<RVToolbarItem>();
                    item->identifier(ids[i]);
                    item->Label(labels[i]);
                    item->HelpTag(std::string("Help tag of ") + labels[i]);
                    item->setIcon(Icon(colors[i], i));
                    bar->AppendItem(item);
                }
                // Borders and display mode are applied only once all four items are in the bar.
                bar->SetupBorders("b");
                bar->setDisplayMode(mode);
            };
            // The last item is disabled in the first toolbar.
            toolbar->ValidateItem = [mode](RVToolbarItem& item) {
                // Only the pair of mode 1 and identifier "help" yields false; every other toolbar
                // and item is valid.
                return mode != 1 || item.identifier() != "help";
            };
        }

        auto caption = AddControl<controls::TextBar>("BooksLabel");
        caption->Bounds(12, 180, 180, 20);
        caption->Text("Books");

        auto books = AddControl<controls::SuperListBox>("BookList");
        books->Bounds(12, 200, 180, 150);
        for (const char* label : {"Personal", "Work", "Dreams", "Travel"}) {
            books->AddRow(label);
        }
        // Rows are counted from 0, so this selects "Work".
        books->ListIndex(1);

        auto results = AddControl<controls::SuperListBox>("SearchResultList");
        results->Bounds(210, 180, 300, 120);
        results->ColumnCount(2);
        results->ColumnWidths("100,1*");
        results->SourceListStyle(false);
        results->EmptyMessage("No entries found.");
        // This uses the same raw-pointer capture as the toolbars. The list has no rows, so opening
        // it shows its empty message.
        results->Open = [list = results.get()] { list->ShowEmptyMessage(); };

        auto sourceEmpty = AddControl<controls::SuperListBox>("EmptySourceList");
        sourceEmpty->Bounds(210, 310, 300, 60);
        sourceEmpty->EmptyMessage("No books yet.");
        sourceEmpty->Open = [list = sourceEmpty.get()] { list->ShowEmptyMessage(); };

        auto well = AddControl<controls::SmartColorWell>("ECTextColor");
        well->Bounds(530, 180, 60, 20);
        // With AlsoDimColor on, a held press darkens the colour box as well as the frame.
        well->AlsoDimColor(true);
        well->setColor(Color::RGB(200, 30, 30));

        auto tallWell = AddControl<controls::SmartColorWell>("TallWell");
        tallWell->Bounds(530, 210, 90, 40);
        tallWell->setColor(Color::RGB(60, 118, 192));

        auto disabledWell = AddControl<controls::SmartColorWell>("DisabledWell");
        disabledWell->Bounds(530, 260, 60, 20);
        disabledWell->setColor(Color::RGB(200, 30, 30));
        // A disabled well is drawn faded, so the shot shows that look beside the enabled wells.
        disabledWell->Enabled(false);

        auto sizes = AddControl<controls::RVSearchableMenu>("ECTextSize");
        sizes->Bounds(530, 300, 70, 22);
        for (const char* size : {"9", "10", "12", "14", "18"}) {
            sizes->AddRow(size);
        }
        // The true argument keeps the selection quiet, so no Change reaches an owner. Only a row
        // whose whole text matches is chosen.
        sizes->SelectBySearch("12", true);

        auto fonts = AddControl<controls::RVSearchableMenu>("ECTextFont");
        fonts->Bounds(210, 390, 180, 22);
        for (const char* font : {"DejaVu Sans", "DejaVu Serif", "System"}) {
            fonts->AddRow(font);
        }
        fonts->SelectBySearch("DejaVu Serif", true);
    }
};

class GalleryScreenshot : public testing_support::ScreenshotApplication {
protected:
    std::shared_ptr<platform::Window> MakeWindow() override {
        auto window = platform::Window::Make<GalleryWindow>();
        // The press is scheduled through After instead of made now, so it comes once the window is
        // up. The window is captured raw, as the controls are.
        After(600, [gallery = window.get()] {
            // Hold a press on "Print" of the second toolbar, so the shot shows the pressed look.
            auto toolbar = std::static_pointer_cast<RVToolbar>(gallery->FindControl("Toolbar2"));
            // The point is x 113 (13 + 2 * 45 + 10), y 20, inside the 42-high bar. No Release
            // follows, so the press is still held when the screenshot is saved.
            platform::EventSimulator::Press(*toolbar, 13 + 2 * 45 + 10, 20);
        });
        return window;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Runs the screenshot application built around GalleryScreenshot with the command-line
    // arguments and returns its result from main.
    return testing_support::ScreenshotApplication::Main<GalleryScreenshot>(argc, argv);
}
