// The script language: one command a line, '#' starts a comment,
// coordinates in design units with the origin bottom-left.
//
//   wait S | tap X Y | press X Y | move X Y | release X Y | drag X1 Y1 X2 Y2 S
//   key back | key NAME | background | foreground | ad NAME VALUE...
//   screenshot FILE | dump FILE | expect-scene NAME
//
// parseScript() is a pure function of the text: it returns the commands or
// the first error with its line number.
#pragma once

#include <string>
#include <vector>

#include "engine/event/key.h"

namespace pc::cli {

enum class Cmd { Wait, Tap, Press, Move, Release, Drag, Key, Background, Foreground, Ad, Screenshot, Dump, ExpectScene };

struct Command {
    Cmd cmd;
    int line = 0;
    std::vector<float> nums;      // coordinates, seconds
    std::string text;             // file, scene name, key name, ad name
    std::vector<std::string> args;  // ad values
    KeyCode key = KeyCode::None;
};

struct ScriptParse {
    std::vector<Command> commands;
    int errorLine = 0;       // 0: no error
    std::string error;
};

ScriptParse parseScript(const std::string& text);

}  // namespace pc::cli
