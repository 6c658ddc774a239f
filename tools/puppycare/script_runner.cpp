/*
 * Plays parsed commands in order against a running program. Touches and keys are queued on the
 * stage and followed by a frame each, so the game has had a frame to take one in before the next
 * is sent. The ad, screenshot, dump and expect-scene commands ask for no frames themselves. The
 * loop ends early when the game has ended, or at the first command that fails, whose status is
 * returned.
 */
#include "tools/puppycare/script_runner.h"

#include <cstdio>
#include <iostream>

#include "engine/core/clock.h"
#include "engine/core/files.h"
#include "engine/platform/platform.h"
#include "tools/puppycare/program.h"
#include "tools/puppycare/state_dump.h"

namespace pc::cli {
namespace {

void touch(Program& p, TouchPhase phase, float x, float y) {
    // A touch that closes an ad card is not the game's; its later phases
    // find no touch down and are dropped by the hub. One held on the
    // grown-up gate ends there too.
    bool cards = phase == TouchPhase::Began ? p.cardTakesTouch()
                 : phase == TouchPhase::Ended || phase == TouchPhase::Cancelled ? p.cardTakesRelease()
                                                                                 : false;
    if (!cards) p.stage().queueTouch(phase, 0, Vec2(x, y));
    // Run even when a card took the touch, so a command costs the same number of frames either
    // way: two for a tap.
    p.frames(1);
}

void drag(Program& p, const std::vector<float>& n) {
    Vec2 from(n[0], n[1]), to(n[2], n[3]);
    touch(p, TouchPhase::Began, from.x, from.y);
    // At least one step, so a drag still moves to its end point when framesFor() gives 0. A drag
    // of 4 steps takes 6 frames, with one more each for the press and the release.
    uint64_t steps = std::max<uint64_t>(1, framesFor(n[4]));
    for (uint64_t i = 1; i <= steps && !p.ended(); ++i) {
        // The press was already at the start, so i begins at 1: 4 steps put the finger at 1/4,
        // 1/2, 3/4 and the full distance.
        Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        touch(p, TouchPhase::Moved, at.x, at.y);
    }
    touch(p, TouchPhase::Ended, to.x, to.y);
}

bool writeDump(Program& p, const std::string& file) {
    std::string text = p.dump().dump(1) + "\n";
    // Flushed at once, so a program reading the output gets the dump while the script is still
    // running.
    if (file == "-") {
        std::cout << text << std::flush;
        return true;
    }
    // Whole or not at all: a reader never sees half a dump.
    return Files::writeAtomic(file, text);
}

}  // namespace

int runScript(Program& p, const std::vector<Command>& script, const std::string& name) {
    for (const Command& c : script) {
        // A game that ended itself is no failure: the remaining commands, expect-scene included,
        // are skipped and the status is 0.
        if (p.ended()) break;
        auto fail = [&](const std::string& why) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), c.line, why.c_str());
            return 2;
        };
        switch (c.cmd) {
            case Cmd::Wait: p.frames(framesFor(c.nums[0])); break;
            case Cmd::Tap:
                touch(p, TouchPhase::Began, c.nums[0], c.nums[1]);
                touch(p, TouchPhase::Ended, c.nums[0], c.nums[1]);
                break;
            case Cmd::Press: touch(p, TouchPhase::Began, c.nums[0], c.nums[1]); break;
            case Cmd::Move: touch(p, TouchPhase::Moved, c.nums[0], c.nums[1]); break;
            case Cmd::Release: touch(p, TouchPhase::Ended, c.nums[0], c.nums[1]); break;
            case Cmd::Drag: drag(p, c.nums); break;
            case Cmd::Key:
                p.stage().queueKey(c.key, true);
                p.frames(1);
                p.stage().queueKey(c.key, false);
                p.frames(1);
                break;
            case Cmd::Background: p.platform().enterBackground(); break;
            case Cmd::Foreground: p.platform().enterForeground(); break;
            case Cmd::Ad:
                // These words passed checkCommand() when parsed, but command() can still refuse
                // them, which ends the script with status 2.
                if (std::string err = p.ads().command(c.text, c.args); !err.empty()) return fail(err);
                break;
            case Cmd::Screenshot:
                if (!p.screenshot(c.text)) return fail("screenshot: could not write " + c.text);
                break;
            case Cmd::Dump:
                if (!writeDump(p, c.text)) return fail("dump: could not write " + c.text);
                break;
            case Cmd::ExpectScene: {
                // Compared as it stands, without running a frame, so a script has to wait out a
                // scene change itself.
                std::string running = runningScreen(p.stage());
                if (running != c.text) {
                    std::fprintf(stderr, "%s:%d: expected scene %s, running is %s\n", name.c_str(), c.line,
                                 c.text.c_str(), running.empty() ? "(none)" : running.c_str());
                    return 1;
                }
                break;
            }
        }
    }
    return 0;
}

}  // namespace pc::cli
