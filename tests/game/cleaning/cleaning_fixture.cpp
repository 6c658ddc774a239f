#include "tests/game/cleaning/cleaning_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace pc::test {

namespace {
// The push's cross-fade (0.5 s) and the game's own entry: its control panel
// lets touches through after 1 s, its tools rise and take touches at 1.5 s.
constexpr double kFootballReady = 0.5 + 1.6;
// Cross-fade, then the jigsaw's pieces take touches 2.2 s after it is built.
constexpr double kJigsawReady = 0.5 + 2.3;
}  // namespace

void CleaningTest::SetUp() {
    open("pc_cleaning");
}

void CleaningTest::TearDown() {
    close();
}

void CleaningTest::start() {
    h->run(Cleaning_Room::createScene());
    h->frames(1);
    room = h->findByType<Cleaning_Room>();
    ASSERT_NE(room, nullptr);
    h->advance(2.05);
}

Vec2 CleaningTest::centre(Node* n) {
    Rect b = n->getWorldBoundingBox();
    return {b.midX(), b.midY()};
}

void CleaningTest::carry(Node* what, Node* to) {
    const Vec2 from = centre(what);
    const Vec2 at = centre(to);
    press(from);
    moveTo({(from.x + at.x) / 2, (from.y + at.y) / 2});
    moveTo(at);
    letGo();
}

void CleaningTest::binAll() {
    for (int k = 1; k <= 4; ++k) {
        carry(r().Rubbish[k], r().Dustbin_Front);
        h->advance(0.25);
    }
    // Dustbin leaves 0.5 s after the last piece, touch back 1.7 s after that.
    h->advance(2.3);
}

Football_Popup* CleaningTest::football() { return h->findByType<Football_Popup>(); }
Frame_Jigsaw* CleaningTest::jigsaw() { return h->findByType<Frame_Jigsaw>(); }

int CleaningTest::rubTowel(int maxMoves) {
    Football_Popup* f = football();
    int moves = 0;
    while (f->Carrying && moves < maxMoves) {
        moveTo({kTowelAt.x + static_cast<float>(moves % 2), kTowelAt.y});
        ++moves;
    }
    return moves;
}

void CleaningTest::pumpStroke() {
    Football_Popup* f = football();
    const Vec2 grip = centre(f->Pump_Handle);
    press(grip);
    for (int i = 0; i < 9; ++i) moveTo({grip.x, grip.y - 5});
    for (int i = 0; i < 9; ++i) moveTo({grip.x, grip.y + 5});
    letGo();
    h->advance(0.45);  // the pump animation plays out
}

void CleaningTest::fixFootball() {
    const Vec2 ball = centre(r().Toy[5]);
    h->tap(ball.x, ball.y);
    h->advance(kFootballReady);
    ASSERT_NE(football(), nullptr);
    press(centre(football()->Towel_Item));
    rubTowel(200);
    letGo();
    h->advance(0.5);
    const Vec2 pump = centre(football()->Pump_Item);
    h->tap(pump.x, pump.y);
    for (int s = 0; s < Football_Popup::kFullStrokes; ++s) pumpStroke();
    // View_Done 0.5 s after the fourth stroke, the pop 1 s later, the room's
    // continuation 0.2 s after it shows again.
    h->advance(1.8);
}

void CleaningTest::boxAll() {
    fixFootball();
    for (int k = 1; k <= 5; ++k) {
        carry(r().Toy[k], r().Toy_Box_Front);
        h->advance(0.25);
    }
    // Toy box leaves after 0.5 s, panel rises 1 s later in 0.5 s.
    h->advance(2.1);
}

int CleaningTest::sweepFloor() {
    press(centre(r().Tool[1]));
    int moves = 0;
    while (r().Carrying && moves < 1000) {
        moveTo({kSweepAt.x + static_cast<float>(moves % 2), kSweepAt.y});
        ++moves;
    }
    letGo();
    h->advance(1.0);
    return moves;
}

void CleaningTest::cleanPotties() {
    for (int n = 1; n <= 2; ++n) {
        press(centre(r().Tool[2]));
        moveTo(centre(r().Potty[n]));
        letGo();
        // Two spray rounds 1.2 s, waits 0.4 s, the panel's rise 0.5 s.
        h->advance(2.3);
    }
}

int CleaningTest::wipePaws() {
    press(centre(r().Tool[3]));
    int moves = 0;
    for (int k = 1; k <= 6; ++k)
        while (r().Carrying && r().Paw[k]->getOpacity() != 0 && moves < 1000) {
            moveTo(centre(r().Paw[k]));
            ++moves;
        }
    letGo();
    h->advance(1.0);
    return moves;
}

void CleaningTest::placePiece(int k) {
    Frame_Jigsaw* j = jigsaw();
    press(centre(j->Piece[k]));
    // The piece is held at its middle: the finger onto the middle of its place.
    moveTo(centre(j->Piece_Place[k]));
    letGo();
    h->advance(0.3);
}

void CleaningTest::solveJigsaw() {
    const Vec2 tool = centre(r().Tool[4]);
    h->tap(tool.x, tool.y);
    h->advance(kJigsawReady);
    ASSERT_NE(jigsaw(), nullptr);
    // In order: the next piece is always in the first slot of page 1.
    for (int k = 1; k <= Frame_Jigsaw::kPieces; ++k) placePiece(k);
    // The pop 1.5 s after the last piece, the continuation 0.2 s after.
    h->advance(1.9);
}

CleaningTest::HintPath CleaningTest::watchHint(Hand_Indication* overlay, double seconds) {
    std::vector<Vec2> seen;
    size_t start = 0;
    const Sprite* hand = overlay->hand;
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        h->frames(1);
        if (hand->getOpacity() == 0 || hand->getPosition() == Hand_Indication::kPark) continue;
        const Vec2 at = overlay->convertToWorldSpace(hand->getPosition());
        // A jump back is the glide starting again: there it starts.
        constexpr float kJump = 30;
        if (!seen.empty() && at.distance(seen.back()) > kJump) start = seen.size();
        seen.push_back(at);
    }
    HintPath path;
    if (seen.empty()) return path;
    path.shown = true;
    path.from = path.to = seen[start];
    for (Vec2 p : seen)
        if (p.distance(path.from) > path.to.distance(path.from)) path.to = p;
    return path;
}

Rect CleaningTest::drawnBox(Sprite* picture) {
    Image img;
    std::string why;
    const std::string file = std::string(PC_TEST_ASSETS) + "/" + picture->resourceName();
    if (!loadImagePremultiplied(file, img, why)) {
        ADD_FAILURE() << why;
        return {};
    }
    constexpr uint8_t kClear = 32;
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] > kClear) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x + 1);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y + 1);
            }
    if (maxX < 0) return {};
    // Pixel rows run from the top, the picture's own space from the bottom.
    const Size size = picture->getContentSize();
    const float sx = size.width / static_cast<float>(img.width), sy = size.height / static_cast<float>(img.height);
    const Vec2 low = picture->convertToWorldSpace(Vec2(minX * sx, (img.height - maxY) * sy));
    const Vec2 high = picture->convertToWorldSpace(Vec2(maxX * sx, (img.height - minY) * sy));
    return Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

int CleaningTest::timesPlayed(const std::string& file) {
    int n = 0;
    const auto snap = audio->snapshot();
    for (const auto& e : snap["effects"])
        if (e["file"] == file) ++n;
    return n;
}

}  // namespace pc::test
