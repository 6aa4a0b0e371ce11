#pragma once

namespace engine {

// On a fatal signal, writes the native backtrace to a ".dmp" file in the support directory
// and lets the signal end the program as usual.
void installCrashHandler();

// At start: posts one CRASH notification (traceback = the dump's text, dump_file = its path)
// for each dump left by an earlier run that has not been reported yet. The dumps stay where they
// are for the error-log uploader; a ".reported" file beside each keeps it from being posted twice.
void reportEarlierCrashes();

}  // namespace engine
