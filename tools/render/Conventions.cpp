/*
 * Works out which channel convention a library's inputs and outputs use, and turns one into a line
 * of text for render info. Most libraries are matched by unique ID against a fixed table. Two IDs
 * are handled first because their conventions depend on parameter values, so the answer reflects
 * the library's settings at the moment of the call. An ID that matches nothing gives both sides
 * Unknown with order 0.
 */
#include "Conventions.h"

#include "AmbixConversion.h"
#include "RenderCommon.h"

namespace render {

namespace {

// Packs the first four characters big-endian, first character in the top byte, so "ABCD" gives
// 0x41424344. Each char goes through uint8_t first, so bytes above 0x7F are not sign-extended over
// the higher bytes.
constexpr std::int32_t fourChar(const char (&code)[5]) {
    return std::int32_t((std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
                        (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3])));
}

// Order 0 marks conventions that have no Ambisonic order.
constexpr ChannelConvention kAudio{Convention::Audio, 0};
constexpr ChannelConvention kFirstOrderBFormat{Convention::BFormat, 1};
constexpr ChannelConvention kSecondOrderBFormat{Convention::BFormat, 2};
constexpr ChannelConvention kFeeds{Convention::LoudspeakerFeeds, 0};

// The suite's libraries, both twins of each pair; the converter and the binaural monitor,
// whose conventions follow their parameters, are worked out apart.
struct KnownLibrary {
    std::int32_t uniqueId;
    LibraryConventions conventions;
};
// Searched linearly by conventionsOf, which returns the first entry with an equal ID.
const KnownLibrary kKnown[] = {
    {fourChar("OVms"), {kAudio, kFirstOrderBFormat}},
    {fourChar("OVmg"), {kAudio, kFirstOrderBFormat}},
    {fourChar("OVes"), {kAudio, kFirstOrderBFormat}},
    {fourChar("OVeg"), {kAudio, kFirstOrderBFormat}},
    {fourChar("OVfs"), {kFirstOrderBFormat, kFirstOrderBFormat}},
    {fourChar("OVfg"), {kFirstOrderBFormat, kFirstOrderBFormat}},
    {fourChar("OVzs"), {kFirstOrderBFormat, kFirstOrderBFormat}},
    {fourChar("OVzg"), {kFirstOrderBFormat, kFirstOrderBFormat}},
    {fourChar("OVd8"), {kFirstOrderBFormat, kFeeds}},
    {fourChar("OVd5"), {kFirstOrderBFormat, kFeeds}},
    {fourChar("hlvb"), {kSecondOrderBFormat, kFeeds}},
    {fourChar("hlvg"), {kSecondOrderBFormat, kFeeds}},
    {fourChar("QeFl"), {kAudio, kAudio}},
};

// Both parameters are looked up by name with findParameter, which throws UsageError if the library
// has no such parameter. An Order step other than First counts as second order. Any direction
// other than BFormatToAmbix is taken as the reverse, giving AmbiX inputs and B-format outputs.
LibraryConventions converterConventions(testhost::TestHost& host) {
    const ambix::Direction direction = ambix::directionOfStep(host.getParameter(findParameter(host, "Direction")));
    const int order = ambix::orderOfStep(host.getParameter(findParameter(host, "Order"))) == ambix::Order::First ? 1 : 2;
    const ChannelConvention bFormat{Convention::BFormat, order}, ambiX{Convention::Ambix, order};
    if (direction == ambix::Direction::BFormatToAmbix) return {bFormat, ambiX};
    return {ambiX, bFormat};
}

// The binaural monitor reads the order its "Order" parameter chooses and feeds two ears.
LibraryConventions binauralConventions(testhost::TestHost& host) {
    // Values below 0.5 mean first order; 0.5 and above mean second order.
    const int order = host.getParameter(findParameter(host, "Order")) < 0.5f ? 1 : 2;
    return {{Convention::BFormat, order}, kAudio};
}

}  // namespace

// The two parameter-dependent IDs are tested before the table, so a table entry with either ID
// would never be reached.
LibraryConventions conventionsOf(testhost::TestHost& host) {
    const std::int32_t id = host.effect()->uniqueID;
    if (id == fourChar("OVcs")) return converterConventions(host);
    if (id == fourChar("OVbn")) return binauralConventions(host);
    for (const KnownLibrary& known : kKnown)
        if (known.uniqueId == id) return known.conventions;
    return {};
}

// Audio, LoudspeakerFeeds and Unknown return early and never get the extra-channel note. For
// B-format and AmbiX, channels beyond those the order uses are named. For example, first-order
// AmbiX on 9 outputs with 4 channels used gets ", channels 5 to 9 silent", or "ignored" when
// describing inputs.
std::string describe(const ChannelConvention& c, int channels, bool outputs) {
    const char* orderName = c.order == 1 ? "first order" : "second order";
    std::string text;
    switch (c.convention) {
        case Convention::Audio: return "audio, not Ambisonic";
        case Convention::LoudspeakerFeeds: return "loudspeaker feeds";
        case Convention::Unknown: return "not known (not one of this suite's libraries)";
        case Convention::BFormat:
            text = std::string("B-format, ") + orderName +
                   (c.order == 1 ? " (W X Y Z, W at -3 dB)" : " (W X Y Z R S T U V, W at -3 dB)");
            break;
        case Convention::Ambix: text = std::string("AmbiX, ") + orderName + " (ACN/SN3D)"; break;
    }
    // Any order other than 1, including 0, counts as using all of ambix::kChannels.
    const int used = c.order == 1 ? ambix::kFirstOrderChannels : ambix::kChannels;
    if (channels > used)
        text += ", channels " + std::to_string(used + 1) + " to " + std::to_string(channels) +
                (outputs ? " silent" : " ignored");
    return text;
}

}  // namespace render
