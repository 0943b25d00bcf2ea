#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "toolkit/containers/PL2ButtonView.h"

namespace platform {
class MenuItem;
class Picture;
}  // namespace platform

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Graphics;

// An item of a toolbar, 56 high: its picture scaled to 32 x 32 near the top, centred for a
// picture 32 wide, and its caption centred along the bottom. A click triggers 'actn' without data
// and raises Action when no binding delivered it. A cell with a menu opens it on any press
// instead, drawn pressed until the menu closes, and marks itself with a small arrow beside the
// picture: a choice triggers 'mact' with {'menu': the item} and raises MenuAction when no binding
// delivered that. The cell's owner decides when it is enabled (validate); a disabled cell is
// drawn at half opacity.
class PL2ToolbarButtonCell : public PL2ButtonView {
public:
    static std::shared_ptr<platform::Object> createInstance();

    // The cell's height.
    static constexpr int64_t kHeight = 56;
    // How far below the cell's top its menu opens.
    static constexpr int64_t kMenuDrop = 45;

    std::string Caption;
    // Drawn scaled to 32 x 32; nil draws no picture.
    std::shared_ptr<platform::Picture> Image;
    // Its children are the choices; nil makes a plain button.
    std::shared_ptr<platform::MenuItem> Menu;
    // The caption's font, from the current theme's text font when made.
    std::string TextFont;
    int64_t TextSize = 0;

    // The method name (or message category) of the 'actn' binding; "" when there is none.
    std::string actionSelector() const;
    // As wide as the caption or the picture, whichever is wider, and 56 high; the corner stays
    // and the surface is not told.
    virtual void AutoSizeForCaptionAndPicture();
    // Enabled as the receiver of the cell's action says ("validateToolbarItem"), then
    // viewDidChangeEnableState. A target must answer the action's name too.
    virtual void validate();
    // Opacity 1 while enabled, else 0.5; no redraw.
    virtual void viewDidChangeEnableState();

    // The button's keys, then "caption", "textfont", "textsize". Neither picture nor menu.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2ToolbarButtonCell"; }

protected:
    // Triggers 'actn' without data; raises Action when no binding delivered it.
    void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    // Takes the theme's text font.
    void Event_Created() override;
    // The base's press, on a cell kept alive through it.
    bool Event_MouseDown(int64_t x, int64_t y) override;
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    // Lets the menu and the picture go.
    void Event_ViewWillRelease() override;
    using PL2ButtonView::MouseDown;
    // With a menu: the menu, held open below the cell while the cell is drawn pressed; the rest of
    // the gesture is cancelled, so no Action follows.
    bool MouseDown(int64_t x, int64_t y, const std::shared_ptr<PL2Rect>& spot) override;

    // A choice from the menu that no 'mact' binding took.
    virtual void MenuAction(const std::shared_ptr<platform::MenuItem>& /*item*/) {}

private:
    // The menu's choice, announced.
    void RunMenu();
    // The press that opened the menu is over, and the rest of its gesture cancelled.
    void EndMenuPress();
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2ToolbarButtonCell>& ArchiveFields();
};

}  // namespace toolkit
