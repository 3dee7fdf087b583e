// The convolver in every instruction-set variant this processor runs (bformat::runWidest,
// limited from the test): the same chunks give the same bits as the SSE2 pairs, whatever
// the order, filter length or chunk size (whole groups, the 32-frame tail, single frames).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HrtfConvolver.h"
#include "RandomChannels.h"
#include "WideFrames.h"

namespace {

std::vector<float> convolveChunks(const binaural::FilterSet& set, int channels, unsigned seed) {
    const int chunkFrames[] = {128, 37, 1, 128, 96, 64, 33, 128};
    binaural::HrtfConvolver convolver;
    const float* filters = channels == 4 ? set.first : set.second;
    std::vector<float> sums;
    unsigned chunkSeed = seed;
    for (int frames : chunkFrames) {
        const auto in = testhost::randomChannels(chunkSeed++, channels, frames);
        for (int c = 0; c < channels; ++c)
            std::memcpy(convolver.chunkInput()[c], in[std::size_t(c)].data(), sizeof(float) * std::size_t(frames));
        std::vector<float> even(static_cast<std::size_t>(frames)), odd(static_cast<std::size_t>(frames));
        convolver.convolve(filters, set.taps, channels, frames, even.data(), odd.data());
        sums.insert(sums.end(), even.begin(), even.end());
        sums.insert(sums.end(), odd.begin(), odd.end());
    }
    return sums;
}

TEST(ConvolverVariants, EveryWidthGivesThePairsBits) {
    for (const binaural::FilterSet& set : binaural::kFilterSets)
        for (int channels : {4, 9}) {
            SCOPED_TRACE(testing::Message() << set.rate << " Hz, " << channels << " channels");
            std::vector<float> pairs;
            {
                const bformat::ScopedFrameWidthLimit limit(bformat::FrameWidth::Two);
                pairs = convolveChunks(set, channels, 7);
            }
            for (int width = 1; width <= static_cast<int>(bformat::kProcessorFrameWidth); ++width) {
                SCOPED_TRACE(testing::Message() << "width " << width);
                const bformat::ScopedFrameWidthLimit limit(static_cast<bformat::FrameWidth>(width));
                const std::vector<float> wide = convolveChunks(set, channels, 7);
                ASSERT_EQ(wide.size(), pairs.size());
                EXPECT_EQ(std::memcmp(wide.data(), pairs.data(), sizeof(float) * pairs.size()), 0);
            }
        }
}

}  // namespace
