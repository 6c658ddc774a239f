/*
 * Drives a Button with simulated presses, moves and releases and checks the phases it reports, the
 * picture it shows and its scale. SetUp hangs the button under a holder node in the scene and
 * gives it a listener that adds one word to events for each phase. Tests then compare that list
 * with the expected one. The list only grows, so tests that run several cases clear it before
 * each.
 */
#include "engine/ui/button.h"

#include "tests/engine/ui/ui_fixture.h"

using namespace pc;

namespace {

// The switch has no default, so a compiler can warn when a phase is added without a word for it.
// The "?" is for a value outside the enumerators.
const char* name(Widget::TouchEventType t) {
    switch (t) {
        case Widget::TouchEventType::Began: return "began";
        case Widget::TouchEventType::Moved: return "moved";
        case Widget::TouchEventType::Ended: return "ended";
        case Widget::TouchEventType::Canceled: return "canceled";
    }
    return "?";
}

struct ButtonTest : test::UiTest {
    // Plain pointers: the handles made in SetUp end with it, and after that the scene tree keeps
    // both nodes alive.
    Button* button = nullptr;
    Node* holder = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        auto parent = Node::create();
        scene_->addChild(parent);
        holder = parent.get();
        auto b = Button::create("btn.png", "btn_on.png", "btn_off.png");
        b->setPosition(300, 400);  // covers (250..350, 375..425)
        b->addTouchEventListener([this](Node*, Widget::TouchEventType t) { events.push_back(name(t)); });
        parent->addChild(b);
        button = b.get();
    }
};

TEST_F(ButtonTest, TakesItsSizeFromTheNormalPicture) {
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    EXPECT_EQ(button->getBoundingBox(), Rect(250, 375, 100, 50));
}

TEST_F(ButtonTest, ReportsTheTouchPhases) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press, moves..., release
        std::vector<std::string> expected;
    };
    // The corner (250, 375) still counts as inside, while x = 249 is one unit out. A touch that
    // began outside reports nothing even when it slides on, and one lifted outside ends as
    // canceled, not ended.
    const Case cases[] = {
        {"tap", {{300, 400}, {300, 400}}, {"began", "ended"}},
        {"tap on the edge", {{250, 375}, {250, 375}}, {"began", "ended"}},
        {"slide within", {{260, 390}, {340, 410}, {330, 400}}, {"began", "moved", "ended"}},
        {"lift outside", {{300, 400}, {500, 400}, {500, 400}}, {"began", "moved", "canceled"}},
        {"press outside", {{249, 400}, {300, 400}, {300, 400}}, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        h.press(c.path.front().x, c.path.front().y);
        // Sends the points between first and last as moves. A tap has two points, so 1 + 1 < 2
        // fails at once and no move is sent.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h.move(c.path[i].x, c.path[i].y);
        h.release(c.path.back().x, c.path.back().y);
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(ButtonTest, TakesNoTouchWhenOffOrHidden) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true: switch it off
    };
    const Case cases[] = {
        {"disabled", [this](bool off) { button->setEnabled(!off); }},
        {"touch disabled", [this](bool off) { button->setTouchEnabled(!off); }},
        {"hidden", [this](bool off) { button->setVisible(!off); }},
        {"hidden parent", [this](bool off) { holder->setVisible(!off); }},
    };
    for (const Case& c : cases) {
        events.clear();
        c.set(true);
        h.tap(300, 400);
        EXPECT_TRUE(events.empty()) << c.name;
        // Switching back on and tapping again proves that the silence came from this switch, and
        // leaves the button working for the next case.
        c.set(false);
        h.tap(300, 400);
        EXPECT_EQ(events.size(), 2u) << c.name;
    }
}

TEST_F(ButtonTest, ShowsThePressedPictureWhileHeldOverIt) {
    auto shown = [&] {
        // The pictures are children of the button, so the visible child tells which one is on
        // show.
        for (auto& c : button->getChildren())
            if (c->isVisible()) return c->resourceName();
        return std::string();
    };
    EXPECT_EQ(shown(), "btn.png");
    h.press(300, 400);
    EXPECT_EQ(shown(), "btn_on.png");
    EXPECT_TRUE(button->isHighlighted());
    // Sliding off brings back the normal picture while the finger is still down; sliding on again
    // restores the pressed one.
    h.move(500, 400);
    EXPECT_EQ(shown(), "btn.png");
    h.move(310, 400);
    EXPECT_EQ(shown(), "btn_on.png");
    h.release(310, 400);
    EXPECT_EQ(shown(), "btn.png");
    button->setEnabled(false);
    EXPECT_EQ(shown(), "btn_off.png");
}

TEST_F(ButtonTest, ZoomsWhilePressedOnlyWhenAsked) {
    button->setScale(2);
    h.press(300, 400);
    EXPECT_FLOAT_EQ(button->getScale(), 2);
    h.release(300, 400);
    button->setPressedActionEnabled(true);
    h.press(300, 400);
    // The zoom multiplies the button's own scale of 2 instead of replacing it, and the release
    // must bring back exactly 2.
    EXPECT_FLOAT_EQ(button->getScaleX(), 2 * (1 + Button::kDefaultZoom));
    h.release(300, 400);
    EXPECT_FLOAT_EQ(button->getScaleX(), 2);
}

TEST_F(ButtonTest, SwallowsTheTouchItTakes) {
    // A listener on a node behind the button.
    auto behind = Node::create();
    scene_->addChild(behind, -1);
    int heardBehind = 0;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++heardBehind, true; };
    h.stage().events().addTouchListener(l, behind.get());
    h.tap(300, 400);
    EXPECT_EQ(heardBehind, 0);
    // This tap misses the button and is heard, which shows that the listener works and that the
    // button kept the first tap from it.
    h.tap(10, 10);
    EXPECT_EQ(heardBehind, 1);
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
    // This listener takes the place of the one from SetUp; with both active, a tap would add four
    // words, not two.
    button->addTouchEventListener([this](Node* sender, Widget::TouchEventType t) {
        // The button leaves the tree inside its own callback, yet the next line still uses the
        // lambda's captures, so the callback has to outlive the removal.
        if (t == Widget::TouchEventType::Ended) sender->removeFromParent();
        events.push_back(name(t));
    });
    h.tap(300, 400);
    EXPECT_EQ(events, (std::vector<std::string>{"began", "ended"}));
    EXPECT_TRUE(holder->getChildren().empty());
    h.tap(300, 400);
    EXPECT_EQ(events.size(), 2u);
}

}  // namespace
