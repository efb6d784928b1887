// System strings: UTF-16 strings addressed by 32-bit handles, shared by every
// module of the process. Records that cross library boundaries keep their text
// fields as such handles, so their byte layouts stay at 4 bytes a text.
#pragma once
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define SYSSTR_API __attribute__((visibility("default")))

// Copies `length` UTF-16 units from `chars` into a new string and returns its
// handle. Length 0 gives an empty, non-null string (`chars` may then be null).
// Returns 0 only when memory runs out.
SYSSTR_API uint32_t sysstr_alloc(const char16_t* chars, uint32_t length);

// Frees a string. 0, an unknown handle and an already freed handle are ignored.
SYSSTR_API void sysstr_free(uint32_t handle);

// Length in UTF-16 units; 0 for the null handle and for a freed handle.
SYSSTR_API uint32_t sysstr_length(uint32_t handle);

// The units, followed by a 0 unit; valid until the string is freed. Null for
// handle 0 and for a freed or unknown handle.
SYSSTR_API const char16_t* sysstr_chars(uint32_t handle);

// Number of strings currently allocated (for leak checks in tests).
SYSSTR_API uint32_t sysstr_live_count(void);

#ifdef __cplusplus
}
#endif
