#include "toolkit/events/PL2Application.h"

#include "platform/RuntimeException.h"

namespace toolkit {

void PL2Application::nextResponder(const std::shared_ptr<PL2Responder>& /*responder*/) {
    throw platform::TypeMismatchException();
}

void PL2Application::standardPlinthSetup() {
    // The toolkit fills this in: its class registry, then a new default theme made current.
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

}  // namespace toolkit
