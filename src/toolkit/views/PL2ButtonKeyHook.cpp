/*
 * Keeps the cancel and default button pushes as one process-wide pair. install overwrites the
 * pair, and a Scope swaps new pushes in and restores the earlier pair when it ends. The perform
 * calls run a copy of the push currently installed and answer false when it is empty.
 */
#include "toolkit/views/PL2ButtonKeyHook.h"

#include <utility>

#include "platform/desktop/Key.h"

namespace toolkit {

namespace {

struct Installed {
    PL2ButtonKeyHook::Push Cancel;
    PL2ButtonKeyHook::Push Default;
};

// Made on first use, so the pair exists before any caller reaches it, whatever order static
// objects are set up in.
Installed& Pushes() {
    static Installed pushes;
    return pushes;
}

bool Perform(const PL2ButtonKeyHook::Push& push, const std::shared_ptr<PL2View>& view) {
    // Held for the call, so a push that installs another cannot pull itself away mid-way.
    const PL2ButtonKeyHook::Push held = push;
    return held ? held(view) : false;
}

}  // namespace

bool PL2ButtonKeyHook::isCancelButtonKey(const std::string& key) {
    return key == platform::Key::Text(platform::Key::Escape);
}

bool PL2ButtonKeyHook::isDefaultButtonKey(const std::string& key) {
    return key == platform::Key::Text(platform::Key::Return) ||
           key == platform::Key::Text(platform::Key::Enter);
}

bool PL2ButtonKeyHook::performCancelButtonNearView(const std::shared_ptr<PL2View>& view) {
    return Perform(Pushes().Cancel, view);
}

bool PL2ButtonKeyHook::performDefaultButtonNearView(const std::shared_ptr<PL2View>& view) {
    return Perform(Pushes().Default, view);
}

void PL2ButtonKeyHook::install(Push cancel, Push defaultButton) {
    Pushes() = {std::move(cancel), std::move(defaultButton)};
}

// std::exchange stores each new push and hands back the one installed before, which the Scope
// keeps for its destructor.
PL2ButtonKeyHook::Scope::Scope(Push cancel, Push defaultButton)
    : mCancel(std::exchange(Pushes().Cancel, std::move(cancel))),
      mDefault(std::exchange(Pushes().Default, std::move(defaultButton))) {}

// Puts back both earlier pushes at once, so any install made while the scope lived is overwritten
// too.
PL2ButtonKeyHook::Scope::~Scope() {
    Pushes() = {std::move(mCancel), std::move(mDefault)};
}

}  // namespace toolkit
