#include "LayoutDecoderKernel.h"

#include <algorithm>
#include <cmath>

#include "SphericalHarmonics.h"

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

void LayoutDecoderKernel::process(const float* const* inputs, int inputCount, float* const* outputs, int outputCount,
                                  std::int32_t frames) {
    if (frames <= 0) return;
    const bool fading = exchange_.fetch();
    const AudioMatrix& next = exchange_.front();
    const AudioMatrix& now = active_;
    const int reads = std::min(std::max(now.inputs, fading ? next.inputs : 0), inputCount);
    const int feeds = std::max(now.outputs, fading ? next.outputs : 0);
    const float step = 1.0f / static_cast<float>(frames);
    for (std::int32_t start = 0; start < frames; start += kChunk) {
        const int n = std::min<std::int32_t>(kChunk, frames - start);
        for (int c = 0; c < kMaxInputs; ++c)
            for (int i = 0; i < n; ++i) scratch_[c][i] = c < reads && inputs[c] ? inputs[c][start + i] : 0.0f;
        for (int o = 0; o < outputCount; ++o) {
            float* out = outputs[o] + start;
            if (o >= feeds) {
                for (int i = 0; i < n; ++i) out[i] = 0.0f;
                continue;
            }
            for (int i = 0; i < n; ++i) out[i] = 0.0f;
            for (int c = 0; c < reads; ++c) {
                const float g = now.gain[o][c];
                if (g != 0.0f)
                    for (int i = 0; i < n; ++i) out[i] += g * scratch_[c][i];
            }
            if (!fading) continue;
            for (int i = 0; i < n; ++i) older_[i] = out[i];
            for (int i = 0; i < n; ++i) out[i] = 0.0f;
            for (int c = 0; c < reads; ++c) {
                const float g = next.gain[o][c];
                if (g != 0.0f)
                    for (int i = 0; i < n; ++i) out[i] += g * scratch_[c][i];
            }
            // (1 − t) old + t new, t rising to exactly 1 at the block's last frame.
            for (int i = 0; i < n; ++i) {
                const std::int32_t frame = start + i + 1;
                const float t = frame == frames ? 1.0f : static_cast<float>(frame) * step;
                out[i] = (1.0f - t) * older_[i] + t * out[i];
            }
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
