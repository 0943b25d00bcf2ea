#include "toolkit/events/PL2Application.h"

#include "platform/values/RuntimeException.h"
#include "toolkit/geometry/PL2CodingFactory.h"
#include "toolkit/messaging/Plinth2Engine.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/messaging/PlinthKeyValueObserving.h"

namespace toolkit {

void PL2Application::nextResponder(const std::shared_ptr<PL2Responder>& /*responder*/) {
    throw platform::TypeMismatchException();
}

void PL2Application::standardPlinthSetup() {
    PL2CodingFactory::initializeDefaultObjects();
}

void PL2Application::Event_Open() {
    standardPlinthSetup();
    OnOpen();
}

void PL2Application::Event_NewDocument() {
    standardPlinthSetup();
    OnNewDocument();
}

void PL2Application::Event_Close() {
    OnClose();
    Plinth2Engine::resetDefaultNotificationCenter();
    Plinth2Utilities::resetClickCounter();
    PlinthKeyValueObserving::reset();
}

void PL2Application::Event_OpenDocument(const platform::FolderItem& file) {
    standardPlinthSetup();
    OnOpenDocument(file);
}

}  // namespace toolkit
