#pragma once

namespace musiclib {

// Each thread sees the error of its own last call, so a caller on another thread cannot
// overwrite the code between a failing call and the question about it.
void SetLastError(int code);
int LastError();

// Records the error and hands back the value the failing entry point returns.
template <typename Result> Result Fail(int code, Result result) {
    SetLastError(code);
    return result;
}

} // namespace musiclib
