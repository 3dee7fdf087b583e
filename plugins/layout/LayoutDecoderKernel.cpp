#include "LayoutDecoderKernel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "SphericalHarmonics.h"
#include "WideFrames.h"

namespace layout {

AudioMatrix audioMatrixFor(const DecoderMatrix& design, InputFormat format) {
    AudioMatrix m;
    const int order = design.order < 1 ? 1 : design.order > kMaxOrder ? kMaxOrder : design.order;
    for (int ch = 0; ch < kMaxChannels; ++ch)
        for (int c = 0; c < hoa::channelsOfOrder(order); ++c)
            if (design.gain[ch][c] != 0.0) m.outputs = ch + 1;
    if (format == InputFormat::Ambix) {
        m.inputs = hoa::channelsOfOrder(order);
        for (int ch = 0; ch < m.outputs; ++ch)
            for (int c = 0; c < m.inputs; ++c) m.gain[ch][c] = static_cast<float>(design.gain[ch][c]);
        return m;
    }
    // B-format channel k carries AmbiX channel acn[k] times factor[k]: W = Y00 / √2,
    // X Y Z = the first-order harmonics, R = Y20, S T U V = (2 / √3) × Y21, Y2−1, Y22, Y2−2.
    const double root2 = std::sqrt(2.0), twoOverRoot3 = 2.0 / std::sqrt(3.0);
    const int acn[9] = {0, 3, 1, 2, 6, 7, 5, 8, 4};
    const double factor[9] = {1.0 / root2, 1, 1, 1, 1, twoOverRoot3, twoOverRoot3, twoOverRoot3, twoOverRoot3};
    // A B-format channel's coefficient is what the AmbiX channel would have been given
    // for the same signal: the AmbiX channel is the B-format one divided by its factor.
    m.inputs = order >= 2 ? 9 : 4;
    for (int ch = 0; ch < m.outputs; ++ch)
        for (int k = 0; k < m.inputs; ++k) m.gain[ch][k] = static_cast<float>(design.gain[ch][acn[k]] / factor[k]);
    return m;
}

namespace {

// The float vector as wide as a frame variant's registers: four floats on SSE2, eight on
// AVX2, sixteen on AVX-512.
template <typename Lane>
struct FloatsOf;
template <>
struct FloatsOf<bformat::FramePair> {
    using type = float __attribute__((vector_size(16)));
};
#if ORVA_WIDE_FRAMES
template <>
struct FloatsOf<bformat::FrameQuad> {
    using type = float __attribute__((vector_size(32)));
};
template <>
struct FloatsOf<bformat::FrameOct> {
    using type = float __attribute__((vector_size(64)));
};
#endif

// Outputs 0 to feeds − 1 of frames [0, n) of a chunk: each frame's sum over the inputs in
// input order, from +0, skipping zero coefficients; frames a vector at a time in a
// register, so every width gives the same bits as one frame at a time.
struct MixTask {
    const AudioMatrix* matrix;
    const float (*scratch)[kProcessChunk];
    float* const* destinations;
    int reads;
    int feeds;
    int n;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        using V = typename FloatsOf<Lane>::type;
        constexpr int width = sizeof(V) / sizeof(float);
        for (int o = 0; o < feeds; ++o) {
            const float* g = matrix->gain[o];
            float* out = destinations[o];
            int i = 0;
            for (; i + width <= n; i += width) {
                V sum = {};
                for (int c = 0; c < reads; ++c)
                    if (g[c] != 0.0f) {
                        V x;
                        std::memcpy(&x, scratch[c] + i, sizeof x);
                        sum += g[c] * x;
                    }
                std::memcpy(out + i, &sum, sizeof sum);
            }
            for (; i < n; ++i) {
                float sum = 0.0f;
                for (int c = 0; c < reads; ++c)
                    if (g[c] != 0.0f) sum += g[c] * scratch[c][i];
                out[i] = sum;
            }
        }
    }
};

}  // namespace

void LayoutDecoderKernel::process(const float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                                  std::int32_t frames) {
    if (frames <= 0) return;
    const bool fading = exchange_.fetch();
    const AudioMatrix& next = exchange_.front();
    const AudioMatrix& now = active_;
    const int reads = std::min(std::max(now.inputs, fading ? next.inputs : 0), inputCount);
    const int feeds = std::min(std::max(now.outputs, fading ? next.outputs : 0), outputCount);
    const float step = 1.0f / static_cast<float>(frames);
    float* destinations[kMaxChannels];
    float* older[kMaxChannels];
    for (int o = 0; o < feeds; ++o) older[o] = older_[o];
    for (std::int32_t start = 0; start < frames; start += kProcessChunk) {
        const int n = std::min<std::int32_t>(kProcessChunk, frames - start);
        for (int c = 0; c < kMaxInputs; ++c)
            for (int i = 0; i < n; ++i) scratch_[c][i] = c < reads && inputs[c] ? inputs[c][start + i] : 0.0f;
        for (int o = 0; o < feeds; ++o) destinations[o] = outputs[o] + start;
        for (int o = feeds; o < outputCount; ++o)
            for (int i = 0; i < n; ++i) outputs[o][start + i] = 0.0f;
        bformat::runWidest(MixTask{fading ? &next : &now, scratch_, destinations, reads, feeds, n});
        if (!fading) continue;
        bformat::runWidest(MixTask{&now, scratch_, older, reads, feeds, n});
        // (1 − t) old + t new, t rising to exactly 1 at the block's last frame.
        for (int o = 0; o < feeds; ++o)
            for (int i = 0; i < n; ++i) {
                const std::int32_t frame = start + i + 1;
                const float t = frame == frames ? 1.0f : static_cast<float>(frame) * step;
                destinations[o][i] = (1.0f - t) * older[o][i] + t * destinations[o][i];
            }
    }
    if (fading) active_ = next;
}

DesignWorker::DesignWorker(MatrixExchange<AudioMatrix>& exchange) : exchange_(exchange), thread_([this] { run(); }) {}

DesignWorker::~DesignWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void DesignWorker::request(const Layout& layout, const DesignSettings& settings, InputFormat format, int minimumReal) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        layout_ = layout;
        settings_ = settings;
        format_ = format;
        minimumReal_ = minimumReal;
        pending_ = true;
    }
    wake_.notify_all();
}

void DesignWorker::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::string DesignWorker::lastError() {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

void DesignWorker::run() {
    DecoderMatrix design;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stop_; });
        if (stop_) return;
        const Layout layout = layout_;
        const DesignSettings settings = settings_;
        const InputFormat format = format_;
        const int minimumReal = minimumReal_;
        pending_ = false;
        busy_ = true;
        lock.unlock();
        const DesignReport report = layout::design(layout, settings, design, minimumReal);
        if (report.error.empty()) {
            exchange_.back() = audioMatrixFor(design, format);
            exchange_.publish();
        }
        lock.lock();
        error_ = report.error;
        busy_ = false;
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace layout
