// A dress-up scene on the in-process harness, with silent audio, a store in
// a fresh folder and a bridge whose reward video can be paid out by hand;
// helpers tap the scene's own nodes the way a child's finger would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/dressup/puppy_dresssup_view.h"
#include "activities/dressup/watch_ad_popup.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/service_bridge.h"
#include "engine/scene/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/harness.h"

namespace pc::test {

// The services one run of the game has; a second Services on the same
// folder is a second launch.
struct Services {
    explicit Services(const std::string& dir);
    std::unique_ptr<AudioEngine> audio;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<ServiceBridge> bridge;
    int rewardAsks = 0;
};

class DressUpTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Build the scene (the services must exist) and wait out the opening.
    void start(bool waitForPanel = true);
    Puppy_Dresssup_View& v() { return *view; }

    // The centre of a node's box in design space.
    static Vec2 centre(Node* n);
    void tapOn(Node* n) { h->tap(centre(n).x, centre(n).y); }
    // Category button k, then until the item panel has settled on page 1.
    void openCategory(int k);
    // Item slot n (its page must be shown), then past the flight and the block.
    void tapItem(int n);
    void showPage(int page);

    // Files of the effects played since `since` seconds.
    std::vector<std::string> effectsSince(double since);
    // When `file` was first played at or after `since`; -1 if not.
    double effectTime(const std::string& file, double since = 0);
    // Visible worn pieces of category k (there must never be two).
    int shownPieces(int k);

    static std::string freshDir();

    std::string dir;
    std::unique_ptr<Services> services;
    std::unique_ptr<Harness> h;
    Puppy_Dresssup_View* view = nullptr;
};

}  // namespace pc::test
