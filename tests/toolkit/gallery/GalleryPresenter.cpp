/*
 * Answers each modal request at once instead of waiting for a person. Dialogs return Cancel, modal
 * windows are closed, and the colour picker (after recording its starting colour) and the save
 * dialog return nothing. A pop-up menu logs its item texts and screen point, and returns the item
 * named by Choose.
 */
#include "GalleryPresenter.h"

#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Window.h"

platform::MessageDialog::Choice GalleryPresenter::ShowDialog(
    const platform::MessageDialog& /*dialog*/) {
    return platform::MessageDialog::Choice::Cancel;
}

void GalleryPresenter::ShowModalWindow(platform::Window& window, platform::Window* /*parent*/) {
    window.Close();
}

std::optional<platform::Color> GalleryPresenter::PickColor(platform::Color initial,
                                                           const std::string& /*prompt*/) {
    mPickerColors.push_back(initial);
    return std::nullopt;
}

std::optional<platform::FolderItem> GalleryPresenter::SaveFile(
    const std::vector<platform::FileType>& /*types*/, const platform::FolderItem& /*suggested*/) {
    return std::nullopt;
}

std::shared_ptr<platform::MenuItem> GalleryPresenter::PopUpMenu(platform::MenuItem& menu,
                                                                int screenX, int screenY) {
    std::vector<std::string> texts;
    std::shared_ptr<platform::MenuItem> chosen;
    for (int i = 0; i < menu.Count(); ++i) {
        const auto item = menu.Item(i);
        texts.push_back(item->Text() + (item->Enabled() ? "" : " (disabled)"));
        // Only an enabled item can match. If several items share the text, the last one wins, and
        // no match returns null.
        if (item->Enabled() && item->Text() == mChoice) {
            chosen = item;
        }
    }
    mMenus.push_back(texts);
    mMenuPoints.emplace_back(screenX, screenY);
    // The choice applies to this one menu, so the next menu returns null unless Choose is called
    // again.
    mChoice.clear();
    return chosen;
}
