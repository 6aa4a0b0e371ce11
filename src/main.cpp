// The desktop client's entry: hands over to the runner at once.
#include "app/client_runner.h"
#include "app/core/startup_trace.h"

int main(int argc, char** argv) {
    const int status = ozu::runClient(argc, argv);
    // The run's own objects are gone by now; only the process's end is left.
    ozu::traceStartup("run ended");
    return status;
}
