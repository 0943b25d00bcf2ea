#include "toolkit/drawing/Plinth2Theme.h"

#include "platform/desktop/Application.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2Theme.h"
#include "toolkit/drawing/PL2ThemeHolder.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/Plinth2Engine.h"

namespace toolkit {

namespace {

std::shared_ptr<PL2Theme>& Current() {
    static std::shared_ptr<PL2Theme> theme;
    return theme;
}

uint64_t& Changes() {
    static uint64_t changes = 0;
    return changes;
}

// Held for the whole call, so a theme changed while it draws lives until it has drawn.
std::shared_ptr<PL2Theme> CheckedCurrent() {
    if (!Current()) {
        throw platform::NilObjectException("No theme is current.");
    }
    return Current();
}

}  // namespace

void Plinth2Theme::PL2Theme_ChangeTheme(const std::shared_ptr<PL2Theme>& theme) {
    Current() = theme;
    ++Changes();
    // Without a toolkit application there is no application theme to set, and the change must
    // still be announced.
    if (auto* holder = dynamic_cast<PL2ThemeHolder*>(platform::Application::Current())) {
        holder->theme(theme);
    }
    Plinth2Engine::PL2DefaultNotificationCenter()->postNotification_Deprecated(
        nullptr, platform::FourCharCode("thcg"), "pl2theme", nullptr);
}

bool Plinth2Theme::PL2Theme_DrawPart(PL2Graphics& g, const std::string& part, int64_t state,
                                     const platform::VariantArray& params) {
    return CheckedCurrent()->drawPart(g, part, state, params);
}

uint64_t Plinth2Theme::changeCount() {
    return Changes();
}

platform::Variant Plinth2Theme::PL2Theme_GetPartInfo(const std::string& part, int64_t code) {
    platform::Variant answer;
    return CheckedCurrent()->getPartInfo(part, code, answer) ? answer : platform::Variant();
}

std::shared_ptr<PL2Theme> Plinth2Theme::currentTheme() {
    return Current();
}

void Plinth2Theme::reset() {
    Current().reset();
}

}  // namespace toolkit
