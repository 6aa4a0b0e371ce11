#pragma once

#include <set>
#include <string>

namespace ozu {

// Posts one CRASH notice (traceback = the dump's text, dump_file = its path) for each crash dump in
// the support directory that no earlier run stored and this process has not posted yet. Called once
// the error log can store them; answers how many it posted.
int postUnreportedCrashes(std::set<std::string>& posted);

// Leaves the marker beside a dump once its rows are stored, so later starts skip it. Only dumps in
// the support directory are marked.
bool markCrashReported(const std::string& dumpFile);

}  // namespace ozu
