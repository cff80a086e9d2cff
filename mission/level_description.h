// The mission's entry as the game lists it, one per deliverable: the exported description and
// the DLL's version resource both read it. Macros only: the resource compiler reads this too.
#pragma once

#include "mission/core/version.h"

#if KESTRANE_COLONY_EDEN
#define KESTRANE_COLONY_NAME "Eden"
#else
#define KESTRANE_COLONY_NAME "Plymouth"
#endif
#if KESTRANE_ALT_START
#define KESTRANE_START_NAME " ALT"
#else
#define KESTRANE_START_NAME ""
#endif

#define KESTRANE_LEVEL_DESCRIPTION                                                     \
    "'Varnholdrift' - " KESTRANE_COLONY_NAME ", Sandbox" KESTRANE_START_NAME " (v" \
    KESTRANE_VERSION " Alpha)"
