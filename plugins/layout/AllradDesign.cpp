#include "AllradDesign.h"

#include <algorithm>
#include <vector>

#include "AngleConstants.h"
#include "PortableMath.h"
#include "SphericalHarmonics.h"

namespace layout {

const double kVirtualDesign[kVirtualPoints][3] = {
#include "TDesign240.inc"
};

namespace {

struct Vec {
    double x, y, z;
};

Vec sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Face {
    int a, b, c;
    // Rows of the inverse of [pa pb pc]: gains = (dot(ia, v), dot(ib, v), dot(ic, v)).
    Vec ia, ib, ic;
};

// P(n)(x) by the three-term recurrence.
double legendre(int n, double x) {
    double previous = 1.0, current = x;
    if (n == 0) return 1.0;
    for (int k = 1; k < n; ++k) {
        const double next = ((2.0 * k + 1.0) * x * current - k * previous) / (k + 1.0);
        previous = current;
        current = next;
    }
    return current;
}

// P'(n)(x) as the sum of (2k + 1) P(k)(x) over k = n − 1, n − 3, ...: unlike the closed
// form it has no division by x² − 1, and Newton's method below starts at x = 1.
double legendreDerivative(int n, double x) {
    double sum = 0.0;
    for (int k = n - 1; k >= 0; k -= 2) sum += (2.0 * k + 1.0) * legendre(k, x);
    return sum;
}

// Convex hull of points on (nearly) a sphere around the origin by testing every triple: a
// triple is a face when all other points lie on one side of its plane. The points are pushed
// out by different tiny amounts so that four or more on one plane (a cube's faces, a ring)
// give one triangulation, not overlapping triangles.
std::vector<Face> hull(const std::vector<Vec>& unit) {
    const int n = static_cast<int>(unit.size());
    std::vector<Vec> q(n);
    for (int i = 0; i < n; ++i) {
        // Fractions of the golden ratio: no two alike, and no regular pattern.
        const double f = 0.6180339887498949 * (i + 1);
        const double lift = 1.0 + 1e-6 * (f - static_cast<double>(static_cast<long long>(f)));
        q[i] = {unit[i].x * lift, unit[i].y * lift, unit[i].z * lift};
    }
    std::vector<Face> faces;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                const Vec normal = cross(sub(q[j], q[i]), sub(q[k], q[i]));
                if (dot(normal, normal) < 1e-24) continue;
                bool above = false, below = false;
                for (int m = 0; m < n && !(above && below); ++m) {
                    if (m == i || m == j || m == k) continue;
                    const double d = dot(normal, sub(q[m], q[i]));
                    above = above || d > 0.0;
                    below = below || d < 0.0;
                }
                if (above && below) continue;
                // Outward normal: the other points below.
                Face f = above ? Face{i, k, j, {}, {}, {}} : Face{i, j, k, {}, {}, {}};
                faces.push_back(f);
            }
    return faces;
}

}  // namespace

void unitVector(double azimuthDegrees, double elevationDegrees, double (&v)[3]) {
    const double toRadians = bformat::kPi / 180.0;
    const portable::SineCosine az = portable::sineCosine(azimuthDegrees * toRadians);
    const portable::SineCosine el = portable::sineCosine(elevationDegrees * toRadians);
    v[0] = el.cosine * az.cosine;
    v[1] = el.cosine * az.sine;
    v[2] = el.sine;
}

double maxReLength(int order) {
    // Newton's method from 1 approaches the largest root of a polynomial with real roots
    // from above, monotonically.
    double x = 1.0;
    for (int i = 0; i < 100; ++i) {
        const double step = legendre(order + 1, x) / legendreDerivative(order + 1, x);
        x -= step;
        if (!(step > 1e-17)) break;
    }
    return x;
}

