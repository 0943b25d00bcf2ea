#pragma once

#include <array>
#include <memory>
#include <string>

namespace platform {
class Graphics;
class Picture;
}  // namespace platform

namespace controls {

// One button of a toolbar: the owner's key, a label, a help tag, an enabled flag, its left edge
// in the toolbar and a picture. It measures itself in each display mode and draws itself normal,
// pressed or disabled; the pressed and disabled pictures are derived from its picture once, when
// first needed. An item without a picture draws its label only.
class RVToolbarItem {
public:
    // Display modes.
    static constexpr int kPictureAndLabel = 1;
    static constexpr int kPictureOnly = 2;
    static constexpr int kLabelOnly = 3;
    static constexpr int kSmallPicture = 4;

    enum class DrawState { Normal = 0, Pressed = 1, Disabled = 2 };

    RVToolbarItem() = default;
    RVToolbarItem(const RVToolbarItem&) = delete;
    RVToolbarItem& operator=(const RVToolbarItem&) = delete;

    bool Enabled() const { return mEnabled; }
    void Enabled(bool enabled) { mEnabled = enabled; }
    const std::string& HelpTag() const { return mHelpTag; }
    void HelpTag(const std::string& text) { mHelpTag = text; }
    const std::string& identifier() const { return mIdentifier; }
    void identifier(const std::string& key) { mIdentifier = key; }
    const std::string& Label() const { return mLabel; }
    void Label(const std::string& text) { mLabel = text; }
    // In the toolbar's coordinates; the toolbar's layout and drawing set it.
    int Left() const { return mLeft; }
    void Left(int left) { mLeft = left; }

    // The normal picture, which may be absent. A new picture also drops the pressed and disabled
    // pictures made from the old one.
    void setIcon(std::shared_ptr<platform::Picture> picture);
    std::shared_ptr<platform::Picture> Icon(DrawState state) const;

    int WidthForDisplayMode(int mode) const;
    // Draws the picture and label for the state and mode at Left; g's height is the toolbar's.
    void Draw(platform::Graphics& g, DrawState state, int mode);

    void CreatePressedIcon(const std::shared_ptr<platform::Picture>& source);
    void CreateDisabledIcon(const std::shared_ptr<platform::Picture>& source);
    // Drops every picture.
    void Close();

private:
    // 32 x 32: every pixel that is not pure white darkened to 60 %, the source's mask kept.
    static std::shared_ptr<platform::Picture> DrawPressed(platform::Picture& source);
    // 32 x 32: the source with no pixel more than about 41 % opaque.
    static std::shared_ptr<platform::Picture> DrawDisabled(platform::Picture& source);

    static void UseLabelFont(platform::Graphics& g);

    bool mEnabled = false;
    std::string mHelpTag;
    std::string mIdentifier;
    std::string mLabel;
    int mLeft = 0;
    // By drawing state: normal, pressed, disabled.
    std::array<std::shared_ptr<platform::Picture>, 3> mIcon;
};

}  // namespace controls
