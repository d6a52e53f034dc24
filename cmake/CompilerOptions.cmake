# Warnings and sanitizers shared by every target of the project.
add_library(pelmora_options INTERFACE)
target_compile_options(pelmora_options INTERFACE -Wall -Wextra -Wpedantic)
# A member left out of an aggregate's braces is never meant: GCC stops the build on it. (Older clang
# also counts members left out of designated initializers, which are meant: not there.)
target_compile_options(pelmora_options INTERFACE $<$<CXX_COMPILER_ID:GNU>:-Werror=missing-field-initializers>)

if(PELMORA_SANITIZE)
    # AddressSanitizer everywhere; UndefinedBehaviorSanitizer on the programs' own code, not on the
    # test code that drives it (its checks doubled the compile time of the large test tables, which
    # decided whether CI ends in time). Line tables are all a sanitizer report needs.
    target_compile_options(pelmora_options INTERFACE -fsanitize=address -fno-omit-frame-pointer -g1
        "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:PELMORA_TEST_CODE>>>:-fsanitize=undefined;-fno-sanitize-recover=undefined>")
    target_link_options(pelmora_options INTERFACE -fsanitize=address,undefined)
endif()

# Marks every target defined in `directory` and below it as test code (see the sanitizers above).
function(pelmora_mark_test_code directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        set_property(TARGET ${target} PROPERTY PELMORA_TEST_CODE ON)
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        pelmora_mark_test_code("${subdirectory}")
    endforeach()
endfunction()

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
