#include "tests/tools/child_fixture.h"

#include <stdlib.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "common/hand_indication.h"
#include "common/listeners.h"
#include "engine/action/composite_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "screens/trelli_setting_panal.h"
#include "tools/puppycare/monkey.h"
#include "tools/puppycare/program.h"

namespace pc::test {
namespace {

std::vector<Vec2>& recorded() {
    static std::vector<Vec2> points;
    return points;
}

// What random play reaches once the task is done.
class FixtureDone : public pc::Layer {
public:
    std::string className() const override { return "FixtureDone"; }
    std::string typeName() const override { return "FixtureDone"; }
};

Sprite* add(Node* parent, const char* file, Vec2 at) {
    auto s = Sprite::create(file);
    s->setPosition(at);
    parent->addChild(s);
    return s.get();
}

}  // namespace

const std::vector<Vec2>& ChildFixture::presses() { return recorded(); }

Ptr<Scene> ChildFixture::createScene(FixtureTask task, bool leave, bool panel) {
    recorded().clear();
    auto scene = Scene::create();
    auto layer = createNode<ChildFixture>();
    layer->build(task, leave, panel);
    scene->addChild(layer);
    return scene;
}

void ChildFixture::build(FixtureTask task, bool leave, bool panel) {
    task_ = task;
    leave_ = leave;
    add(this, "LSV_BG.png", Vec2(384, 512));
    target_ = add(this, "exit_popup_yes_button.png", kTarget);
    piece_ = add(this, "HM_Panel_Item_1.png", kPiece);
    next_ = add(this, "Trelli_btn_next.png", Vec2(712, 896));
    next_->setVisible(false);
    auto hint = Hand_Indication::create();
    addChild(hint, 10);
    if (panel) {
        auto p = Trelli_Setting_Panal::create();
        panel_ = p.get();
        addChild(p, 20);
    }
    switch (task) {
        case FixtureTask::Tap: hint->TapEffect(kTarget, 0.5f, 0.7f, -1, 0); break;
        case FixtureTask::DeadHint: hint->TapEffect(kNothing, 0.5f, 0.7f, -1, 0); break;
        case FixtureTask::Drop: hint->OneWayMove(kPiece, kWindow, 0, 0.5f, 0.7f, -1); break;
        case FixtureTask::Rub: hint->TowWayMove(kRubFrom, kRubTo, 0, 0.5f, 0.7f, -1); break;
    }
    pc::game::listenToTouches(this, {[this](Touch* t) { return began(t->getLocation()); },
                                     [this](Touch* t) { moved(t->getLocation()); },
                                     [this](Touch* t) { ended(t->getLocation()); }, nullptr, false});
}

bool ChildFixture::began(Vec2 at) {
    recorded().push_back(at);
    if (finished_) return true;
    if (task_ == FixtureTask::Tap || task_ == FixtureTask::DeadHint) {
        if (target_->getBoundingBox().containsPoint(at) && ++count_ == kTapsNeeded) done();
    } else if (task_ == FixtureTask::Drop) {
        carrying_ = piece_->getBoundingBox().containsPoint(at);
    } else {
        rubbing_ = true;
    }
    return true;
}

void ChildFixture::moved(Vec2 at) {
    if (finished_) return;
    if (carrying_) piece_->setPosition(at);
    const bool onStrip = at.x >= kRubFrom.x - 20 && at.x <= kRubTo.x + 20 && std::abs(at.y - kRubFrom.y) <= 30;
    if (task_ == FixtureTask::Rub && rubbing_ && onStrip && ++count_ == kRubMoves) done();
}

void ChildFixture::ended(Vec2 at) {
    rubbing_ = false;
    if (!carrying_ || finished_) return;
    carrying_ = false;
    piece_->setPosition(kPiece);
    if (at.distance(kWindow) <= kWindowReach && ++count_ == kDropsNeeded) done();
}

void ChildFixture::done() {
    finished_ = true;
    // With the panel, its own next button leads on (through the loading screen).
    if (panel_)
        panel_->Level_Complatestn();
    else
        next_->setVisible(true);
    if (!leave_) return;
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([] {
                                    auto scene = Scene::create();
                                    scene->addChild(createNode<FixtureDone>());
                                    Stage::current()->replaceScene(scene);
                                })}));
}

pc::cli::Options fixtureOptions(const std::string& scene) {
    std::string folder = (std::filesystem::temp_directory_path() / "pc-child-XXXXXX").string();
    EXPECT_NE(::mkdtemp(folder.data()), nullptr);
    pc::cli::Options o;
    o.headless = true;
    o.assets = PC_TEST_ASSETS;
    o.dataDir = folder;
    o.scene = scene;  // the default is a plain first screen; the fixture replaces it
    return o;
}

void startOnFixture(pc::cli::Launcher& launcher, FixtureTask task, bool leave, bool panel) {
    pc::cli::Program* p = launcher.first();
    ASSERT_NE(p, nullptr);
    p->stage().replaceScene(ChildFixture::createScene(task, leave, panel));
    p->frames(1);
}

}  // namespace pc::test
