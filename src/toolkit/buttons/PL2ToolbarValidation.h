#pragma once

#include <memory>

namespace toolkit {

class PL2EventHandler;
class PL2Object;
class PL2View;

// Whether a toolbar item can act now, asked of whoever would receive its action: the target of
// its action binding, else, for a binding by method name, the responder that answers that name
// (searched from the focus of the item's root). One that answers "validateToolbarItem" decides by
// its reply, read as a Boolean, the item being the one parameter; otherwise a receiver enables
// the item and its absence disables it. What a receiver raises passes on.
class PL2ToolbarValidation {
public:
    // target: the binding's live target, or nil. binding: the action binding, or nil. With
    // targetNeedsAction, a target that does not answer "validateToolbarItem" enables the item only
    // when it answers the binding's method name (or category). A binding by an empty method name
    // has no receiver.
    static bool Enabled(const std::shared_ptr<PL2View>& item,
                        const std::shared_ptr<PL2Object>& target,
                        const std::shared_ptr<PL2EventHandler>& binding, bool targetNeedsAction);
};

}  // namespace toolkit
