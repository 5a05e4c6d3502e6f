/*
 * Hands the arguments after the program name to RunAnimCommand, returning its code.
 */
#include <iostream>

#include "tools/zomlix-anim/AnimCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return ZomlixAnim::RunAnimCommand(args, std::cout, std::cerr);
}
