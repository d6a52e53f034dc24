#pragma once

// The functions the program exports by name for its plug-in libraries, with C linkage: a plug-in looks
// them up in the running program (dlsym on the main program) and translates itself as the program does.
// Texts cross as NUL-terminated UTF-8.

#include <stdint.h>

#define PELMORA_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {

// Translates a form or frame from its "Tag" property and "#NNNN-" captions. `form` is the address of a
// variable that holds a QWidget*; null, or a null form, does nothing.
PELMORA_PLUGIN_EXPORT void ChangeWord(void** form);

// Text `index` (1-based) of `group`, trailing blanks removed, empty when absent. Writes at most
// capacity - 1 bytes and a NUL into `buffer`, never cutting a character; `buffer` may be null when
// `capacity` is 0. Returns the full length in bytes, without the NUL, so a caller can size its buffer.
PELMORA_PLUGIN_EXPORT int32_t ReadOvxWExt(int32_t group, int32_t index, char* buffer, int32_t capacity);

// Hands every text of `group`, in order, to addText(list, text); the caller starts from an empty list.
// *count (when `count` is not null) and the result are the number of texts. A null `addText` only counts.
PELMORA_PLUGIN_EXPORT int32_t ReadOvxTExt(int32_t group, int32_t* count,
                                          void (*addText)(void* list, const char* text), void* list);

}  // extern "C"
