// The desktop client's entry: hands over to the runner at once.
#include "app/client_runner.h"

int main(int argc, char** argv) {
    return ozu::runClient(argc, argv);
}
