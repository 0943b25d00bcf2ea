#include "GalleryWindow.h"

#include <memory>

#include "GallerySections.h"
#include "platform/desktop/MenuItem.h"
#include "toolkit/events/PL2MenuItem.h"

namespace {

// An Edit menu whose items send their method names to the focused view, as a desktop program's
// Edit menu does: the text fields answer them.
std::shared_ptr<platform::MenuItem> EditMenuBar() {
    auto edit = std::make_shared<platform::MenuItem>("&Edit");
    edit->Name("EditMenu");
    const struct {
        const char* Text;
        const char* Shortcut;
        const char* Selector;
    } items[] = {{"Cut", "Ctrl+X", "cut"},
                 {"Copy", "Ctrl+C", "copy"},
                 {"Paste", "Ctrl+V", "paste"},
                 {"Select All", "Ctrl+A", "selectAll"}};
    for (const auto& item : items) {
        auto made = std::make_shared<toolkit::PL2MenuItem>();
        made->Name(std::string("Edit") + item.Selector);
        made->Text(item.Text);
        made->Shortcut(item.Shortcut);
        made->actionSelector = item.Selector;
        edit->Append(made);
    }
    auto bar = std::make_shared<platform::MenuItem>();
    bar->Append(edit);
    return bar;
}

}  // namespace

void GalleryWindow::Layout() {
    Title("Quillory toolkit gallery");
    SetSize(640, 700);
    MenuBar(EditMenuBar());
}

void GalleryWindow::AttachViews(toolkit::PL2RootSurface& root) {
    GallerySections::AttachAll(root);
}
