/*
 * Delivers messages and calls by name, searches responder chains, and resolves target codes to
 * views by walking the application's windows. The application, seen as a PL2WindowList, gives the
 * windows front to back. Each window that is a PL2ViewHost is asked for its focus view or for a
 * view by name, and dotted paths are walked one host at a time. The default notification center
 * lives in one function-local static that reset clears.
 */
#include "toolkit/messaging/Plinth2Engine.h"

#include <unordered_set>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/values/FourCharCode.h"
#include "platform/values/RuntimeException.h"
#include "platform/values/Text.h"
#include "toolkit/messaging/PL2HostedView.h"
#include "toolkit/messaging/PL2MenuItemContext.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/PL2NotificationCenter.h"
#include "toolkit/messaging/PL2Object.h"
#include "toolkit/messaging/PL2Responder.h"
#include "toolkit/messaging/PL2ViewHost.h"
#include "toolkit/messaging/PL2WindowList.h"

namespace toolkit {

namespace {

using platform::FourCharCode;
using platform::Object;

// A dynamic_pointer_cast that shares ownership with object; it gives nullptr when object is nil or
// not a T.
template <typename T, typename U>
std::shared_ptr<T> As(const std::shared_ptr<U>& object) {
    return std::dynamic_pointer_cast<T>(object);
}

// A responder that is not also an Object becomes nullptr, which ends SearchChain's walk.
std::shared_ptr<Object> Root(const std::shared_ptr<PL2Responder>& responder) {
    return As<Object>(responder);
}

// The first object of the chain from start (start, then each next responder) that answers name.
// Objects that are not PL2Objects are passed over; a chain that loops ends where it closes.
std::shared_ptr<PL2Object> SearchChain(std::shared_ptr<Object> current, const std::string& name) {
    // The addresses already passed. With A to B to A, A and B are each asked once, the second
    // insert of A fails, and the search gives nullptr.
    std::unordered_set<const Object*> visited;
    while (current && visited.insert(current.get()).second) {
        // An object that is no PL2Object is not asked, but its chain is still followed when it is
        // a responder.
        if (auto object = As<PL2Object>(current); object && object->respondsToMethod(name)) {
            return object;
        }
        const auto responder = As<PL2Responder>(current);
        // An object that is not a responder has no next link, so the chain ends with it.
        if (!responder) {
            return nullptr;
        }
        current = Root(responder->nextResponder());
    }
    return nullptr;
}

const PL2WindowList* Windows() {
    // This is nullptr when no application is current or it does not list windows, and then every
    // window search here finds nothing.
    return dynamic_cast<const PL2WindowList*>(platform::Application::Current());
}

// Searches the front window's focus chain, then the window's own chain.
std::shared_ptr<PL2Object> SearchFromFrontWindow(const std::string& name) {
    const PL2WindowList* windows = Windows();
    if (windows == nullptr || windows->toolkitWindowCount() == 0) {
        return nullptr;
    }
    // Index 0 is the frontmost window; only it is searched, even when later windows hold an
    // answer.
    const std::shared_ptr<Object> front = windows->toolkitWindow(0);
    if (const auto host = As<PL2ViewHost>(front)) {
        if (const auto focus = As<Object>(host->focusedView())) {
            if (auto found = SearchChain(focus, name)) {
                return found;
            }
        }
    }
    if (As<PL2Responder>(front)) {
        return SearchChain(front, name);
    }
    return nullptr;
}

// A search with no context from the host's focus view; the front window's search when the host
// has none.
std::shared_ptr<PL2Object> SearchFromFocusOf(const PL2ViewHost& host, const std::string& name) {
    // A host without a focus view does not end the search; it falls back to the front window,
    // which need not be this host's window.
    if (const auto focus = As<Object>(host.focusedView())) {
        return SearchChain(focus, name);
    }
    return SearchFromFrontWindow(name);
}

// Walks the windows front to back, the count read afresh before each, and returns the first
// answer that ask gives for a window that hosts views.
template <typename Ask>
std::shared_ptr<PL2HostedView> FirstFromWindows(Ask ask) {
    const PL2WindowList* windows = Windows();
    if (windows == nullptr) {
        return nullptr;
    }
    // The count is read on every pass, so if the list shrinks while ask runs, the walk stops at
    // the new count.
    for (int64_t i = 0; i < windows->toolkitWindowCount(); ++i) {
        if (const auto host = As<PL2ViewHost>(windows->toolkitWindow(i))) {
            if (auto found = ask(host)) {
                return found;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<PL2Object> AsObject(const std::shared_ptr<PL2HostedView>& view) {
    return As<PL2Object>(view);
}

// A host taken as the PL2Object it must also be; IllegalCastException otherwise.
std::shared_ptr<PL2Object> HostAsObject(const std::shared_ptr<PL2ViewHost>& host) {
    // A nil host is an ordinary miss; only a live host that is not a PL2Object raises.
    if (!host) {
        return nullptr;
    }
    auto object = As<PL2Object>(host);
    if (!object) {
        throw platform::IllegalCastException("The host is not a toolkit object.");
    }
    return object;
}

std::shared_ptr<PL2Object> FocusOf(const std::shared_ptr<PL2ViewHost>& host) {
    // The focus view must also be a PL2Object; one that is not reads as nullptr.
    return host ? AsObject(host->focusedView()) : nullptr;
}

std::shared_ptr<PL2Object> NamedIn(const std::shared_ptr<PL2ViewHost>& host,
                                   const std::string& name) {
    return host ? AsObject(host->viewNamed(name, true, false)) : nullptr;
}

}  // namespace

void Plinth2Engine::PL2SendMessage(const std::shared_ptr<PL2Object>& sender,
                                   const std::shared_ptr<PL2Object>& target,
                                   const std::shared_ptr<PL2Message>& message) {
    if (!message) {
        throw platform::NilObjectException();
    }
    if (!target) {
        throw platform::OutOfBoundsException();
    }
    target->PL2Object_Action(sender, message);
}

void Plinth2Engine::PL2ForwardMessage(const std::shared_ptr<PL2Object>& forwarder,
                                      const std::shared_ptr<PL2Object>& sender,
                                      const std::shared_ptr<PL2Object>& target,
                                      const std::shared_ptr<PL2Message>& message) {
    if (!message) {
        throw platform::NilObjectException();
    }
    // The target is checked before the forwarder, so a forward to oneself with no target reads
    // NoTarget, not Refused.
    if (!target) {
        message->result = PL2MessageResult::NoTarget;
        return;
    }
    if (forwarder && Object::Same(forwarder, sender)) {
        message->result = PL2MessageResult::Refused;
        return;
    }
    target->PL2Object_Action(sender, message);
}

platform::Variant Plinth2Engine::PL2MessageSend(const std::shared_ptr<PL2Object>& object,
                                                const std::string& name,
                                                const platform::VariantArray& params) {
    if (!object) {
        throw platform::NilObjectException();
    }
    return object->performMethod(name, params);
}

bool Plinth2Engine::PL2MessageFound(const std::shared_ptr<PL2Object>& object,
                                    const std::string& name) {
    if (!object) {
        throw platform::NilObjectException();
    }
    return object->respondsToMethod(name);
}

platform::Variant Plinth2Engine::PL2MessageFindResponder(const platform::Variant& start,
                                                         const std::string& name,
                                                         const platform::Variant& context) {
    if (name.empty()) {
        throw platform::NilObjectException();
    }
    // A start, once given, is the only search. A start that is not an object, or whose chain has
    // no answer, gives nil without falling back to context.
    if (!start.IsNil()) {
        return start.IsObject() ? platform::Variant(SearchChain(start.ObjectValue(), name))
                                : platform::Variant();
    }
    if (context.IsNil()) {
        return SearchFromFrontWindow(name);
    }
    const std::shared_ptr<Object> object = context.IsObject() ? context.ObjectValue() : nullptr;
    // The tests run in order and a miss falls through. An object that is both host and view tries
    // its own focus first, then its root host's, then the rest.
    if (const auto host = As<PL2ViewHost>(object)) {
        if (auto found = SearchFromFocusOf(*host, name)) {
            return found;
        }
    }
    if (const auto view = As<PL2HostedView>(object)) {
        // viewHost(false) is the host the view is shown in. Its rootHost is asked for a focus
        // view, with the front window as the fallback when the root has none.
        if (const auto shownIn = view->viewHost(false)) {
            if (const auto root = shownIn->rootHost()) {
                if (auto found = SearchFromFocusOf(*root, name)) {
                    return found;
                }
            }
        }
    }
    // A menu item context always searches from the front window and returns, so its own responder
    // chain is never reached.
    if (As<PL2MenuItemContext>(object)) {
        return SearchFromFrontWindow(name);
    }
    if (As<PL2Responder>(object)) {
        return SearchChain(object, name);
    }
    return {};
}

std::shared_ptr<PL2Object> Plinth2Engine::PL2FindTargetObject(
    int64_t code, const std::string& name, const std::shared_ptr<PL2Object>& context) {
    // Either cast may fail. A context that is neither view nor host resolves only the codes that
    // ignore it: 'fapp', 'inap', 'app ' and 'papp'.
    const auto view = As<PL2HostedView>(context);
    const auto host = As<PL2ViewHost>(context);
    // Both lambdas dereference view, so each case calls them only after checking view.
    const auto shownIn = [&view] { return view->viewHost(false); };
    const auto root = [&view] { return view->viewHost(true); };

    switch (code) {
        case FourCharCode("fapp"):
            return AsObject(PL2ApplicationFocusView());
        case FourCharCode("fprt"):
            // 'fprt' takes the focus of the host the context view sits in; 'fslf' takes the focus
            // of the context itself as a host.
            return view ? FocusOf(shownIn()) : nullptr;
        case FourCharCode("fslf"):
            return FocusOf(host);
        case FourCharCode("ftop"):
            return view ? FocusOf(root()) : nullptr;
        case FourCharCode("inap"):
            return !name.empty() ? AsObject(PL2ApplicationFindViewByName(name, true, false))
                                 : nullptr;
        case FourCharCode("inpt"):
            return view && !name.empty() ? NamedIn(shownIn(), name) : nullptr;
        case FourCharCode("insf"):
            return !name.empty() ? NamedIn(host, name) : nullptr;
        case FourCharCode("intp"):
            return view && !name.empty() ? NamedIn(root(), name) : nullptr;
        case FourCharCode("app "):
            return As<PL2Object>(App());
        case FourCharCode("parn"):
            // A view's host that is not a PL2Object raises IllegalCastException from HostAsObject
            // instead of reading nullptr.
            return view ? HostAsObject(shownIn()) : nullptr;
        case FourCharCode("top "):
            return view ? HostAsObject(root()) : nullptr;
        case FourCharCode("papp"):
            return !name.empty() ? AsObject(PL2ApplicationFindViewByPath(name, true, false))
                                 : nullptr;
        case FourCharCode("pprt"):
            // Any name is passed on. An empty one gives nullptr inside PL2FindViewByPath before
            // the host is read, while a name with a nil host raises NilObjectException there.
            return view ? AsObject(PL2FindViewByPath(shownIn(), name)) : nullptr;
        case FourCharCode("pslf"):
            return host && !name.empty() ? AsObject(PL2FindViewByPath(host, name)) : nullptr;
        case FourCharCode("ptop"):
            return view ? AsObject(PL2FindViewByPath(root(), name)) : nullptr;
        default:
            return nullptr;
    }
}

namespace {
std::shared_ptr<PL2NotificationCenter>& DefaultCenter() {
    // The static is a pointer, not a center, so reset can drop it and the next
    // PL2DefaultNotificationCenter call builds a fresh one.
    static std::shared_ptr<PL2NotificationCenter> center;
    return center;
}
}  // namespace

std::shared_ptr<PL2NotificationCenter> Plinth2Engine::PL2DefaultNotificationCenter() {
    std::shared_ptr<PL2NotificationCenter>& center = DefaultCenter();
    if (!center) {
        center = std::make_shared<PL2NotificationCenter>();
    }
    return center;
}

void Plinth2Engine::resetDefaultNotificationCenter() {
    DefaultCenter().reset();
}

std::shared_ptr<Object> Plinth2Engine::App() {
    auto* root = dynamic_cast<Object*>(platform::Application::Current());
    // shared_from_this hands back a pointer that shares the application object's existing
    // ownership.
    return root ? root->shared_from_this() : nullptr;
}

std::shared_ptr<PL2HostedView> Plinth2Engine::PL2ApplicationFocusView() {
    return FirstFromWindows(
        [](const std::shared_ptr<PL2ViewHost>& host) { return host->focusedView(); });
}

std::shared_ptr<PL2HostedView> Plinth2Engine::PL2ApplicationFindViewByName(const std::string& name,
                                                                           bool deep,
                                                                           bool visibleOnly) {
    return FirstFromWindows([&](const std::shared_ptr<PL2ViewHost>& host) {
        return host->viewNamed(name, deep, visibleOnly);
    });
}

std::shared_ptr<PL2HostedView> Plinth2Engine::PL2ApplicationFindViewByPath(const std::string& path,
                                                                           bool /*deep*/,
                                                                           bool /*visibleOnly*/) {
    return FirstFromWindows(
        [&](const std::shared_ptr<PL2ViewHost>& host) { return PL2FindViewByPath(host, path); });
}

std::shared_ptr<PL2HostedView> Plinth2Engine::PL2FindViewByPath(
    const std::shared_ptr<PL2ViewHost>& host, const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    // Empty components stay, as empty names.
    const std::vector<std::string_view> components = platform::Text::Split(path, '.');
    // The empty path has already returned, so only a path with components reaches this check.
    if (!host) {
        throw platform::NilObjectException();
    }
    std::shared_ptr<PL2ViewHost> searched = host;
    // The loop ends only at the last component, so Split must give at least one. Returning before
    // the cast lets the last step be any view, not only a host.
    for (size_t i = 0;; ++i) {
        // Each step searches the full depth below the current host. For example, "a.b" finds a b
        // anywhere under the first a found, hidden views included.
        auto found = searched->viewNamed(std::string(components[i]), true, false);
        if (i + 1 == components.size()) {
            return found;
        }
        // A middle component that names nothing, or names a view that hosts no views, ends the
        // walk with nullptr.
        searched = As<PL2ViewHost>(found);
        if (!searched) {
            return nullptr;
        }
    }
}

}  // namespace toolkit
