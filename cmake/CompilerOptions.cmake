# Warnings and sanitizers shared by every target of the project.
add_library(pelmora_options INTERFACE)
target_compile_options(pelmora_options INTERFACE -Wall -Wextra -Wpedantic)

if(PELMORA_SANITIZE)
    target_compile_options(pelmora_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(pelmora_options INTERFACE -fsanitize=address,undefined)
endif()

# Races between threads: the transfer workers and the dialogs that follow them.
option(PELMORA_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
if(PELMORA_SANITIZE_THREAD)
    target_compile_options(pelmora_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(pelmora_options INTERFACE -fsanitize=thread)
endif()

# Fuzzing: every library is instrumented for libFuzzer and checked by the sanitizers.
option(PELMORA_FUZZ "Build the libFuzzer targets (clang only)" OFF)
if(PELMORA_FUZZ)
    target_compile_options(pelmora_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(pelmora_options INTERFACE -fsanitize=address,undefined)
endif()
