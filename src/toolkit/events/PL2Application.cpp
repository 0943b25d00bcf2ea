/*
 * Routes the desktop application's events to the subclass's On handlers. Open, NewDocument and
 * OpenDocument first run standardPlinthSetup, so the class registry and the default theme exist
 * before the subclass code runs. Close works the other way round: OnClose runs first, then the
 * notification center, click counter, observers, theme and process-state hooks are reset. Windows
 * are reported by their toolkit surfaces, and actions are passed to OnHandleMessage.
 */
#include "toolkit/events/PL2Application.h"

#include <algorithm>

#include "platform/desktop/Window.h"
#include "platform/values/RuntimeException.h"
#include "toolkit/drawing/PL2DefaultTheme.h"
#include "toolkit/drawing/Plinth2Theme.h"
#include "toolkit/events/PL2EventClasses.h"
#include "toolkit/events/PL2ProcessStateHook.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/messaging/PlinthKeyValueObserving.h"

namespace toolkit {

void PL2Application::nextResponder(const std::shared_ptr<PL2Responder>& /*responder*/) {
    // Every call raises, whatever responder is passed, nullptr included.
    throw platform::TypeMismatchException();
}

int64_t PL2Application::toolkitWindowCount() const {
    return WindowCount();
}

std::shared_ptr<platform::Object> PL2Application::toolkitWindow(int64_t index) const {
    // index is narrowed to int; a missing window gives nullptr instead of raising.
    const auto window = Window(static_cast<int>(index));
    return window ? window->ToolkitSurface() : nullptr;
}

void PL2Application::PL2Object_Action(const std::shared_ptr<PL2Object>& sender,
                                      const std::shared_ptr<PL2Message>& message) {
    OnHandleMessage(sender, message);
}

void PL2Application::standardPlinthSetup() {
    // The event classes must be supplied before initializeDefaultObjects files the default list,
    // or this filing would miss them.
    PL2EventClasses::supplyFactories();
    PL2CodingFactory::initializeDefaultObjects();
    // Each setup installs a fresh default theme, so every Open-style event bumps changeCount,
    // posts the theme-change notice and replaces any theme set earlier.
    Plinth2Theme::PL2Theme_ChangeTheme(std::make_shared<PL2DefaultTheme>());
}

bool PL2Application::IsEventImplemented(const std::string& name) const {
    // Names must match exactly, case included.
    const std::vector<std::string> implemented = implementedEvents();
    return std::find(implemented.begin(), implemented.end(), name) != implemented.end();
}

void PL2Application::Event_Open() {
    standardPlinthSetup();
    OnOpen();
}

void PL2Application::Event_NewDocument() {
    standardPlinthSetup();
    OnNewDocument();
}

void PL2Application::Event_OpenDocument(const platform::FolderItem& file) {
    standardPlinthSetup();
    OnOpenDocument(file);
}

void PL2Application::Event_Close() {
    OnClose();
    // These resets come after OnClose, so the subclass still sees the notification center,
    // observers and theme while it closes.
    Plinth2Engine::resetDefaultNotificationCenter();
    Plinth2Utilities::resetClickCounter();
    PlinthKeyValueObserving::reset();
    Plinth2Theme::reset();
    PL2ProcessStateHook::resetAll();
}

}  // namespace toolkit
