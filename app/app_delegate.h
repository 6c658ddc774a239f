// The application delegate: the start-up sequence, and going to the
// background and back. The program (the command line's main) makes one,
// after the stage, the audio engine, the store and the service bridge exist.
#pragma once

#include <functional>
#include <string>

namespace pc {
class Scene;
template <class T>
class Ptr;
}  // namespace pc

class AppDelegate {
public:
    // The graphics context the game asks for.
    struct ContextAttrs {
        int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, samples = 0;
    };
    static ContextAttrs initGLContextAttrs() { return {}; }

    // Runs the start-up sequence; the first scene comes from `firstScene`
    // (the splash, or a screen named on the command line). Always true.
    bool applicationDidFinishLaunching(const std::function<pc::Ptr<pc::Scene>()>& firstScene);
    // The frame loop stops; the sounds are left alone.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    static constexpr const char* kFirstTimeKey = "FIRST_TIME";
    static constexpr const char* kMusic = "MM_Bg.mp3";
};
