// With PUPPYCARE_CHILD_TRACE set in the environment, the child player says
// on stderr what it saw and did, one line each, with the game time: for
// reading how a step went wrong. With PUPPYCARE_CHILD_SHOTS=DIR it also
// saves the screen as DIR/<game time in 1/100 s>.png before each hint it
// follows: what the child saw.
#pragma once

namespace pc::cli {

bool childTracing();
const char* childShots();  // the folder, or null
void childTrace(double gameTime, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace pc::cli
