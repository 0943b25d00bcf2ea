#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/Canvas.h"
#include "platform/runtime/Handler.h"
#include "platform/values/Color.h"

namespace controls {

// A colour well: a colour box in a shaded, bevelled frame. A click opens the colour picker;
// choosing a colour there, dropping a colour's hexadecimal text on the well or
// setColorFromHexString sets the colour and raises ColorChange; setColor raises nothing. A press
// on the colour box that moves more than 3 pixels drags the colour out as hexadecimal text, when
// EnableColorDrag is on or Ctrl or Alt was held at the press. The canvas's MouseDown (whose
// answer is ignored), MouseUp and Open are raised at the end of the well's own handling; its
// Paint, MouseDrag and DropText are the well's own.
class SmartColorWell : public platform::Canvas {
public:
    static constexpr const char* kPickerPrompt = "Pick a color:";

    SmartColorWell() = default;

    // While the pressed look is on, the colour box is darkened too, not only the frame. Opening
    // turns it on when the margin is below 3.
    bool AlsoDimColor() const { return mAlsoDimColor; }
    void AlsoDimColor(bool dim) { mAlsoDimColor = dim; }
    bool EnableColorDrag() const { return mEnableColorDrag; }
    void EnableColorDrag(bool enable) { mEnableColorDrag = enable; }
    // Pixels from each edge to the colour box; 0 at opening picks 2 or 5 from the height.
    int Margin() const { return mMargin; }
    void Margin(int margin) { mMargin = margin; }
    // Opening sets it to kPickerPrompt.
    const std::string& PickerPromptText() const { return mPickerPromptText; }
    void PickerPromptText(const std::string& prompt) { mPickerPromptText = prompt; }

    // Raised after the colour is set, even when it did not change.
    platform::Handler<void(platform::Color color)> ColorChange;

    // Whether the owner handles the event of that name.
    bool IsEventImplemented(const std::string& name) const;

    platform::Color getColor() const { return mColorSelected; }
    // Raises nothing.
    void setColor(platform::Color color);
    // Six upper-case hexadecimal digits of red, green and blue, no prefix ("FF8000").
    std::string getColorAsHexString() const;
    // Reads hexadecimal digits in either case, after blanks and an optional "#", up to the
    // first other character; no digit reads as 0 and more than FFFFFF as FFFFFF. Raises
    // ColorChange.
    void setColorFromHexString(const std::string& text);
    // Runs the colour picker; a chosen colour raises ColorChange.
    void pickColor();

    void Event_Open() override;
    void Event_Paint(platform::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_DropText(const std::string& text) override;

private:
    static int64_t color2Integer(platform::Color color);
    static platform::Color integer2Color(int64_t value);
    // The colour box, its right and bottom edges included.
    bool withinColorBox(int x, int y) const;
    bool withinControl(int x, int y) const;

    bool mAlsoDimColor = false;
    bool mEnableColorDrag = false;
    int mMargin = 0;
    std::string mPickerPromptText;
    platform::Color mColorSelected;
    int mMouseDownX = 0;
    int mMouseDownY = 0;
    // The pressed look is on.
    bool mMouseDownAndWithin = false;
    // The current press may become a colour drag.
    bool mMouseDownWithinColorBox = false;
    // The current press has started a colour drag; its release opens no picker.
    bool mDraggedColorBox = false;
};

}  // namespace controls