void orderWeights(int order, Weighting weighting, double (&weights)[kMaxOrder + 1]) {
    const double r = maxReLength(order);
    for (int l = 0; l <= kMaxOrder; ++l)
        weights[l] = l > order ? 0.0 : weighting == Weighting::Basic ? 1.0 : legendre(l, r);
}

DesignReport design(const Layout& layout, const DesignSettings& settings, DecoderMatrix& out, int minimumReal) {
    DesignReport report;
    if (settings.order < 1 || settings.order > kMaxOrder) {
        report.error = "order must lie between 1 and " + std::to_string(kMaxOrder);
        return report;
    }
    report.error = validate(layout, minimumReal);
    if (!report.error.empty()) return report;

    // Directions: the layout's, then imaginary loudspeakers at open poles.
    std::vector<Vec> unit;
    std::vector<int> source;  // index into layout.loudspeakers, or -1 for an added one
    double lowest = 90.0, highest = -90.0;
    for (size_t i = 0; i < layout.loudspeakers.size(); ++i) {
        const Loudspeaker& s = layout.loudspeakers[i];
        double v[3];
        unitVector(s.azimuth, s.elevation, v);
        unit.push_back({v[0], v[1], v[2]});
        source.push_back(static_cast<int>(i));
        lowest = s.elevation < lowest ? s.elevation : lowest;
        highest = s.elevation > highest ? s.elevation : highest;
    }
    if (lowest > -kPoleGapDegrees) {
        unit.push_back({0.0, 0.0, -1.0});
        source.push_back(-1);
        ++report.addedImaginary;
    }
    if (highest < kPoleGapDegrees) {
        unit.push_back({0.0, 0.0, 1.0});
        source.push_back(-1);
        ++report.addedImaginary;
    }
    const int n = static_cast<int>(unit.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const Vec d = sub(unit[i], unit[j]);
            if (dot(d, d) < 3e-4) {  // about one degree
                // Poles are added only far from every loudspeaker, so both are the layout's.
                report.error = "loudspeakers " + std::to_string(i + 1) + " and " + std::to_string(j + 1) + " point the same way";
                return report;
            }
        }

    // Every direction in one plane through the listener (a vertical ring, say) leaves the
    // sides of that plane open; the poles close only the horizontal one.
    bool flat = true;
    for (int i = 0; i < n && flat; ++i)
        for (int j = i + 1; j < n && flat; ++j) {
            const Vec normal = cross(unit[i], unit[j]);
            const double size = dot(normal, normal);
            if (size < 1e-6) continue;
            for (int k = 0; k < n && flat; ++k) {
                const double d = dot(normal, unit[k]);
                if (d * d > 1e-6 * size) flat = false;
            }
            if (flat) {
                report.error = "all loudspeakers lie in one plane through the listener; add imaginary loudspeakers on both "
                               "sides of it";
                return report;
            }
        }

    std::vector<Face> faces = hull(unit);
    // A closed triangulation of n points on a sphere has 2n − 4 faces and the listener
    // inside every one of them.
    bool closed = static_cast<int>(faces.size()) == 2 * n - 4;
    for (Face& f : faces) {
        const Vec& a = unit[f.a];
        const Vec& b = unit[f.b];
        const Vec& c = unit[f.c];
        const Vec bc = cross(b, c), ca = cross(c, a), ab = cross(a, b);
        const double det = dot(a, bc);
        const Vec normal = cross(sub(b, a), sub(c, a));
        // The origin at least 1 % of the radius inside the face's plane.
        if (!(dot(normal, a) > 0.01 * std::sqrt(dot(normal, normal)))) closed = false;
        f.ia = {bc.x / det, bc.y / det, bc.z / det};
        f.ib = {ca.x / det, ca.y / det, ca.z / det};
        f.ic = {ab.x / det, ab.y / det, ab.z / det};
    }
    if (!closed) {
        report.error = "the loudspeakers do not surround the listener (add imaginary loudspeakers where the layout is open)";
        return report;
    }
    report.triangles = static_cast<int>(faces.size());

    // Triangles whose loudspeakers lie in one plane (a cube's square faces, a square of
    // height loudspeakers) form one polygon: the hull splits it along one diagonal, which
    // would pull sources towards that diagonal's ends. Inside a polygon the gains are the
    // mean over the fans from each of its corners, which is symmetric.
    const size_t faceCount = faces.size();
    std::vector<int> group(faceCount);
    for (size_t f = 0; f < faceCount; ++f) group[f] = static_cast<int>(f);
    auto root = [&](int f) {
        while (group[f] != f) f = group[f];
        return f;
    };
    for (size_t f = 0; f < faceCount; ++f) {
        const Face& a = faces[f];
        Vec normal = cross(sub(unit[a.b], unit[a.a]), sub(unit[a.c], unit[a.a]));
        const double size = std::sqrt(dot(normal, normal));
        normal = {normal.x / size, normal.y / size, normal.z / size};
        const double offset = dot(normal, unit[a.a]);
        for (size_t g = f + 1; g < faceCount; ++g) {
            const Face& b = faces[g];
            int shared = 0;
            for (int u : {a.a, a.b, a.c})
                for (int w : {b.a, b.b, b.c}) shared += u == w ? 1 : 0;
            if (shared != 2) continue;
            bool coplanar = true;
            for (int w : {b.a, b.b, b.c}) {
                const double d = dot(normal, unit[w]) - offset;
                coplanar = coplanar && d < 1e-9 && d > -1e-9;
            }
            if (coplanar) group[root(static_cast<int>(g))] = root(static_cast<int>(f));
        }
    }
    // Each polygon's corners in order around it.
    std::vector<std::vector<int>> polygon(faceCount);
    for (size_t f = 0; f < faceCount; ++f) {
        std::vector<int>& corners = polygon[root(static_cast<int>(f))];
        for (int u : {faces[f].a, faces[f].b, faces[f].c})
            if (std::find(corners.begin(), corners.end(), u) == corners.end()) corners.push_back(u);
    }
    for (size_t f = 0; f < faceCount; ++f) {
        std::vector<int>& corners = polygon[f];
        if (corners.size() <= 3) continue;
        Vec centre{0.0, 0.0, 0.0};
        for (int u : corners) centre = {centre.x + unit[u].x, centre.y + unit[u].y, centre.z + unit[u].z};
        const Vec axis = centre;  // outward, through the polygon
        const Vec reference = sub(unit[corners[0]], {centre.x / corners.size(), centre.y / corners.size(), centre.z / corners.size()});
        // A pseudo-angle (only divisions) around the axis, from the first corner.
        auto turn = [&](int u) {
            const Vec d = sub(unit[u], {centre.x / corners.size(), centre.y / corners.size(), centre.z / corners.size()});
            const double x = dot(d, reference), y = dot(cross(reference, d), axis);
            if (y >= 0.0) return x >= 0.0 ? y / (x + y) : 1.0 - x / (-x + y);
            return x < 0.0 ? 2.0 - y / (-x - y) : 3.0 + x / (x - y);
        };
        std::sort(corners.begin(), corners.end(), [&](int u, int w) { return turn(u) < turn(w); });
    }
    auto triangleGains = [&](int p, int q, int r, const Vec& v, double (&g)[3]) {
        const Vec qr = cross(unit[q], unit[r]), rp = cross(unit[r], unit[p]), pq = cross(unit[p], unit[q]);
        const double det = dot(unit[p], qr);
        g[0] = dot(qr, v) / det;
        g[1] = dot(rp, v) / det;
        g[2] = dot(pq, v) / det;
        const double smallest = g[0] < g[1] ? g[0] : g[1];
        return g[2] < smallest ? g[2] : smallest;
    };

    // VBAP gains of each virtual point, normalised in power: the face whose smallest gain is
    // largest (inside it, all three are positive).
    std::vector<double> pan(static_cast<size_t>(n) * kVirtualPoints, 0.0);
    std::vector<double> gains(n);
    for (int j = 0; j < kVirtualPoints; ++j) {
        const Vec v{kVirtualDesign[j][0], kVirtualDesign[j][1], kVirtualDesign[j][2]};
        int best = 0;
        double bestMin = -1e300;
        for (size_t f = 0; f < faceCount; ++f) {
            const double ga = dot(faces[f].ia, v), gb = dot(faces[f].ib, v), gc = dot(faces[f].ic, v);
            double smallest = ga < gb ? ga : gb;
            smallest = gc < smallest ? gc : smallest;
            if (smallest > bestMin) {
                bestMin = smallest;
                best = static_cast<int>(f);
            }
        }
        std::fill(gains.begin(), gains.end(), 0.0);
        const std::vector<int>& corners = polygon[root(best)];
        if (corners.size() <= 3) {
            gains[faces[best].a] = dot(faces[best].ia, v);
            gains[faces[best].b] = dot(faces[best].ib, v);
            gains[faces[best].c] = dot(faces[best].ic, v);
        } else {
            const int k = static_cast<int>(corners.size());
            for (int apex = 0; apex < k; ++apex) {
                double fanBest[3] = {}, fanMin = -1e300;
                int fanCorners[3] = {};
                for (int t = 1; t + 1 < k; ++t) {
                    const int p = corners[apex], q = corners[(apex + t) % k], r = corners[(apex + t + 1) % k];
                    double g[3];
                    const double smallest = triangleGains(p, q, r, v, g);
                    if (smallest > fanMin) {
                        fanMin = smallest;
                        fanCorners[0] = p;
                        fanCorners[1] = q;
                        fanCorners[2] = r;
                        for (int i = 0; i < 3; ++i) fanBest[i] = g[i];
                    }
                }
                for (int i = 0; i < 3; ++i) gains[fanCorners[i]] += fanBest[i] / k;
            }
        }
        double power = 0.0;
        for (double& g : gains) {
            g = g > 0.0 ? g : 0.0;
            power += g * g;
        }
        const double norm = std::sqrt(power);
        for (int k = 0; k < n; ++k)
            if (gains[k] > 0.0) pan[static_cast<size_t>(k) * kVirtualPoints + j] = gains[k] / norm;
    }

    // Mode matching to the virtual design: virtual loudspeaker j gets
    // (1 / L) Σ w(l) (2l + 1) Y(l, m)(v_j) Y(l, m)(source) in SN3D.
    const int order = settings.order;
    const int inputs = hoa::channelsOfOrder(order);
    double weights[kMaxOrder + 1];
    orderWeights(order, settings.weighting, weights);
    std::vector<double> virtualRows(static_cast<size_t>(kVirtualPoints) * kMaxInputs, 0.0);
    for (int j = 0; j < kVirtualPoints; ++j) {
        double y[hoa::kMaxChannels];
        hoa::evaluate(kVirtualDesign[j][0], kVirtualDesign[j][1], kVirtualDesign[j][2], order, hoa::Normalisation::Sn3d, y);
        for (int l = 0; l <= order; ++l)
            for (int m = -l; m <= l; ++m) {
                const int c = hoa::acn(l, m);
                virtualRows[static_cast<size_t>(j) * kMaxInputs + c] = weights[l] * (2.0 * l + 1.0) * y[c] / kVirtualPoints;
            }
    }
    // Rows of the hull's loudspeakers.
    std::vector<double> hullRows(static_cast<size_t>(n) * kMaxInputs, 0.0);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < kVirtualPoints; ++j) {
            const double g = pan[static_cast<size_t>(k) * kVirtualPoints + j];
            if (g == 0.0) continue;
            for (int c = 0; c < inputs; ++c)
                hullRows[static_cast<size_t>(k) * kMaxInputs + c] += g * virtualRows[static_cast<size_t>(j) * kMaxInputs + c];
        }

    // Onto the output channels: real loudspeakers their own row, imaginary ones dropped or
    // shared among the real loudspeakers they share a face with.
    auto isReal = [&](int k) { return source[k] >= 0 && !layout.loudspeakers[source[k]].imaginary; };
    auto channelOf = [&](int k) { return layout.loudspeakers[source[k]].channel - 1; };
    DecoderMatrix result;
    result.order = order;
    for (int k = 0; k < n; ++k) {
        if (isReal(k)) {
            for (int c = 0; c < inputs; ++c) result.gain[channelOf(k)][c] += hullRows[static_cast<size_t>(k) * kMaxInputs + c];
            continue;
        }
        if (settings.imaginary == ImaginarySignal::Drop) continue;
        bool neighbour[kMaxLoudspeakers + 2] = {};
        int count = 0;
        for (const Face& f : faces) {
            if (f.a != k && f.b != k && f.c != k) continue;
            for (int v : {f.a, f.b, f.c})
                if (v != k && isReal(v) && !neighbour[v]) {
                    neighbour[v] = true;
                    ++count;
                }
        }
        if (count == 0) continue;
        const double share = 1.0 / std::sqrt(static_cast<double>(count));
        for (int v = 0; v < n; ++v)
            if (neighbour[v])
                for (int c = 0; c < inputs; ++c)
                    result.gain[channelOf(v)][c] += share * hullRows[static_cast<size_t>(k) * kMaxInputs + c];
    }

    // Mean energy over the sphere, exact on the virtual design (a 20-design integrates the
    // squares of polynomials up to degree 10 exactly), made 1.
    double energy = 0.0;
    for (int j = 0; j < kVirtualPoints; ++j) {
        double y[hoa::kMaxChannels];
        hoa::evaluate(kVirtualDesign[j][0], kVirtualDesign[j][1], kVirtualDesign[j][2], order, hoa::Normalisation::Sn3d, y);
        for (int ch = 0; ch < kMaxChannels; ++ch) {
            double s = 0.0;
            for (int c = 0; c < inputs; ++c) s += result.gain[ch][c] * y[c];
            energy += s * s;
        }
    }
    energy /= kVirtualPoints;
    if (!(energy > 1e-12)) {
        report.error = "the layout's real loudspeakers receive no signal";
        return report;
    }
    const double scale = 1.0 / std::sqrt(energy);
    for (const Loudspeaker& s : layout.loudspeakers) {
        if (s.imaginary) continue;
        for (int c = 0; c < inputs; ++c) result.gain[s.channel - 1][c] *= scale * s.gain;
    }
    out = result;
    return report;
}

double feed(const DecoderMatrix& matrix, int channel, const double (&v)[3]) {
    if (channel < 1 || channel > kMaxChannels || matrix.order < 1 || matrix.order > kMaxOrder) return 0.0;
    double y[hoa::kMaxChannels];
    hoa::evaluate(v[0], v[1], v[2], matrix.order, hoa::Normalisation::Sn3d, y);
    double g = 0.0;
    for (int c = 0; c < hoa::channelsOfOrder(matrix.order); ++c) g += matrix.gain[channel - 1][c] * y[c];
    return g;
}

FieldMeasure measure(const Layout& layout, const DecoderMatrix& matrix, const double (&v)[3]) {
    FieldMeasure m{0.0, {0.0, 0.0, 0.0}};
    for (const Loudspeaker& s : layout.loudspeakers) {
        if (s.imaginary) continue;
        const double g = feed(matrix, s.channel, v);
        double u[3];
        unitVector(s.azimuth, s.elevation, u);
        m.energy += g * g;
        for (int i = 0; i < 3; ++i) m.rE[i] += g * g * u[i];
    }
    if (m.energy > 0.0)
        for (double& r : m.rE) r /= m.energy;
    return m;
}

}  // namespace layout
