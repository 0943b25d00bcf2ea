#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/containers/PL2ButtonView.h"
#include "toolkit/drawing/PL2PushButtonPart.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;

class PL2Graphics;

// The push button: one hot spot over the whole view, drawn by the theme as "push_button". A
// click, from the mouse or from code (simulatePush), triggers 'actn' without data and raises
// Action only when no binding delivered it.
//
// It also carries the keyboard's default and cancel buttons: a view that leaves Escape unhandled
// pushes the nearest enabled and visible push button marked isCancel, Return or Enter the nearest
// marked isDefault. "Nearest" is the first level, climbing from the key view's own surface through
// the views that host it, whose list holds such a button at all, and within it the first in the
// list. PL2ButtonClasses installs the search into the view core.
class PL2PushButtonView : public PL2ButtonView, public PL2PushButtonPart {
public:
    using PushButtons = std::vector<std::shared_ptr<PL2PushButtonView>>;

    static std::shared_ptr<platform::Object> createInstance();

    // Answers Escape. Not archived.
    bool isCancel = false;
    // Answers Return and Enter. Not archived.
    bool isDefault = false;

    // The caption. Setting it redraws nothing and resizes nothing.
    std::string text() const override { return mText; }
    void text(const std::string& caption) { mText = caption; }

    // A push from code or the keyboard: the button is drawn pressed at once, 'actn' is triggered
    // without data and, when no binding delivered it, Action is raised with the hot spot and the
    // frame's centre in the surface's coordinates; then it is drawn released, also when a
    // receiver raised (which passes on). The mouse's press, if any, is left alone.
    virtual void simulatePush();
    // Sizes the view, its corner kept and its surface not told, to the caption in "System" at
    // the default size: 18 wider than the text and at least 22 high.
    virtual void AutoSizeForText();

    // Escape.
    static bool isCancelButtonKey(const std::string& key);
    // Return, or the keypad's Enter.
    static bool isDefaultButtonKey(const std::string& key);
    // The cancel and/or default buttons near view: the push buttons listed by view's surface,
    // each once a kind it is asked for and has (a button with both flags twice, cancel first),
    // then those of the surfaces above it for as long as a kind asked for is missing and the
    // surface is itself a view. Hidden and disabled buttons are listed too. Empty for a nil view
    // or when no kind is asked for.
    static PushButtons findButtonsNearView(const std::shared_ptr<PL2View>& view, bool cancel,
                                           bool defaultButton);
    static bool hasCancelButtonInArray(const PushButtons& buttons);
    static bool hasDefaultButtonInArray(const PushButtons& buttons);
    // Pushes the first enabled and visible cancel (default) button that findButtonsNearView lists;
    // true when one was pushed.
    static bool performCancelButtonNearView(const std::shared_ptr<PL2View>& view);
    static bool performDefaultButtonNearView(const std::shared_ptr<PL2View>& view);

    // The button's keys, then "text".
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2PushButtonView"; }

protected:
    // Triggers 'actn' without data; raises Action when no binding delivered it.
    void Event_Action(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y) override;
    // The hot spot, empty until the first resize.
    void Event_Created() override;
    void Event_Resized(const std::shared_ptr<PL2Rect>& oldFrame) override;
    // The theme's "push_button" with the button, its pressed spot and whether the mouse is
    // within it.
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;

private:
    // The one hot spot; the local bounds become it when the list is empty, as a decoded button's
    // may be.
    std::shared_ptr<PL2Rect> Spot();
    // Triggers 'actn' without data; raises Action when no binding delivered it.
    void Announce(const std::shared_ptr<PL2Rect>& spot, int64_t x, int64_t y);
    // The end of a simulated push: the mouse no longer within, drawn again.
    void EndSimulatedPush();

    std::string mText;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2PushButtonView>& ArchiveFields();
};

}  // namespace toolkit
