/*
 * Hands the arguments after the program's name to SaveTool and returns its exit code.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/kayak-save/SaveTool.h"

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    return kayak::SaveTool(std::cout, std::cerr).Run(args);
}
