// The sanitizers read these at start-up, before the environment's options (which may add to them): the
// toolkit's suppressions apply to this program only.
#include "source_dir.h"

extern "C" const char* __lsan_default_options() {
    return "suppressions=" STOCKGAME_SOURCE_DIR "/tests/sanitizer/lsan_webkit.supp:print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:suppressions=" STOCKGAME_SOURCE_DIR "/tests/sanitizer/ubsan_webkit.supp";
}
