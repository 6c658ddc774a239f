// With PUPPYCARE_CHILD_TRACE set in the environment, the child player says
// on stderr what it saw and did, one line each, with the game time: for
// reading how a step went wrong.
#pragma once

namespace pc::cli {

bool childTracing();
void childTrace(double gameTime, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace pc::cli
