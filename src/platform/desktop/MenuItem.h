#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Handler.h"
#include "platform/values/Object.h"

namespace platform {

// One item of a menu bar, a menu or a contextual menu; the bar and each menu are items whose
// children are the entries below them. Handlers find items by Name. The desktop shows the same
// item objects in every window's bar, so a change made through one bar shows in all of them. An
// item is an object of the framework, so values and toolkit messages can carry it.
class MenuItem : public Object {
public:
    enum class Kind { Ordinary, Separator, Quit, Preferences, About };

    explicit MenuItem(std::string text = "", std::any tag = {});
    ~MenuItem() override = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return mName; }
    void Name(const std::string& name) { mName = name; }
    // "&" marks the mnemonic; the text "-" makes a separator.
    const std::string& Text() const { return mText; }
    void Text(const std::string& text) { mText = text; }
    // "Ctrl+" (the command key), optionally "Shift+" or "Alt+", then the key: "Ctrl+Shift+P",
    // "Ctrl+?", "Ctrl+,". Empty for none.
    const std::string& Shortcut() const { return mShortcut; }
    void Shortcut(const std::string& shortcut) { mShortcut = shortcut; }
    bool Enabled() const { return mEnabled; }
    void Enabled(bool enabled) { mEnabled = enabled; }
    bool Visible() const { return mVisible; }
    void Visible(bool visible) { mVisible = visible; }
    // Enabled again by the desktop before every menu update.
    bool AutoEnable() const { return mAutoEnable; }
    void AutoEnable(bool autoEnable) { mAutoEnable = autoEnable; }
    bool Checked() const { return mChecked; }
    void Checked(bool checked) { mChecked = checked; }
    const std::any& Tag() const { return mTag; }
    void Tag(std::any tag) { mTag = std::move(tag); }
    Kind ItemKind() const { return mKind; }
    void ItemKind(Kind kind) { mKind = kind; }
    bool IsSeparator() const { return mKind == Kind::Separator || mText == "-"; }

    int Count() const { return static_cast<int>(mChildren.size()); }
    // Raises OutOfBoundsException for an index outside 0..Count()-1.
    std::shared_ptr<MenuItem> Item(int index) const;
    void Append(std::shared_ptr<MenuItem> item);
    void Insert(int index, std::shared_ptr<MenuItem> item);
    void Remove(int index);
    // The direct child of that name, else nullptr.
    std::shared_ptr<MenuItem> Child(const std::string& name) const;
    // This item or the first item below it, at any depth, of that name; else nullptr.
    std::shared_ptr<MenuItem> Find(const std::string& name);
    std::shared_ptr<MenuItem> Parent() const { return mParent.lock(); }

    // Shown as a pop-up menu: the child it opens on, highlighted so that the arrow keys and
    // Return go on from it (nullptr: none, the first key lands on the first item), and the least
    // width it is shown at, in pixels.
    std::shared_ptr<MenuItem> ActiveItem() const { return mActiveItem.lock(); }
    void ActiveItem(const std::shared_ptr<MenuItem>& item) { mActiveItem = item; }
    int MinimumWidth() const { return mMinimumWidth; }
    void MinimumWidth(int width) { mMinimumWidth = width; }

    // Shows the item's children as a pop-up menu at a screen position (the mouse position when
    // omitted) and returns the chosen item, or nullptr. Runs through the modal presenter.
    std::shared_ptr<MenuItem> PopUp();
    std::shared_ptr<MenuItem> PopUp(int screenX, int screenY);

    // Chosen: true when handled. Raised before the windows' and the application's handlers.
    Handler<bool()> Action;
    // Raised with every menu update, before the windows' and the application's.
    Handler<void()> EnableMenu;

    virtual bool Event_Action() { return Action(); }
    virtual void Event_EnableMenu() { EnableMenu(); }

private:
    std::string mName;
    std::string mText;
    std::string mShortcut;
    bool mEnabled = true;
    bool mVisible = true;
    bool mAutoEnable = true;
    bool mChecked = false;
    std::any mTag;
    Kind mKind = Kind::Ordinary;
    std::vector<std::shared_ptr<MenuItem>> mChildren;
    std::weak_ptr<MenuItem> mParent;
    std::weak_ptr<MenuItem> mActiveItem;
    int mMinimumWidth = 0;
};

}  // namespace platform
