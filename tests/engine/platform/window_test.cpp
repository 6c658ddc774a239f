// The one test with a real window: an X server of our own (Xvfb on a free
// display), SDL's X11 driver, a click and a key sent through SDL's queue.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/platform/desktop_platform.h"
#include "tests/engine/platform/recorder.h"

using namespace pc;
using pc::test::Heard;

namespace {

// Xvfb on a free display, for the life of the object.
class XServer {
public:
    // Tries display numbers 99 to 139 until one server comes up. If none does, display_ stays
    // empty, which callers must check.
    XServer() {
        for (int n = 99; n < 140 && display_.empty(); ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            // Either file means the number is taken, or was left behind by an earlier server; both
            // cases are skipped.
            if (access(lock.c_str(), F_OK) == 0 || access(socket.c_str(), F_OK) == 0) continue;
            std::string name = ":" + std::to_string(n);
            pid_ = fork();
            if (pid_ == 0) {
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "800x1000x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                // Reached only if execlp failed. _exit leaves at once, without running the exit
                // handlers or flushing the output buffers the child copied from the test process.
                _exit(127);
            }
            if (pid_ < 0) return;
            // Ready once its socket is there; gone if it exited (display taken, no Xvfb).
            for (int i = 0; i < 100; ++i) {
                if (access(socket.c_str(), F_OK) == 0) {
                    display_ = name;
                    break;
                }
                if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                    // waitpid has already collected the child, so its pid may be reused;
                    // forgetting it keeps stop() from signalling another process.
                    pid_ = -1;
                    break;
                }
                // A hundred waits of 50 ms give a server about five seconds to appear.
                usleep(50 * 1000);
            }
            // A server that is running but never showed its socket is ended before the next number
            // is tried.
            if (display_.empty()) stop();
        }
    }
    ~XServer() { stop(); }
    const std::string& display() const { return display_; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waits for the server to exit, so that no zombie process stays behind.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

SDL_Event click(uint32_t type, uint32_t windowId, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event keyEvent(uint32_t type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
}

TEST(DesktopWindow, ClickAndEscapeArriveAsATouchAndTheBackKey) {
    // Declared first and so destroyed last: the platform closes its window while the server is
    // still running.
    XServer x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not start";
    pc::test::ScopedEnv display("DISPLAY", x.display().c_str());
    pc::test::ScopedEnv driver("SDL_VIDEODRIVER", "x11");

    Stage stage;
    std::vector<Heard> heard;
    pc::test::runRecorder(stage, heard);
    DesktopPlatform::Options o;
    o.title = "window test";
    DesktopPlatform platform(stage, o);
    int quits = 0;
    platform.hooks.onQuit = [&] { ++quits; };
    ASSERT_TRUE(platform.open());
    ASSERT_NE(platform.window(), nullptr);
    EXPECT_EQ(stage.view().getFrameSize(), Size(576, 768));

    uint32_t id = SDL_GetWindowID(platform.window());
    for (SDL_Event e : {click(SDL_MOUSEBUTTONDOWN, id, 144, 576), click(SDL_MOUSEBUTTONUP, id, 144, 576),
                        keyEvent(SDL_KEYDOWN, SDLK_ESCAPE), keyEvent(SDL_KEYUP, SDLK_ESCAPE)})
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // A real window may bring events of its own and need several turns, so this stops at the
    // fourth record or after ten turns.
    for (int i = 0; i < 10 && heard.size() < 4; ++i) platform.turn(1.0 / 60);

    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].what, "began");
    // The scale is 3/4, so x is 144 / 0.75 = 192 and y is 1024 - 576 / 0.75 = 256.
    EXPECT_EQ(heard[0].at, Vec2(192, 256));  // 576 x 768 window over 768 x 1024 design
    EXPECT_EQ(heard[1].what, "ended");
    EXPECT_EQ(heard[2].what, "pressed");
    EXPECT_EQ(heard[2].key, KeyCode::Back);
    EXPECT_EQ(heard[3].what, "released");
    EXPECT_EQ(heard[3].key, KeyCode::Back);

    // Queued before run() is entered, so the loop finds the quit and returns 0 instead of waiting
    // for a user.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(platform.run(), 0);
    EXPECT_EQ(quits, 1);
}

}  // namespace
