// The service bridge: the registry through which the game calls the phone's
// side (adverts, rating, more-apps). Static methods are registered and looked
// up by class name, method name and signature. Calling a method nobody
// registered, or calling with arguments that do not fit the signature, logs
// one line and returns the neutral value of the signature's return type, so
// the game runs the same with every service switched off.
//
// Every call is recorded {t, class, method, signature, args, result} for the
// state dump; t comes from the time source (the stage's virtual time unless
// set otherwise).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/bridge_value.h"

namespace pc {

struct BridgeCall {
    double t = 0;
    std::string cls, method, signature;
    std::vector<BridgeValue> args;
    BridgeValue result;
};

class ServiceBridge {
public:
    using Method = std::function<BridgeValue(const std::vector<BridgeValue>& args)>;

    // The program owns the bridge; creating one makes it current, so the
    // game's bridge classes find it (destroying it restores the one before).
    ServiceBridge();
    ~ServiceBridge();
    ServiceBridge(const ServiceBridge&) = delete;
    ServiceBridge& operator=(const ServiceBridge&) = delete;
    static ServiceBridge* current();

    // False (and logged) for a malformed signature. Registering the same
    // key again replaces the method.
    bool registerMethod(const std::string& cls, const std::string& method, const std::string& signature,
                        Method fn);
    void unregisterClass(const std::string& cls);
    void clear();
    bool has(const std::string& cls, const std::string& method, const std::string& signature) const;

    BridgeValue call(const std::string& cls, const std::string& method, const std::string& signature,
                     const std::vector<BridgeValue>& args = {});

    // The record of every call, oldest first.
    const std::vector<BridgeCall>& calls() const { return log_; }
    void clearCalls() { log_.clear(); }
    // Called after each call is recorded (the simulator's trace, tests).
    std::function<void(const BridgeCall&)> onCall;
    void setTimeSource(std::function<double()> now) { now_ = std::move(now); }

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        BridgeSignature sig;
        Method fn;
    };
    BridgeValue invoke(const std::string& where, const BridgeSignature& sig, const Entry* e,
                       const std::vector<BridgeValue>& args);

    std::map<Key, Entry> methods_;
    std::vector<BridgeCall> log_;
    std::function<double()> now_;
    ServiceBridge* previous_ = nullptr;
};

}  // namespace pc
