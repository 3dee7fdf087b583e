// The layout decoder's signal path, free of the host: a designed matrix applied to up to 36
// input channels, giving up to 64 loudspeaker feeds; a new matrix fades in over one whole
// block. On x86-64 Linux the frames are summed a vector at a time in the widest of SSE2,
// AVX2 and AVX-512 the processor has, each with the same bits. Matrices are designed on a worker thread (DesignWorker) and reach the audio thread
// through a MatrixExchange; process() never allocates, locks or waits.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "AllradDesign.h"
#include "MatrixExchange.h"

namespace layout {

// The input channels a matrix reads.
enum class InputFormat {
    Ambix,     // ACN, SN3D, order 1 to 5
    BFormat,   // the suite's B-format: W X Y Z (R S T U V), W at −3 dB, Furse-Malham weights
};

// Frames the signal path works on at a time (any block length is split into these).
constexpr int kProcessChunk = 64;

// What the audio thread multiplies by: row per output channel, column per input channel.
struct AudioMatrix {
    int inputs = 0;   // channels read (the rest are ignored)
    int outputs = 0;  // 1 + the highest output channel fed (the rest are silent)
    float gain[kMaxChannels][kMaxInputs] = {};
};

// The designed matrix for an input format: AmbiX keeps the design's columns; the suite's
// B-format (order 1 or 2 of the design) takes each channel's AmbiX equivalent.
AudioMatrix audioMatrixFor(const DecoderMatrix& design, InputFormat format);

class LayoutDecoderKernel {
public:
    // [writer] Where the worker puts new matrices.
    MatrixExchange<AudioMatrix>& exchange() { return exchange_; }

    // [audio-thread] Decodes `frames` frames. Missing inputs read as silence, outputs past
    // the matrix's are written with 0. When a new matrix has been published, the block's
    // output fades from the old matrix's to the new one's, reaching it at the last frame.
    // Inputs and outputs may be the same buffers.
    void process(const float* const* inputs, int inputCount, float* const* outputs, int outputCount, std::int32_t frames);

private:
    MatrixExchange<AudioMatrix> exchange_;
    AudioMatrix active_;
    float scratch_[kMaxInputs][kProcessChunk] = {};
    float older_[kMaxChannels][kProcessChunk] = {};
};

// Designs matrices on a thread of its own: request() from any thread but the audio thread;
// the newest request wins. A layout that cannot be designed publishes nothing (the decoder
// keeps playing the matrix it has) and leaves its message in lastError().
class DesignWorker {
public:
    explicit DesignWorker(MatrixExchange<AudioMatrix>& exchange);
    ~DesignWorker();
    DesignWorker(const DesignWorker&) = delete;
    DesignWorker& operator=(const DesignWorker&) = delete;

    void request(const Layout& layout, const DesignSettings& settings, InputFormat format,
                 int minimumReal = kMinRealLoudspeakers);
    // Blocks until every request so far is designed (for tests and offline rendering).
    void waitUntilIdle();
    // The last request's error, empty when it was designed.
    std::string lastError();

private:
    void run();

    MatrixExchange<AudioMatrix>& exchange_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    bool pending_ = false, busy_ = false, stop_ = false;
    Layout layout_;
    DesignSettings settings_;
    InputFormat format_ = InputFormat::Ambix;
    int minimumReal_ = kMinRealLoudspeakers;
    std::string error_;
    std::thread thread_;
};

}  // namespace layout
