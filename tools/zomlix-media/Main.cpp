#include <iostream>

#include "tools/zomlix-media/MediaCommands.h"

// Passes the arguments, minus the program name, to the dispatcher and returns its exit code.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return ZomlixMedia::RunMediaCommand(args, std::cout, std::cerr);
}
