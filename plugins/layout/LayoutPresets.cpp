/*
 * Builds the table of built-in layouts once, on first use, and hands its entries out by index.
 * Small builders compose each layout. make numbers real loudspeakers on consecutive channels,
 * stepping over reserved ones. ring spaces loudspeakers evenly around one elevation. withImaginary
 * adds directions that have no output. append joins rings into domes by shifting their channels.
 * makePresets pairs each layout with the number of real loudspeakers that validate() should
 * require, three unless another number is given.
 */
#include "LayoutPresets.h"

#include <initializer_list>
#include <vector>

namespace layout {

namespace {

// A loudspeaker direction in degrees, azimuth then elevation.
struct Direction {
    double azimuth, elevation;
};

constexpr double kCubeElevation = 35.264389682754654;  // atan(1 / √2)
constexpr double kIcosahedronElevation = 26.56505117707799;  // atan(1 / 2)
// The decoder's rectangle: the direction of its front-left weights (X 0.17699, Y 0.125).
constexpr double kRectangleAzimuth = 35.23236745482787;
constexpr double kUpper = 30.0;   // BS.2051's U layer
// Elevation of the single raised rear loudspeaker in BS.2051 3+7+0.
constexpr double kUpperHigh = 45.0;
// Elevation of the bottom layer, used by BS.2051 4+5+1 and 9+10+3.
constexpr double kBottom = -30.0;

// Real loudspeakers on channels 1, 2, ... in the order given; a channel of 0 in `skip`
// leaves that channel free (an LFE channel of BS.2051).
Layout make(const char* name, std::initializer_list<Direction> directions, std::initializer_list<int> skip = {}) {
    Layout l;
    l.name = name;
    int channel = 1;
    for (const Direction& d : directions) {
        // Repeats until the channel matches no skip entry, so neighbouring reserved channels such
        // as {4, 5} are both stepped over. With {4}, the five loudspeakers of BS.2051 0+5+0 get
        // channels 1, 2, 3, 5 and 6.
        for (bool again = true; again;) {
            again = false;
            for (int s : skip)
                if (s == channel) {
                    ++channel;
                    again = true;
                }
        }
        Loudspeaker s;
        s.azimuth = d.azimuth;
        s.elevation = d.elevation;
        s.channel = channel++;
        l.loudspeakers.push_back(s);
    }
    return l;
}

Layout withImaginary(Layout l, std::initializer_list<Direction> directions) {
    for (const Direction& d : directions) {
        Loudspeaker s;
        s.azimuth = d.azimuth;
        s.elevation = d.elevation;
        s.imaginary = true;
        // Imaginary loudspeakers feed nothing and validate() skips their channel, so this value
        // never clashes with a real loudspeaker's channel.
        s.channel = 64;
        l.loudspeakers.push_back(s);
    }
    return l;
}

Layout ring(const char* name, int count, double first, double elevation) {
    Layout l;
    l.name = name;
    for (int i = 0; i < count; ++i) {
        Loudspeaker s;
        // Spaces the loudspeakers evenly from `first` and folds the azimuth into −180 to 180. With
        // 8 loudspeakers starting at 22.5, the fifth lands at 202.5 and becomes −157.5.
        s.azimuth = first + 360.0 * i / count;
        if (s.azimuth > 180.0) s.azimuth -= 360.0;
        s.elevation = elevation;
        s.channel = i + 1;
        l.loudspeakers.push_back(s);
    }
    return l;
}

Layout append(Layout a, const Layout& b, const char* name) {
    a.name = name;
    // Shifts b's channels past a's loudspeaker count. This continues a's numbering only when a
    // uses channels 1 to its size, as rings do. In Dome 24 the three rings take channels 1–12,
    // 13–20 and 21–24.
    const int base = static_cast<int>(a.loudspeakers.size());
    for (Loudspeaker s : b.loudspeakers) {
        s.channel += base;
        a.loudspeakers.push_back(s);
    }
    return a;
}

std::vector<Preset> makePresets() {
    const double ce = kCubeElevation, ie = kIcosahedronElevation, ra = kRectangleAzimuth;
    std::vector<Preset> p;
    // Defaults to three real loudspeakers. The stereo and mono layouts below pass 2 or 1, since
    // their other directions are imaginary.
    auto add = [&](Layout l, int minimumReal = kMinRealLoudspeakers) { p.push_back({std::move(l), minimumReal}); };
    // The decoder's layouts.
    add(make("Decoder cube", {{45, -ce}, {-45, -ce}, {-135, -ce}, {135, -ce}, {45, ce}, {-45, ce}, {-135, ce}, {135, ce}}));
    add(make("Decoder square", {{45, 0}, {-45, 0}, {-135, 0}, {135, 0}}));
    add(make("Decoder rectangle", {{ra, 0}, {-ra, 0}, {-180 + ra, 0}, {180 - ra, 0}}));
    add(make("Decoder hexagon", {{30, 0}, {90, 0}, {150, 0}, {-150, 0}, {-90, 0}, {-30, 0}}));
    add(ring("Decoder octagon between", 8, 22.5, 0));
    add(ring("Decoder octagon on", 8, 0, 0));
    // Stereo at ±90 gets imaginary front and back directions, so the four directions go all the
    // way round the listener.
    add(withImaginary(make("Decoder stereo", {{90, 0}, {-90, 0}}), {{0, 0}, {180, 0}}), 2);
    add(withImaginary(make("Decoder mono", {{0, 0}}), {{90, 0}, {180, 0}, {-90, 0}}), 1);
    // The rig decoder's rigs (its rig 0, stereo, and 1 to 6, 8 to 10).
    add(withImaginary(make("Rig stereo", {{90, 0}, {-90, 0}}), {{0, 0}, {180, 0}}), 2);
    add(make("Rig square", {{45, 0}, {-45, 0}, {-135, 0}, {135, 0}}));
    add(make("Rig pentagon", {{36, 0}, {108, 0}, {180, 0}, {-108, 0}, {-36, 0}}));
    add(make("Rig hexagon", {{30, 0}, {90, 0}, {150, 0}, {-150, 0}, {-90, 0}, {-30, 0}}));
    add(make("Rig octagon 1", {{22.5, 0}, {67.5, 0}, {112.5, 0}, {157.5, 0}, {-157.5, 0}, {-112.5, 0}, {-67.5, 0}, {-22.5, 0}}));
    add(make("Rig octagon 2", {{0, 0}, {45, 0}, {90, 0}, {135, 0}, {180, 0}, {-135, 0}, {-90, 0}, {-45, 0}}));
    add(make("Rig surround", {{30, 0}, {0, 0}, {-30, 0}, {110, 0}, {-110, 0}}));
    add(make("Rig cube", {{45, -ce}, {-45, -ce}, {-135, -ce}, {135, -ce}, {45, ce}, {-45, ce}, {-135, ce}, {135, ce}}));
    add(make("Rig dodecahedron 1", {{0, 90}, {0, -90}, {36, ie}, {-144, -ie}, {-36, ie}, {144, -ie}, {108, ie}, {-72, -ie},
                                    {-108, ie}, {72, -ie}, {180, ie}, {0, -ie}}));
    add(make("Rig dodecahedron 2",
             {{0, 0}, {180, 0}, {0, -63.434948822922}, {180, 63.434948822922}, {62.267698552298, -16.045057135336},
              {-117.732301447702, 16.045057135336}, {-62.267698552298, -16.045057135336},
              {117.732301447702, 16.045057135336}, {49.613822440803, 46.353072891204},
              {-130.386177559197, -46.353072891204}, {-49.613822440803, 46.353072891204},
              {130.386177559197, -46.353072891204}}));
    // ITU-R BS.2051 (A to J), LFE channels left free.
    const double u = kUpper, uh = kUpperHigh, b = kBottom;
    add(withImaginary(make("BS.2051 0+2+0", {{30, 0}, {-30, 0}}), {{90, 0}, {180, 0}, {-90, 0}}), 2);
    add(make("BS.2051 0+5+0", {{30, 0}, {-30, 0}, {0, 0}, {110, 0}, {-110, 0}}, {4}));
    add(make("BS.2051 2+5+0", {{30, 0}, {-30, 0}, {0, 0}, {110, 0}, {-110, 0}, {30, u}, {-30, u}}, {4}));
    add(make("BS.2051 4+5+0", {{30, 0}, {-30, 0}, {0, 0}, {110, 0}, {-110, 0}, {30, u}, {-30, u}, {110, u}, {-110, u}}, {4}));
    add(make("BS.2051 4+5+1",
             {{30, 0}, {-30, 0}, {0, 0}, {110, 0}, {-110, 0}, {30, u}, {-30, u}, {110, u}, {-110, u}, {0, b}}, {4}));
    add(make("BS.2051 3+7+0", {{30, 0}, {-30, 0}, {0, 0}, {90, 0}, {-90, 0}, {135, 0}, {-135, 0}, {45, u}, {-45, u}, {180, uh}},
             {4, 12}));
    add(make("BS.2051 4+9+0", {{30, 0}, {-30, 0}, {0, 0}, {90, 0}, {-90, 0}, {135, 0}, {-135, 0}, {15, 0}, {-15, 0},
                               {45, u}, {-45, u}, {135, u}, {-135, u}},
             {4}));
    add(make("BS.2051 9+10+3",
             {{60, 0}, {-60, 0}, {0, 0}, {135, 0}, {-135, 0}, {30, 0}, {-30, 0}, {180, 0}, {90, 0}, {-90, 0},
              {45, u}, {-45, u}, {0, u}, {0, 90}, {135, u}, {-135, u}, {90, u}, {-90, u}, {180, u}, {0, b}, {45, b}, {-45, b}},
             {4, 10}));
    add(make("BS.2051 0+7+0", {{30, 0}, {-30, 0}, {0, 0}, {90, 0}, {-90, 0}, {135, 0}, {-135, 0}}, {4}));
    add(make("BS.2051 4+7+0",
             {{30, 0}, {-30, 0}, {0, 0}, {90, 0}, {-90, 0}, {135, 0}, {-135, 0}, {45, u}, {-45, u}, {135, u}, {-135, u}}, {4}));
    // Rigs of the kind loudspeaker users build.
    add(append(append(ring("", 12, 0, 0), ring("", 8, 22.5, 30), ""), ring("", 4, 45, 60), "Dome 24"));
    add(ring("Ring 8", 8, 0, 0));
    add(append(ring("", 16, 0, 0), ring("", 8, 22.5, 45), "Hemisphere 16+8"));
    return p;
}

const std::vector<Preset>& presets() {
    // Built at the first call only. C++ makes this initialisation thread-safe, and references into
    // the table stay valid for the rest of the program.
    static const std::vector<Preset> table = makePresets();
    return table;
}

}  // namespace

int presetCount() { return static_cast<int>(presets().size()); }

const Preset& preset(int index) {
    const auto& table = presets();
    // Out-of-range indices, negative ones included, fall back to the first preset (Decoder cube)
    // rather than failing.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : table[0];
}

}  // namespace layout
