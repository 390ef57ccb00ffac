#pragma once

// xxHash, compiled into each file that uses it (its header-only mode), so
// that every build, the Windows one included, needs its header alone.
#define XXH_INLINE_ALL
#include <xxhash.h>
