// Writes a spherical t-design as a C++ table: POINTS points on the unit sphere whose mean of
// every spherical harmonic of degree 1 to DEGREE is zero. The layout decoder's virtual
// loudspeakers are the 240-point 20-design; the layout tests place loudspeakers on smaller
// ones.
//
// Starts from a spiral and solves the equations sum_i Y_lm(p_i) = 0 with damped
// Gauss-Newton steps of least norm, each point moved in its tangent plane and put back on
// the sphere. With more unknowns (2 per point) than equations ((DEGREE + 1)² - 1) the
// steps converge quickly. Only +, -, *, / and square roots, so the tables come out the
// same wherever they are made (the build turns off fused multiply-adds).
//   tdesign_gen POINTS DEGREE OUT.inc
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMaxDegree = 30;
int pointCount = 240;
int degree = 20;
int equationCount = (degree + 1) * (degree + 1) - 1;

struct Vec {
    double x, y, z;
};

// Spherical harmonics of degree 1..degree at a unit direction, fully normalised (up to a
// constant per degree, which does not change the solution), in one row.
void harmonics(const Vec& p, double* out) {
    // Q(l, m)(z): associated Legendre functions with (1 - z²)^(m/2) taken out; the azimuth
    // part is Re / Im of (x + i y)^m, which carries that factor back in.
    static double q[kMaxDegree + 1][kMaxDegree + 1];
    q[0][0] = 1.0;
    for (int m = 1; m <= degree; ++m) q[m][m] = std::sqrt((2.0 * m + 1.0) / (2.0 * m)) * q[m - 1][m - 1];
    for (int m = 0; m < degree; ++m) q[m + 1][m] = std::sqrt(2.0 * m + 3.0) * p.z * q[m][m];
    for (int m = 0; m <= degree; ++m)
        for (int l = m + 2; l <= degree; ++l) {
            const double a = std::sqrt((4.0 * l * l - 1.0) / (double(l) * l - double(m) * m));
            const double b = std::sqrt((double(l - 1) * (l - 1) - double(m) * m) / (4.0 * (l - 1) * (l - 1) - 1.0));
            q[l][m] = a * (p.z * q[l - 1][m] - b * q[l - 2][m]);
        }
    double re[kMaxDegree + 1], im[kMaxDegree + 1];
    re[0] = 1.0;
    im[0] = 0.0;
    for (int m = 1; m <= degree; ++m) {
        re[m] = re[m - 1] * p.x - im[m - 1] * p.y;
        im[m] = re[m - 1] * p.y + im[m - 1] * p.x;
    }
    int k = 0;
    for (int l = 1; l <= degree; ++l) {
        out[k++] = q[l][0];
        for (int m = 1; m <= l; ++m) {
            out[k++] = q[l][m] * re[m];
            out[k++] = q[l][m] * im[m];
        }
    }
}

Vec normalised(Vec v) {
    const double r = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / r, v.y / r, v.z / r};
}

std::vector<double> residuals(const std::vector<Vec>& points) {
    std::vector<double> r(equationCount, 0.0), row(equationCount);
    for (const Vec& p : points) {
        harmonics(p, row.data());
        for (int e = 0; e < equationCount; ++e) r[e] += row[e];
    }
    for (double& v : r) v /= pointCount;
    return r;
}

double norm(const std::vector<double>& v) {
    double s = 0.0;
    for (double x : v) s += x * x;
    return std::sqrt(s);
}

