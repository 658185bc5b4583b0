#include "last_error.h"

#include "musiclib/musiclib.h"

namespace musiclib {
namespace {
// A plain int needs no destructor, so the thread-local storage never keeps the library loaded.
thread_local int lastError = MUSICLIB_OK;
} // namespace

void SetLastError(int code) {
    lastError = code;
}

int LastError() {
    return lastError;
}

} // namespace musiclib
