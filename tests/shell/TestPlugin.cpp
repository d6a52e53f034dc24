// A plug-in library for the plug-in manager's tests. It answers CanClose from
// $PELMORA_TEST_PLUGIN_CAN_CLOSE ("0" refuses) and appends the name of every call to $PELMORA_TEST_PLUGIN_LOG.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Log(const char* call)
{
    if (const char* log = std::getenv("PELMORA_TEST_PLUGIN_LOG"))
        if (FILE* file = std::fopen(log, "a")) {
            std::fprintf(file, "%s\n", call);
            std::fclose(file);
        }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool CanClose()
{
    Log("CanClose");
    const char* answer = std::getenv("PELMORA_TEST_PLUGIN_CAN_CLOSE");
    return !(answer && std::strcmp(answer, "0") == 0);
}

extern "C" __attribute__((visibility("default"))) void CloseDll()
{
    Log("CloseDll");
}
