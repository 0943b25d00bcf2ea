/*
 * Keeps parallel lists of row texts and tags, plus a shown text and a selected index, and turns a
 * mouse press into a modal platform menu built from the rows. The press marks the view pressed and
 * pops the menu up at its host corner. A chosen item goes to Choose, which updates the selection
 * and text and announces the change. Afterwards the pressed look is reset on every path. Drawing
 * is left to the theme, and the only property is the read-only "text".
 */
#include "toolkit/controls/PL2PopupMenuView.h"

#include <algorithm>
#include <any>
#include <limits>

#include "platform/desktop/MenuItem.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/events/PL2EventHandlerTable.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/PL2MenuInfo.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2MenuPopUp.h"
#include "toolkit/views/PL2PropertyFields.h"

namespace toolkit {

namespace {

// Extra width that AutoSizeForText adds to the widest row text.
constexpr int64_t kArrowRoom = 35;
// The least height AutoSizeForText gives, whatever the font's line height.
constexpr int64_t kMinimumHeight = 22;

}  // namespace

std::shared_ptr<platform::Object> PL2PopupMenuView::createInstance() {
    return Make<PL2PopupMenuView>();
}

void PL2PopupMenuView::Event_Created() {
    mSelectedIndex = -1;
}

void PL2PopupMenuView::AddRow(const std::string& rowText, const platform::Variant& tag) {
    // mItem and mTag grow together, so index i names the same row in both; any change to one list
    // must also change the other.
    mItem.push_back(rowText);
    mTag.push_back(tag);
}

void PL2PopupMenuView::removeAllRows() {
    mItem.clear();
    mTag.clear();
    // Since no rows remain, text("") selects nothing and queues a redraw.
    text("");
}

platform::Variant PL2PopupMenuView::selectedTag() const {
    if (mSelectedIndex < 0 || mSelectedIndex >= static_cast<int64_t>(mTag.size())) {
        return {};
    }
    return mTag[static_cast<size_t>(mSelectedIndex)];
}

int64_t PL2PopupMenuView::RowOfTag(const platform::Variant& tag) const {
    const auto found = std::find_if(mTag.begin(), mTag.end(), [&](const platform::Variant& row) {
        return platform::Variant::Compare(row, tag) == 0;
    });
    return found == mTag.end() ? -1 : found - mTag.begin();
}

void PL2PopupMenuView::selectRowWithTag(const platform::Variant& tag) {
    mSelectedIndex = RowOfTag(tag);
    // A tag with no matching row clears the shown text rather than keeping the old one.
    mText = mSelectedIndex < 0 ? std::string() : mItem[static_cast<size_t>(mSelectedIndex)];
    setNeedsDisplay();
}

std::string PL2PopupMenuView::text() const {
    return mText;
}

void PL2PopupMenuView::text(const std::string& value) {
    mText = value;
    const auto found = std::find(mItem.begin(), mItem.end(), value);
    // Matches by text, so when several rows share a text the first of them is selected.
    mSelectedIndex = found == mItem.end() ? -1 : found - mItem.begin();
    setNeedsDisplay();
}

void PL2PopupMenuView::AutoSizeForText() {
    // A context of its own, used only for measuring: rows 40 and 65 wide in a font 14 high give 65
    // + 35 = 100 by max(14, 22) = 22.
    PL2Graphics measure;
    int64_t widest = 0;
    for (const std::string& row : mItem) {
        widest = std::max(widest, measure.StringWidth(row));
    }
    resize(widest + kArrowRoom, std::max(measure.TextHeight(), kMinimumHeight), false);
}

std::shared_ptr<platform::MenuItem> PL2PopupMenuView::MakeMenu() const {
    auto menu = std::make_shared<platform::MenuItem>();
    for (size_t row = 0; row < mItem.size(); ++row) {
        // Each item carries its row's tag, which Choose reads back to find the row again.
        auto item = std::make_shared<platform::MenuItem>(mItem[row], std::any(mTag[row]));
        // Checks by text, so every row whose text equals the shown one is checked, including
        // unselected duplicates.
        item->Checked(mItem[row] == mText);
        // The keys go on from the current row, as a person reads the menu: Down then Return picks
        // the row after it.
        if (static_cast<int64_t>(row) == mSelectedIndex) {
            menu->ActiveItem(item);
        }
        menu->Append(std::move(item));
    }
    // Never narrower than the control it drops from.
    menu->MinimumWidth(
        static_cast<int>(std::clamp<int64_t>(width(), 0, std::numeric_limits<int>::max())));
    return menu;
}

bool PL2PopupMenuView::Event_MouseDown(int64_t x, int64_t y) {
    // The menu runs a nested loop in which an owner may let the view go; it stays alive until the
    // press has ended.
    const auto self = Self();
    const auto menu = MakeMenu();
    mDownFrame = true;
    // Whether the press began inside the view's local bounds; the theme draws from this flag.
    mMouseWithin = bounds(PL2CoordinateKind::Local)->containsPoint(x, y);
    refresh();
    // A menu that cannot open, or an owner's handler that fails, must not leave the view drawn
    // pressed with no menu up.
    try {
        const auto corner = bounds(PL2CoordinateKind::Host);
        const auto chosen =
            PL2MenuPopUp::PopUp(*this, *menu, corner ? corner->left : 0, corner ? corner->top : 0);
        // A view released while its menu was up announces nothing.
        if (chosen && !released()) {
            Choose(chosen);
        }
    } catch (...) {
        // Resets the look first, then rethrows so the caller still sees the error.
        EndPress();
        throw;
    }
    EndPress();
    return true;
}

void PL2PopupMenuView::EndPress() {
    mDownFrame = false;
    mMouseWithin = false;
    setNeedsDisplay();
}

void PL2PopupMenuView::Choose(const std::shared_ptr<platform::MenuItem>& item) {
    const platform::Variant tag = platform::Variant::FromAny(item->Tag());
    mSelectedIndex = RowOfTag(tag);
    // The selection follows the chosen tag even when the text is unchanged; only a change of text
    // goes on to be announced.
    if (item->Text() == mText) {
        return;
    }
    // Set before the handlers run, so a 'mact' binding already reads the new text.
    mText = item->Text();
    const auto data = Plinth2Utilities::PL2DictionaryMake(
        {PL2EventDataKey::Menu, platform::Variant(Plinth2Utilities::PL2MenuItemToMenuInfo(item)),
         PL2EventDataKey::Tag, tag});
    if (!EventHandlerTable->triggerEventHandler(PL2EventCode::MenuAction, Self(), data)) {
        Action(item);
    }
}

bool PL2PopupMenuView::Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& /*area*/) {
    // Passes the view and both press flags for the theme to draw from; the theme's answer becomes
    // the paint result.
    return Plinth2Theme::PL2Theme_DrawPart(g, "popup_menu", 0,
                                           {platform::Variant(Self()), mDownFrame, mMouseWithin});
}

const PL2PropertyFields<PL2PopupMenuView>& PL2PopupMenuView::PropertyFields() {
    using Fields = PL2PropertyFields<PL2PopupMenuView>;
    static const Fields fields{
        Fields::ReadOnly("text", [](PL2PopupMenuView& view) { return view.text(); }),
    };
    return fields;
}

bool PL2PopupMenuView::Event_PropertyCheck(const platform::VariantArray& keys) {
    // RefuseNames for checks but PassOver for gets: an unknown text key fails a check, while a get
    // simply skips it.
    return PropertyFields().Check(keys, PL2OtherKeys::RefuseNames);
}

bool PL2PopupMenuView::Event_PropertyGet(const platform::VariantArray& keys,
                                         const platform::DictionaryRef& result) {
    return PropertyFields().Get(*this, keys, result, PL2OtherKeys::PassOver);
}

}  // namespace toolkit
