/*
 * Builds the main block's options with the running executable's path and runs it; a standard
 * exception that escapes is printed to stderr and ends the program with code 2.
 */
#include "platform/Executable.h"
#include "shell/MainBlock.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    try {
        pelmora::TMainBlockOptions options;
        options.ExecutableFile = pelmora::CurrentExecutablePath();
        return pelmora::RunMainBlock(argc, argv, options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Pelmora: errore: %s\n", error.what());
        return 2;
    }
}
