#include "app/Startup.h"

// A document path as the first argument is the journal handed over by the shell.
int main(int argc, char** argv) {
    return app::Startup::Main(argc, argv);
}
