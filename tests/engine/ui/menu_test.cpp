/*
 * Drives a Menu of two image items with simulated touches and checks which callback fires, which
 * picture each item shows and which touches the menu leaves to others. SetUp places the items left
 * and right of the menu's centre under a holder node, and each callback adds its own word to
 * events. The item under the finger at release decides the result, so most paths are judged by
 * where they end.
 */
#include "engine/ui/menu.h"

#include "engine/scene/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace pc;

namespace {

struct MenuTest : test::UiTest {
    // As plain pointers these depend on the scene tree, which keeps the nodes alive once the
    // handles in SetUp are gone.
    Menu* menu = nullptr;
    MenuItemImage* left = nullptr;
    MenuItemImage* right = nullptr;
    Node* holder = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        auto parent = Node::create();
        scene_->addChild(parent);
        holder = parent.get();
        auto a = MenuItemImage::create("item.png", "item_on.png", "item_off.png",
                                       [this](Node*) { events.push_back("left"); });
        auto b = MenuItemImage::create("item.png", "item_on.png", [this](Node*) { events.push_back("right"); });
        // Offsets from the menu's place, the middle of the design space.
        a->setPosition(-100, 0);  // (244..324, 492..532)
        // The menu stands at (384, 512), so this item is centred on x = 384 + 100 = 484; with a
        // picture of 80 by 40 it reaches 40 to each side and 20 up and down.
        b->setPosition(100, 0);   // (444..524, 492..532)
        auto m = Menu::create({a, b});
        parent->addChild(m);
        menu = m.get();
        left = a.get();
        right = b.get();
    }
    std::string shown(MenuItemImage* item) {
        for (Sprite* s : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()})
            if (s->isVisible()) return s->resourceName();
        return "";
    }
};

TEST_F(MenuTest, FiresOnReleaseOverTheSelectedItem) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        std::vector<std::string> expected;
    };
    // What counts is the item under the finger at release, not the one pressed: a slide from left
    // to right fires right alone. Leaving and coming back still fires, as (300, 520) is inside the
    // left item, while x = 384 lies in the gap between 324 and 444.
    const Case cases[] = {
        {"tap", {{284, 512}, {284, 512}}, {"left"}},
        {"tap the other", {{484, 512}, {484, 512}}, {"right"}},
        {"slide to the other item", {{284, 512}, {484, 512}, {484, 512}}, {"right"}},
        {"off and back", {{284, 512}, {100, 100}, {300, 520}, {300, 520}}, {"left"}},
        {"lift outside", {{284, 512}, {100, 100}, {100, 100}}, {}},
        {"between items", {{384, 512}, {384, 512}}, {}},
    };
    for (const Case& c : cases) {
        events.clear();
        h.press(c.path.front().x, c.path.front().y);
        for (size_t i = 1; i + 1 < c.path.size(); ++i) h.move(c.path[i].x, c.path[i].y);
        h.release(c.path.back().x, c.path.back().y);
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(MenuTest, ItemUnderTheFingerShowsItsSelectedPicture) {
    h.press(284, 512);
    EXPECT_EQ(shown(left), "item_on.png");
    EXPECT_EQ(shown(right), "item.png");
    h.move(484, 512);
    EXPECT_EQ(shown(left), "item.png");
    EXPECT_EQ(shown(right), "item_on.png");
    // The release lands outside both items, with no move before it, and must still put the right
    // one back to its normal picture.
    h.release(600, 900);
    EXPECT_EQ(shown(right), "item.png");
    left->setEnabled(false);
    EXPECT_EQ(shown(left), "item_off.png");
}

TEST_F(MenuTest, HiddenOrDisabledNeverFires) {
    struct Case {
        const char* name;
        std::function<void(bool)> set;  // true: hide or disable
    };
    const Case cases[] = {
        {"disabled item", [this](bool off) { left->setEnabled(!off); }},
        {"hidden item", [this](bool off) { left->setVisible(!off); }},
        {"hidden menu", [this](bool off) { menu->setVisible(!off); }},
        {"hidden ancestor", [this](bool off) { holder->setVisible(!off); }},
        {"disabled menu", [this](bool off) { menu->setEnabled(!off); }},
    };
    for (const Case& c : cases) {
        events.clear();
        c.set(true);
        h.tap(284, 512);
        EXPECT_TRUE(events.empty()) << c.name;
        c.set(false);
        // A second tap with the switch undone has to fire, so the silence before it came from the
        // switch and nothing stays behind for the next case.
        h.tap(284, 512);
        EXPECT_EQ(events, std::vector<std::string>{"left"}) << c.name;
    }
}

TEST_F(MenuTest, HidingWhileHeldStopsTheCallback) {
    h.press(284, 512);
    // The item was already selected when its ancestor was hidden, so the check at press time is
    // not enough: visibility has to count at release too.
    holder->setVisible(false);
    h.release(284, 512);
    EXPECT_TRUE(events.empty());
}

TEST_F(MenuTest, ATouchBesideTheItemsReachesListenersBehind) {
    auto behind = Node::create();
    scene_->addChild(behind, -1);
    int heard = 0;
    auto l = TouchListener::create();
    l->onTouchBegan = [&](Touch*, Event*) { return ++heard, true; };
    h.stage().events().addTouchListener(l, behind.get());
    h.tap(284, 512);
    // This tap falls in the gap, so the menu must not claim it and the listener behind counts 1.
    // The tap before it hit the left item and stayed with the menu.
    h.tap(384, 512);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(events, std::vector<std::string>{"left"});
}

}  // namespace
