#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace toolkit {

class PL2HostedView;
class PL2Message;
class PL2NotificationCenter;
class PL2Object;
class PL2ViewHost;

// The engine that carries messages and calls by name between toolkit objects, resolves target
// codes, and keeps the default notification center. Delivery is synchronous: every function
// returns after the receiver has.
class Plinth2Engine {
public:
    // Hands message to target's PL2Object_Action with sender (may be nullptr). A nil message
    // raises NilObjectException, then a nil target OutOfBoundsException; nothing is delivered.
    static void PL2SendMessage(const std::shared_ptr<PL2Object>& sender,
                               const std::shared_ptr<PL2Object>& target,
                               const std::shared_ptr<PL2Message>& message);
    // Passes on, for forwarder, a message that sender first sent: to target with sender still
    // the sender. A nil message raises NilObjectException; a nil target sets result NoTarget; a
    // forwarder that is the sender itself (not nil) sets result Refused; neither delivers.
    static void PL2ForwardMessage(const std::shared_ptr<PL2Object>& forwarder,
                                  const std::shared_ptr<PL2Object>& sender,
                                  const std::shared_ptr<PL2Object>& target,
                                  const std::shared_ptr<PL2Message>& message);
    // object's performMethod(name, params), and its result; a nil object raises
    // NilObjectException. Whatever the callee raises passes on.
    static platform::Variant PL2MessageSend(const std::shared_ptr<PL2Object>& object,
                                            const std::string& name,
                                            const platform::VariantArray& params = {});
    // object's respondsToMethod(name); a nil object raises NilObjectException.
    static bool PL2MessageFound(const std::shared_ptr<PL2Object>& object, const std::string& name);
    // The first object that answers name, or nil: along the responder chain from start when
    // there is one; otherwise from the focus that context gives (a host's focus view, the focus
    // view of a view's root host, the front window's for a menu item), falling back to a
    // responder context's own chain. With neither, from the front window's focus view and then
    // the front window itself. An empty name raises NilObjectException. A chain that comes back
    // to an object it has passed ends the search there.
    static platform::Variant PL2MessageFindResponder(const platform::Variant& start,
                                                     const std::string& name,
                                                     const platform::Variant& context);
    // The object that the target code stands for now, for context (the sender; may be nullptr),
    // or nullptr. Codes: 'fapp' 'fprt' 'fslf' 'ftop' a focus view, 'inap' 'inpt' 'insf' 'intp' a
    // view by name, 'papp' 'pprt' 'pslf' 'ptop' a view by dotted path, and 'app ', 'parn', 'top '
    // the application, the context view's host and its root host; the rest of each code names
    // where: the application, the context view's host, the context host itself, or the root host.
    static std::shared_ptr<PL2Object> PL2FindTargetObject(
        int64_t code, const std::string& name, const std::shared_ptr<PL2Object>& context);

    // The one center of the process, made by the first call.
    static std::shared_ptr<PL2NotificationCenter> PL2DefaultNotificationCenter();
    // Lets the default center go, so that the next call makes a new one: between tests, and when
    // the application quits.
    static void resetDefaultNotificationCenter();

    // The application object, or nullptr.
    static std::shared_ptr<platform::Object> App();
    // The focus view of the frontmost window that hosts views and has one, or nullptr.
    static std::shared_ptr<PL2HostedView> PL2ApplicationFocusView();
    // The first view called name that a window, front to back, holds, or nullptr.
    static std::shared_ptr<PL2HostedView> PL2ApplicationFindViewByName(const std::string& name,
                                                                       bool deep, bool visibleOnly);
    // The first view at the dotted path that a window, front to back, holds, or nullptr. The
    // flags are not read.
    static std::shared_ptr<PL2HostedView> PL2ApplicationFindViewByPath(const std::string& path,
                                                                       bool deep, bool visibleOnly);
    // The view at a dotted path below host: each component is a view name searched at any depth
    // below the host found so far ("a." is the view with the empty name inside a). The empty
    // path gives nullptr; a nil host with a component raises NilObjectException.
    static std::shared_ptr<PL2HostedView> PL2FindViewByPath(
        const std::shared_ptr<PL2ViewHost>& host, const std::string& path);
};

}  // namespace toolkit
