/*
 * Runs Movrel, turning an escaping std::exception into a message on stderr and exit code 2.
 */
#include "companion/MovrelApp.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    try {
        return movrel::RunMovrel(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Movrel: error: %s\n", error.what());
        return 2;
    }
}
