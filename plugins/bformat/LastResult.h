// The result of a pure function for the last arguments it was called with: a call with
// the same argument bits returns the kept result instead of computing it again. For the
// once-per-block coefficient maths, whose portable functions cost hundreds of operations
// while most blocks repeat the last block's values.
#pragma once

#include <cstring>

namespace bformat {

template <int N>
class LastResult {
public:
    // [audio-thread] `compute()` gives the result for `args`.
    template <typename Compute>
    double of(const double (&args)[N], Compute compute) {
        if (!known_ || std::memcmp(args, args_, sizeof args_) != 0) {
            std::memcpy(args_, args, sizeof args_);
            result_ = compute();
            known_ = true;
        }
        return result_;
    }

private:
    bool known_ = false;
    double args_[N] = {};
    double result_ = 0.0;
};

}  // namespace bformat