// Solves the symmetric positive definite system a x = b in place (Cholesky).
void solve(std::vector<double>& a, std::vector<double>& b, int n) {
    for (int j = 0; j < n; ++j) {
        double d = a[j * n + j];
        for (int k = 0; k < j; ++k) d -= a[j * n + k] * a[j * n + k];
        d = std::sqrt(d);
        a[j * n + j] = d;
        for (int i = j + 1; i < n; ++i) {
            double s = a[i * n + j];
            for (int k = 0; k < j; ++k) s -= a[i * n + k] * a[j * n + k];
            a[i * n + j] = s / d;
        }
    }
    for (int i = 0; i < n; ++i) {
        double s = b[i];
        for (int k = 0; k < i; ++k) s -= a[i * n + k] * b[k];
        b[i] = s / a[i * n + i];
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int k = i + 1; k < n; ++k) s -= a[k * n + i] * b[k];
        b[i] = s / a[i * n + i];
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::atoi(argv[1]) < 4 || std::atoi(argv[2]) < 1 || std::atoi(argv[2]) > kMaxDegree) {
        std::fprintf(stderr, "usage: tdesign_gen POINTS DEGREE OUT.inc\n");
        return 2;
    }
    pointCount = std::atoi(argv[1]);
    degree = std::atoi(argv[2]);
    equationCount = (degree + 1) * (degree + 1) - 1;
    std::vector<Vec> points(pointCount);
    // The start: a spiral turning by the angle whose cosine is 3/5 (an irrational part of a
    // turn) from point to point, formed by rotations alone, so that no library function
    // whose last bit may vary between processors decides where the solution lands.
    double c = 1.0, s = 0.0;
    for (int i = 0; i < pointCount; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / pointCount;
        const double rho = std::sqrt(1.0 - z * z);
        points[i] = {rho * c, rho * s, z};
        const double nextC = 0.6 * c - 0.8 * s;
        s = 0.8 * c + 0.6 * s;
        c = nextC;
    }

    const int unknowns = 3 * pointCount;
    std::vector<double> jac(static_cast<size_t>(equationCount) * unknowns), row(equationCount), up(equationCount),
        down(equationCount);
    std::vector<double> r = residuals(points);
    double damping = 1e-3;
    for (int iteration = 0; iteration < 200 && norm(r) > 1e-15; ++iteration) {
        // Tangential derivatives by central differences along two directions per point.
        const double h = 1e-6;
        for (int i = 0; i < pointCount; ++i) {
            const Vec p = points[i];
            Vec t1 = std::fabs(p.z) < 0.9 ? Vec{-p.y, p.x, 0.0} : Vec{0.0, -p.z, p.y};
            t1 = normalised(t1);
            const Vec t2{p.y * t1.z - p.z * t1.y, p.z * t1.x - p.x * t1.z, p.x * t1.y - p.y * t1.x};
            harmonics(normalised({p.x + h * t1.x, p.y + h * t1.y, p.z + h * t1.z}), up.data());
            harmonics(normalised({p.x - h * t1.x, p.y - h * t1.y, p.z - h * t1.z}), down.data());
            for (int e = 0; e < equationCount; ++e) row[e] = (up[e] - down[e]) / (2.0 * h) / pointCount;
            harmonics(normalised({p.x + h * t2.x, p.y + h * t2.y, p.z + h * t2.z}), up.data());
            harmonics(normalised({p.x - h * t2.x, p.y - h * t2.y, p.z - h * t2.z}), down.data());
            for (int e = 0; e < equationCount; ++e) {
                const double g2 = (up[e] - down[e]) / (2.0 * h) / pointCount;
                double* j = &jac[static_cast<size_t>(e) * unknowns + 3 * i];
                j[0] = row[e] * t1.x + g2 * t2.x;
                j[1] = row[e] * t1.y + g2 * t2.y;
                j[2] = row[e] * t1.z + g2 * t2.z;
            }
        }
        // Least-norm damped step: delta = -J^T (J J^T + damping I)^-1 r.
        for (;;) {
            std::vector<double> a(static_cast<size_t>(equationCount) * equationCount);
            for (int e = 0; e < equationCount; ++e)
                for (int f = 0; f <= e; ++f) {
                    double s = 0.0;
                    const double* je = &jac[e * unknowns];
                    const double* jf = &jac[f * unknowns];
                    for (int u = 0; u < unknowns; ++u) s += je[u] * jf[u];
                    a[e * equationCount + f] = a[f * equationCount + e] = s + (e == f ? damping : 0.0);
                }
            std::vector<double> b = r;
            solve(a, b, equationCount);
            std::vector<Vec> trial = points;
            for (int i = 0; i < pointCount; ++i) {
                Vec step{0.0, 0.0, 0.0};
                for (int e = 0; e < equationCount; ++e) {
                    step.x -= jac[e * unknowns + 3 * i + 0] * b[e];
                    step.y -= jac[e * unknowns + 3 * i + 1] * b[e];
                    step.z -= jac[e * unknowns + 3 * i + 2] * b[e];
                }
                trial[i] = normalised({points[i].x + step.x, points[i].y + step.y, points[i].z + step.z});
            }
            const std::vector<double> tr = residuals(trial);
            if (norm(tr) < norm(r)) {
                points = trial;
                r = tr;
                damping = std::max(damping * 0.1, 1e-16);
                break;
            }
            damping *= 10.0;
            if (damping > 1e6) break;
        }
        std::fprintf(stderr, "iteration %d: residual %.3g\n", iteration, norm(r));
        if (damping > 1e6) break;
    }
    if (norm(r) > 1e-13) {
        std::fprintf(stderr, "tdesign_gen: did not converge (residual %.3g)\n", norm(r));
        return 1;
    }

    FILE* out = std::fopen(argv[3], "w");
    if (!out) {
        std::fprintf(stderr, "tdesign_gen: cannot write %s\n", argv[3]);
        return 1;
    }
    std::fprintf(out, "// Generated by tools/tdesign (tdesign_gen): %d points on the unit sphere forming a\n", pointCount);
    std::fprintf(out, "// spherical %d-design (x front, y left, z up). Do not edit.\n", degree);
    for (const Vec& p : points) std::fprintf(out, "{%.17g, %.17g, %.17g},\n", p.x, p.y, p.z);
    std::fclose(out);
    return 0;
}
