/*
 * Follows a service call from signature text to answer: the text is parsed into argument and
 * result types, a handler is found by class, method and signature, and its result or a neutral
 * value comes back and is recorded. The bridge tests register lambdas on a fresh ServiceBridge and
 * then look at results, call records or log lines. The last two tests cover the queue that carries
 * work from other threads to the frame loop, once through a HeadlessPlatform and once alone.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/stage.h"

using namespace pc;

namespace {

// Counts the log lines written while it lives.
struct LogCapture {
    // The sink writes here through a captured this, so the object must not move while it listens.
    // The destructor sets the sink to null, not to an earlier one, so captures must not be nested.
    std::vector<std::string> lines;
    LogCapture() {
        setLogSink([this](LogLevel, const std::string& s) { lines.push_back(s); });
    }
    ~LogCapture() { setLogSink(nullptr); }
};

TEST(BridgeSignature, ParsesArgumentsAndResult) {
    struct Case {
        const char* text;
        std::vector<BridgeType> args;
        BridgeType result;
    };
    const Case cases[] = {
        {"()V", {}, BridgeType::None},
        {"()Z", {}, BridgeType::Bool},
        {"(IIII)V", {BridgeType::Int, BridgeType::Int, BridgeType::Int, BridgeType::Int}, BridgeType::None},
        {"()Ljava/lang/String;", {}, BridgeType::String},
        {"(Ljava/lang/String;F)I", {BridgeType::String, BridgeType::Float}, BridgeType::Int},
    };
    for (const Case& c : cases) {
        BridgeSignature sig;
        ASSERT_TRUE(parseBridgeSignature(c.text, sig)) << c.text;
        EXPECT_EQ(sig.args, c.args) << c.text;
        EXPECT_EQ(sig.result, c.result) << c.text;
    }
}

TEST(BridgeSignature, RejectsMalformedText) {
    // The texts fail at different points: "(V)V" uses V as an argument, "(I" never closes, and
    // "()VV" has text left after a complete result.
    for (const char* bad : {"", "V", "()", "(V)V", "(I", "()VV", "()Q", "(Ljava/lang/Object;)V", "(I)Lfoo"}) {
        BridgeSignature sig;
        // A marker value: none of the texts holds an F, so a parser that wrote its output before
        // checking the whole text would be caught.
        sig.result = BridgeType::Float;
        EXPECT_FALSE(parseBridgeSignature(bad, sig)) << bad;
        EXPECT_EQ(sig.result, BridgeType::Float) << "left untouched: " << bad;
    }
}

TEST(ServiceBridge, CallsTheRegisteredMethodWithItsArguments) {
    ServiceBridge bridge;
    std::vector<BridgeValue> seen;
    bridge.registerMethod("Ads", "place", "(IIII)V", [&](const std::vector<BridgeValue>& a) {
        seen = a;
        return BridgeValue{};
    });
    bridge.registerMethod("Ads", "ready", "()Z", [](auto&) { return BridgeValue{true}; });
    bridge.call("Ads", "place", "(IIII)V", {1, 2, 3, 4});
    EXPECT_EQ(seen, (std::vector<BridgeValue>{1, 2, 3, 4}));
    EXPECT_EQ(bridge.call("Ads", "ready", "()Z"), BridgeValue{true});
}

TEST(ServiceBridge, SignatureIsPartOfTheKey) {
    ServiceBridge bridge;
    bridge.registerMethod("Ads", "height", "()I", [](auto&) { return BridgeValue{100}; });
    EXPECT_TRUE(bridge.has("Ads", "height", "()I"));
    EXPECT_FALSE(bridge.has("Ads", "height", "()F"));
    // The method exists with an int result, yet asking for a float misses it. The neutral value
    // follows the signature asked for, so 0.0f comes back and not 100.
    EXPECT_EQ(bridge.call("Ads", "height", "()F"), BridgeValue{0.0f});
}

TEST(ServiceBridge, UnknownOrMisfitCallsReturnTheNeutralValueAndLogOnce) {
    ServiceBridge bridge;
    bridge.registerMethod("Ads", "pair", "(IZ)Z", [](auto&) { return BridgeValue{true}; });
    // A method that answers with the wrong type counts as failed.
    bridge.registerMethod("Ads", "liar", "()I", [](auto&) { return BridgeValue{std::string("x")}; });
    struct Case {
        const char *cls, *method, *sig;
        std::vector<BridgeValue> args;
        BridgeValue expected;
    };
    // The expected value comes from the result type in the caller's signature: false, 0, 0.0f, an
    // empty string, or monostate for V. A signature that cannot be parsed names no result type, so
    // it also gives monostate.
    const Case cases[] = {
        {"Ads", "missing", "()Z", {}, false},
        {"Ads", "missing", "()I", {}, 0},
        {"Ads", "missing", "()F", {}, 0.0f},
        {"Ads", "missing", "()Ljava/lang/String;", {}, std::string()},
        {"Ads", "missing", "()V", {}, std::monostate{}},
        {"Nobody", "pair", "(IZ)Z", {1, true}, false},
        {"Ads", "pair", "(IZ)Z", {1}, false},           // too few
        {"Ads", "pair", "(IZ)Z", {true, 1}, false},     // wrong types
        {"Ads", "pair", "(IZ", {1, true}, std::monostate{}},  // malformed
        {"Ads", "liar", "()I", {}, 0},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so the count of one belongs to this call alone.
        LogCapture log;
        EXPECT_EQ(bridge.call(c.cls, c.method, c.sig, c.args), c.expected) << c.method << c.sig;
        EXPECT_EQ(log.lines.size(), 1u) << c.method << c.sig;
    }
    // The failed calls above have not disturbed the registration.
    EXPECT_EQ(bridge.call("Ads", "pair", "(IZ)Z", {1, true}), BridgeValue{true});
}

TEST(ServiceBridge, RejectsBadRegistrations) {
    ServiceBridge bridge;
    LogCapture log;
    EXPECT_FALSE(bridge.registerMethod("Ads", "x", "(Q)V", [](auto&) { return BridgeValue{}; }));
    EXPECT_FALSE(bridge.registerMethod("Ads", "y", "()V", nullptr));
    EXPECT_FALSE(bridge.has("Ads", "x", "(Q)V"));
    // One line for each refused registration; the has() query between them and this check adds
    // none.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(ServiceBridge, UnregisteringAClassLeavesTheOthers) {
    ServiceBridge bridge;
    auto one = [](auto&) { return BridgeValue{1}; };
    bridge.registerMethod("A", "f", "()I", one);
    bridge.registerMethod("A", "g", "()I", one);
    bridge.registerMethod("B", "f", "()I", one);
    bridge.unregisterClass("A");
    EXPECT_FALSE(bridge.has("A", "f", "()I"));
    EXPECT_FALSE(bridge.has("A", "g", "()I"));
    EXPECT_TRUE(bridge.has("B", "f", "()I"));
}

TEST(ServiceBridge, LogsEveryCallWithVirtualTime) {
    Stage stage;
    ServiceBridge bridge;
    bridge.registerMethod("Ads", "show", "(I)Z", [](auto&) { return BridgeValue{true}; });
    std::vector<std::string> hooked;
    bridge.onCall = [&](const BridgeCall& c) { hooked.push_back(c.method); };
    bridge.call("Ads", "show", "(I)Z", {7});
    // Thirty steps of 1/60 s put virtual time at 0.5, the time expected on the second record. The
    // first call came before any step, hence 0.0. The bridge is never handed the stage, yet its
    // records follow the stage's clock.
    for (int i = 0; i < 30; ++i) stage.step(1.f / 60);
    bridge.call("Ads", "gone", "()V");

    const auto& calls = bridge.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_DOUBLE_EQ(calls[0].t, 0.0);
    EXPECT_EQ(calls[0].cls, "Ads");
    EXPECT_EQ(calls[0].signature, "(I)Z");
    EXPECT_EQ(calls[0].args, std::vector<BridgeValue>{7});
    EXPECT_EQ(calls[0].result, BridgeValue{true});
    EXPECT_DOUBLE_EQ(calls[1].t, 0.5);
    EXPECT_EQ(calls[1].method, "gone");
    // A call that finds no handler is still recorded and still reaches onCall.
    EXPECT_EQ(calls[1].result, BridgeValue{});
    EXPECT_EQ(hooked, (std::vector<std::string>{"show", "gone"}));
}

TEST(MainThreadQueue, CallbacksFromOtherThreadsRunOnTheNextFrame) {
    Stage stage;
    HeadlessPlatform platform(stage);
    std::vector<uint64_t> ranAtFrame;
    std::thread outside([&] {
        // Only the post happens on the other thread. The posted lambda reads the stage when the
        // queue is drained, so no stage access crosses threads.
        for (int i = 0; i < 3; ++i) platform.mainQueue().post([&] { ranAtFrame.push_back(stage.frame()); });
    });
    // Joining first puts all three posts in the queue before the check below, which then shows
    // that posting alone runs nothing.
    outside.join();
    EXPECT_TRUE(ranAtFrame.empty());
    platform.runFrames(1);
    EXPECT_EQ(ranAtFrame, (std::vector<uint64_t>{0, 0, 0}));  // before the frame's step
}

TEST(MainThreadQueue, PostingWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue q;
    int runs = 0;
    q.post([&] {
        ++runs;
        q.post([&] { ++runs; });
    });
    // The inner post arrives while this drain is running. A drain that went on until the queue was
    // empty would return 2 here, and a callback that keeps reposting itself would never let it
    // finish.
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q.pending(), 1u);
    EXPECT_EQ(q.drain(), 1u);
    EXPECT_EQ(runs, 2);
}

}  // namespace
