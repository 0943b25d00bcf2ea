/*
 * Records what the gallery's controls send and answers their queries. Selectors reach it by name
 * through methodTable, and menu picks arrive through PL2Object_Action. Pushed and PL2Object_Action
 * fill per-name push counts, saved captions and chosen texts, which Pushes and Chosen read back.
 */
#include "GalleryReceiver.h"

#include "platform/desktop/MenuItem.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2MethodTable.h"
#include "toolkit/views/PL2View.h"

// find rather than operator[], so asking about a name never pushed returns 0 and adds no entry.
int64_t GalleryReceiver::Pushes(const std::string& name) const {
    const auto found = mPushes.find(name);
    return found == mPushes.end() ? 0 : found->second;
}

void GalleryReceiver::PL2Object_Action(const std::shared_ptr<toolkit::PL2Object>& /*sender*/,
                                       const std::shared_ptr<toolkit::PL2Message>& message) {
    // With an empty Variant as default, a message without a menu item fails ObjectAs, and its
    // result is left untouched.
    const platform::Variant item =
        message->params->Lookup(toolkit::PL2EventDataKey::Menu, platform::Variant());
    if (const auto chosen = item.ObjectAs<platform::MenuItem>()) {
        mChosen.push_back(chosen->Text());
        message->result = toolkit::PL2MessageResult::Handled;
    }
}

const toolkit::PL2MethodTable& GalleryReceiver::methodTable() const {
    static const toolkit::PL2MethodTable table = toolkit::PL2MethodTable::Of<GalleryReceiver>(
        PL2Object::methodTable(),
        {{"pushed",
          [](GalleryReceiver& self, const platform::VariantArray& params) {
              // An empty parameter array passes an empty Variant, which Pushed ignores.
              self.Pushed(params.empty() ? platform::Variant() : params[0]);
              return platform::Variant();
          }},
         {"validateToolbarItem",
          [](GalleryReceiver& /*self*/, const platform::VariantArray& params) {
              return platform::Variant(Validate(params.empty() ? platform::Variant() : params[0]));
          }}});
    return table;
}

void GalleryReceiver::Pushed(const platform::Variant& view) {
    const auto pushed = view.ObjectAs<toolkit::PL2View>();
    if (!pushed) {
        return;
    }
    // operator[] starts a new name at 0, so its first push counts 1. Views that are not push
    // buttons are counted too.
    const int64_t count = ++mPushes[pushed->Name];
    if (const auto button = std::dynamic_pointer_cast<toolkit::PL2PushButtonView>(pushed)) {
        // emplace keeps only the first caption seen, so later pushes build on it: "OK" becomes "OK
        // (1)", then "OK (2)", not "OK (1) (2)".
        const auto caption = mCaptions.emplace(pushed->Name, button->text()).first->second;
        button->text(caption + " (" + std::to_string(count) + ")");
        button->setNeedsDisplay();
    }
}

bool GalleryReceiver::Validate(const platform::Variant& item) {
    const auto cell = item.ObjectAs<toolkit::PL2View>();
    // False for an item that is not a view, and for the view named kRefused.
    return cell && cell->Name != kRefused;
}
