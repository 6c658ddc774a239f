/*
 * Feeds hand-made SDL events to an InputTranslator and compares the PlatformEvents it appends; one
 * separate table checks keyFromSdl. The builder functions zero an SDL_Event and fill in the fields
 * the tests need, so no window is opened. The translator remembers held touches, finger ids, the
 * window size and whether the window is away, so the order of events within a test matters. The
 * fixture gives each test its own translator.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/sdl_input.h"
#include "engine/platform/sdl_keys.h"

using namespace pc;
using K = PlatformEvent::Kind;

namespace {

// A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch; the default 0
// stands for an ordinary mouse here.
SDL_Event mouseButton(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, uint32_t which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, so the window
// size must be known to turn them into a place.
SDL_Event finger(uint32_t type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero `repeat` marks a key-down that comes from holding the key.
SDL_Event key(uint32_t type, SDL_Keycode sym, uint8_t repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(uint8_t event, int d1 = 0, int d2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = d1;
    e.window.data2 = d2;
    return e;
}

struct InputTest : ::testing::Test {
    InputTranslator input;
    // Each call returns only its own output, but the translator's state carries over from one call
    // to the next.
    std::vector<PlatformEvent> feed(std::initializer_list<SDL_Event> events) {
        std::vector<PlatformEvent> out;
        for (const SDL_Event& e : events) input.translate(e, out);
        return out;
    }
};

TEST_F(InputTest, LeftMouseButtonIsOneFinger) {
    // Five events go in and three come out: the motion before the press and the one after the
    // release are dropped.
    auto out = feed({mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
                     mouseButton(SDL_MOUSEBUTTONUP, 50, 60), mouseMotion(70, 80)});
    ASSERT_EQ(out.size(), 3u);  // no moves without the button held
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
    const Vec2 where[] = {{10, 20}, {30, 40}, {50, 60}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].kind, K::Touch);
        EXPECT_EQ(out[i].phase, phases[i]);
        EXPECT_EQ(out[i].id, 0);
        EXPECT_EQ(out[i].window, where[i]);
    }
}

TEST_F(InputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreDropped) {
    // SDL can mirror input both ways: touches as mouse events with SDL_TOUCH_MOUSEID, and mouse
    // input as fingers with SDL_MOUSE_TOUCHID. Letting either through would report one press
    // twice.
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
                     mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     mouseMotion(6, 6, SDL_TOUCH_MOUSEID),
                     mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)});
    EXPECT_TRUE(out.empty());
}

TEST_F(InputTest, OneTapOnATouchScreenIsOneTouch) {
    // The size has to be set before the first finger event. The press at (0.25, 0.5) becomes (50,
    // 200) and the release at (0.5, 0.75) becomes (100, 300).
    input.setWindowSize({200, 400});
    // What SDL sends for one tap: the finger, and a mouse click it made up.
    auto out = feed({finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f),
                     mouseButton(SDL_MOUSEBUTTONDOWN, 50, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                     finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), mouseMotion(100, 200, SDL_TOUCH_MOUSEID),
                     finger(SDL_FINGERUP, 77, 0.5f, 0.75f),
                     mouseButton(SDL_MOUSEBUTTONUP, 100, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].phase, TouchPhase::Began);
    EXPECT_EQ(out[0].window, Vec2(50, 200));
    EXPECT_EQ(out[1].phase, TouchPhase::Moved);
    EXPECT_EQ(out[2].phase, TouchPhase::Ended);
    EXPECT_EQ(out[2].window, Vec2(100, 300));
    // Id 0 is the mouse's, so fingers start from 1 and the two cannot be confused.
    EXPECT_GE(out[0].id, 1);
    EXPECT_EQ(out[1].id, out[0].id);
}

TEST_F(InputTest, FingersGetDistinctIdsThatAreReusedWhenLifted) {
    // Finger 900 takes an id and 901 another; lifting 900 frees its id, which 902 then gets. The
    // motion of 555 has no press before it and gives nothing, so five events make four.
    auto out = feed({finger(SDL_FINGERDOWN, 900, 0, 0), finger(SDL_FINGERDOWN, 901, 0, 0),
                     finger(SDL_FINGERUP, 900, 0, 0), finger(SDL_FINGERDOWN, 902, 0, 0),
                     finger(SDL_FINGERMOTION, 555, 0, 0)});  // never went down
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NE(out[0].id, out[1].id);
    EXPECT_EQ(out[3].id, out[0].id);
}

TEST(SdlKeys, MapToEngineCodes) {
    // Escape, Backspace and the Android-style back key all become Back, so code behind this
    // mapping cannot tell them apart.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Back}, {SDLK_BACKSPACE, KeyCode::Back}, {SDLK_AC_BACK, KeyCode::Back},
        {SDLK_a, keyFromChar('a')},   {SDLK_z, keyFromChar('z')},      {SDLK_5, keyFromChar('5')},
        {SDLK_SPACE, KeyCode::Space}, {SDLK_RETURN, KeyCode::Enter},   {SDLK_F1, KeyCode::F1},
        {SDLK_LEFT, KeyCode::Left},   {SDLK_MINUS, keyFromChar('-')},  {SDLK_LSHIFT, KeyCode::Shift},
        {SDLK_CAPSLOCK, KeyCode::Other},
    };
    for (auto& [sdl, code] : cases) EXPECT_EQ(keyFromSdl(sdl), code) << SDL_GetKeyName(sdl);
}

TEST_F(InputTest, KeysArePressedAndReleasedWithoutAutoRepeat) {
    auto out = feed({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, 1), key(SDL_KEYUP, SDLK_ESCAPE),
                     key(SDL_KEYDOWN, SDLK_q)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, K::Key);
    EXPECT_EQ(out[0].key, KeyCode::Back);
    EXPECT_TRUE(out[0].pressed);
    EXPECT_EQ(out[1].key, KeyCode::Back);
    EXPECT_FALSE(out[1].pressed);
    EXPECT_EQ(out[2].key, keyFromChar('q'));
}

TEST_F(InputTest, MinimiseAndFocusLossAreOneBackground) {
    struct Case {
        const char* name;
        std::vector<uint8_t> events;
        std::vector<K> expected;
    };
    // The window counts as away while it is minimised or unfocused, and only a change of that
    // combined state is reported. In the third row the focus loss gives Background, the minimise
    // and the restore add nothing, and the returning focus gives Foreground.
    const Case cases[] = {
        {"minimise, restore", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {K::Background, K::Foreground}},
        {"focus lost, gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {K::Background, K::Foreground}},
        {"minimise loses focus too",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {K::Background, K::Foreground}},
        {"restored but unfocused stays away",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
         {K::Background}},
        {"close", {SDL_WINDOWEVENT_CLOSE}, {K::Quit}},
    };
    for (const Case& c : cases) {
        // The fixture's translator would carry state between rows: the fourth row ends with the
        // window still away.
        InputTranslator fresh;
        std::vector<PlatformEvent> out;
        for (uint8_t ev : c.events) fresh.translate(window(ev), out);
        std::vector<K> kinds;
        for (auto& e : out) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.expected) << c.name;
    }
}

TEST_F(InputTest, TouchesHeldWhenTheWindowGoesAwayAreCancelled) {
    // The focus loss alone yields three events: a cancel for the mouse, a cancel for the finger,
    // then Background. The cancels come first so that no touch is left open when the loop is told
    // to stop. With the button forgotten, the later motion gives nothing either.
    auto out = feed({mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 4, 0, 0),
                     window(SDL_WINDOWEVENT_FOCUS_LOST), mouseMotion(20, 20), mouseButton(SDL_MOUSEBUTTONUP, 20, 20)});
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(out[2].id, 0);
    EXPECT_EQ(out[3].phase, TouchPhase::Cancelled);
    EXPECT_EQ(out[3].id, out[1].id);
    EXPECT_EQ(out[4].kind, K::Background);  // the release after it is nobody's
}

TEST_F(InputTest, ResizeAndQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto out = feed({window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400), quit});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, K::Resize);
    EXPECT_EQ(out[0].size, Size(300, 400));
    // The translator takes the new size from the event itself, without a call to setWindowSize.
    EXPECT_EQ(input.windowSize(), Size(300, 400));
    EXPECT_EQ(out[1].kind, K::Quit);
}

}  // namespace
