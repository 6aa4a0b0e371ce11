#pragma once

namespace ozu {

// Parses the command line, runs the frame loop and returns the exit status.
// Options: --headless (no window; also chosen when there is no display), --frames N.
int runClient(int argc, char** argv);

}  // namespace ozu
