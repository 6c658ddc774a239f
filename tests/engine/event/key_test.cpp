// Keys: every enabled listener gets every key, pressed and released, each
// listener switched on and off on its own; key names for scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/key.h"
#include "tests/support/harness.h"

using namespace pc;
using namespace pc::test;

namespace {

// Each listener writes its name, a plus or minus for press or release, and the key's name into one
// shared log, so a test can compare both who was called and in what order.
class KeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        h_.run(scene_);
    }
    // Without a node the listener is tied to the scene itself. The returned pointer lets a test
    // disable or remove the listener later.
    Ptr<KeyListener> listen(const std::string& name, Node* n = nullptr) {
        auto l = KeyListener::create();
        l->onKeyPressed = [this, name](KeyCode c, Event*) { log_.push_back(name + "+" + keyCodeName(c)); };
        l->onKeyReleased = [this, name](KeyCode c, Event*) { log_.push_back(name + "-" + keyCodeName(c)); };
        h_.stage().events().addKeyListener(l, n ? n : scene_.get());
        return l;
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log_);
        return out;
    }
    Harness h_;
    Ptr<Scene> scene_;
    std::vector<std::string> log_;
};

using Log = std::vector<std::string>;

TEST_F(KeyTest, EveryEnabledListenerGetsEveryKey) {
    listen("a");
    auto b = listen("b");
    listen("c");
    // The middle listener is switched off, so the log also shows that its neighbours on both sides
    // keep their places.
    b->setEnabled(false);
    for (KeyCode k : {KeyCode::Back, keyFromChar('x'), KeyCode::Space, KeyCode::F5}) h_.key(k);
    // The press reaches all enabled listeners before the release reaches any of them.
    EXPECT_EQ(take(), (Log{"a+back", "c+back", "a-back", "c-back", "a+x", "c+x", "a-x", "c-x", "a+space",
                           "c+space", "a-space", "c-space", "a+f5", "c+f5", "a-f5", "c-f5"}));
    // Switching back on restores the listener's old place between a and c, not a new one at the
    // end.
    b->setEnabled(true);
    h_.key(KeyCode::Enter);
    EXPECT_EQ(take(), (Log{"a+enter", "b+enter", "c+enter", "a-enter", "b-enter", "c-enter"}));
}

// Tries three separate blocks in turn and lifts each before the next: the hub's switch, a paused
// node, and a scene pushed on top. The final key proves the listener was only blocked, not lost.
TEST_F(KeyTest, SwitchPausedAndCoveredNodesBlockKeys) {
    Ptr<Node> n = Node::create();
    scene_->addChild(n);
    listen("n", n.get());
    h_.stage().events().setEnabled(false);
    h_.key(KeyCode::Back);
    EXPECT_TRUE(take().empty());
    h_.stage().events().setEnabled(true);
    n->pause();
    h_.key(KeyCode::Back);
    EXPECT_TRUE(take().empty());
    n->resume();
    h_.stage().pushScene(Scene::create());
    // A frame is run after each push or pop so that the scene change has taken hold before the key
    // is sent.
    h_.frames(1);
    h_.key(KeyCode::Back);
    EXPECT_TRUE(take().empty());
    h_.stage().popScene();
    h_.frames(1);
    h_.key(KeyCode::Back);
    EXPECT_EQ(take(), (Log{"n+back", "n-back"}));
}

TEST_F(KeyTest, ListenerAddedOrRemovedInsideAKeyCallback) {
    auto late = KeyListener::create();
    late->onKeyPressed = [this](KeyCode, Event*) { log_.push_back("late"); };
    Ptr<KeyListener> victim;
    auto first = KeyListener::create();
    // Captured by reference, because victim is filled in only after this listener is registered.
    // It must come first in order so that it can remove victim before victim's turn.
    first->onKeyPressed = [&](KeyCode, Event*) {
        log_.push_back("first");
        h_.stage().events().removeListener(victim.get());
        h_.stage().events().addKeyListener(late, scene_.get());
    };
    h_.stage().events().addKeyListener(first, scene_.get());
    victim = listen("victim");
    // Only a press is queued, so each round logs presses and no releases.
    h_.stage().queueKey(KeyCode::Back, true);
    h_.frames(1);
    // A removal counts at once, even for the key being delivered, while an added listener waits
    // for the next key.
    EXPECT_EQ(take(), (Log{"first"}));
    h_.stage().queueKey(KeyCode::Back, true);
    h_.frames(1);
    // The callback adds the same listener again on this second press, yet it is heard once.
    EXPECT_EQ(take(), (Log{"first", "late"}));
}

struct NameCase {
    const char* name;
    KeyCode code;
    const char* canonical;
};

// Lookup ignores case, and the name given back is lower case: PageUp is found and returned as
// pageup. Unknown names, including the empty one, give None.
TEST(KeyNames, NamesAndCodes) {
    const NameCase cases[] = {
        {"back", KeyCode::Back, "back"},     {"BACK", KeyCode::Back, "back"},
        {"a", keyFromChar('a'), "a"},        {"A", keyFromChar('a'), "a"},
        {"7", keyFromChar('7'), "7"},        {",", keyFromChar(','), ","},
        {"space", KeyCode::Space, "space"},  {"enter", KeyCode::Enter, "enter"},
        {"tab", KeyCode::Tab, "tab"},        {"menu", KeyCode::Menu, "menu"},
        {"f12", KeyCode::F12, "f12"},        {"PageUp", KeyCode::PageUp, "pageup"},
        {"left", KeyCode::Left, "left"},     {"", KeyCode::None, nullptr},
        {"nokey", KeyCode::None, nullptr},   {"ab", KeyCode::None, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyCodeFromName(c.name), c.code) << c.name;
        // Rows with a null canonical name check the lookup alone, since None has no name to
        // compare.
        if (c.canonical) {
            EXPECT_EQ(keyCodeName(c.code), c.canonical) << c.name;
        }
    }
}

TEST(KeyNames, EveryNamedKeyRoundTrips) {
    std::vector<KeyCode> codes{KeyCode::Back, KeyCode::Menu, KeyCode::Tab, KeyCode::Enter, KeyCode::Space};
    // Walks the enum by number, so the keys from Up to Alt must stay contiguous and each must have
    // a name that can be looked up. A key placed outside that span has to be added to the list
    // above.
    for (int k = static_cast<int>(KeyCode::Up); k <= static_cast<int>(KeyCode::Alt); ++k)
        codes.push_back(static_cast<KeyCode>(k));
    for (char c = 'a'; c <= 'z'; ++c) codes.push_back(keyFromChar(c));
    for (char c = '0'; c <= '9'; ++c) codes.push_back(keyFromChar(c));
    for (KeyCode code : codes) {
        std::string name = keyCodeName(code);
        EXPECT_EQ(keyCodeFromName(name), code) << name;
    }
    // Codes without a name still get a distinct, readable one.
    EXPECT_EQ(keyCodeName(KeyCode::Other), "key1999");
}

}  // namespace
