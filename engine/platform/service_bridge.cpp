/*
 * Keeps a map from class, method and signature to a function, and runs calls through it. call()
 * parses the signature, looks the entry up, lets invoke() check the arguments and the returned
 * type, then logs the outcome, failed calls included. The current bridge is a global that
 * constructors set and destructors put back, so nested bridges should be destroyed in reverse
 * order of creation.
 */
#include "engine/platform/service_bridge.h"

#include "engine/core/log.h"
#include "engine/scene/stage.h"

namespace pc {

namespace {
ServiceBridge* g_currentBridge = nullptr;
}

// previous_ takes the old global before the body overwrites it. The default clock looks up the
// stage at the time of each call, so the bridge may be made before any stage; without one the time
// is 0.
ServiceBridge::ServiceBridge()
    : now_([] { return Stage::current() ? Stage::current()->time() : 0.0; }), previous_(g_currentBridge) {
    g_currentBridge = this;
}

ServiceBridge::~ServiceBridge() {
    if (g_currentBridge == this) g_currentBridge = previous_;
}

ServiceBridge* ServiceBridge::current() { return g_currentBridge; }

bool ServiceBridge::registerMethod(const std::string& cls, const std::string& method,
                                   const std::string& signature, Method fn) {
    BridgeSignature sig;
    if (!parseBridgeSignature(signature, sig) || !fn) {
        PC_LOGE("bridge: cannot register %s.%s: bad signature \"%s\"", cls.c_str(), method.c_str(),
                signature.c_str());
        return false;
    }
    // The signature is part of the key, so overloads of one method name live side by side.
    methods_[{cls, method, signature}] = Entry{std::move(sig), std::move(fn)};
    return true;
}

void ServiceBridge::unregisterClass(const std::string& cls) {
    for (auto it = methods_.begin(); it != methods_.end();)
        it = std::get<0>(it->first) == cls ? methods_.erase(it) : std::next(it);
}

void ServiceBridge::clear() { methods_.clear(); }

bool ServiceBridge::has(const std::string& cls, const std::string& method, const std::string& signature) const {
    return methods_.count({cls, method, signature}) > 0;
}

BridgeValue ServiceBridge::call(const std::string& cls, const std::string& method, const std::string& signature,
                                const std::vector<BridgeValue>& args) {
    std::string where = cls + "." + method + signature;
    BridgeSignature sig;
    // Stays default-made when the signature cannot be parsed, as there is then no return type to
    // take a neutral value from.
    BridgeValue result;
    if (!parseBridgeSignature(signature, sig)) {
        PC_LOGW("bridge: %s: malformed signature", where.c_str());
    } else {
        auto it = methods_.find({cls, method, signature});
        result = invoke(where, sig, it == methods_.end() ? nullptr : &it->second, args);
    }
    // Recorded once the method has returned, so a call made from inside a method is logged before
    // the call around it.
    log_.push_back({now_ ? now_() : 0.0, cls, method, signature, args, result});
    if (onCall) onCall(log_.back());
    return result;
}

BridgeValue ServiceBridge::invoke(const std::string& where, const BridgeSignature& sig, const Entry* e,
                                  const std::vector<BridgeValue>& args) {
    BridgeValue neutral = neutralValue(sig.result);
    if (!e) {
        PC_LOGW("bridge: no method %s", where.c_str());
        return neutral;
    }
    bool fits = args.size() == sig.args.size();
    // A wrong count leaves fits false and skips the loop, so sig.args is not read past its end.
    for (size_t i = 0; fits && i < args.size(); ++i) fits = typeOf(args[i]) == sig.args[i];
    if (!fits) {
        PC_LOGW("bridge: %s: arguments do not fit the signature", where.c_str());
        return neutral;
    }
    BridgeValue r = e->fn(args);
    // The result is checked too, so a caller can rely on getting the type its signature names.
    if (typeOf(r) != sig.result) {
        PC_LOGW("bridge: %s returned %s, expected %s", where.c_str(), bridgeTypeName(typeOf(r)),
                bridgeTypeName(sig.result));
        return neutral;
    }
    return r;
}

}  // namespace pc
