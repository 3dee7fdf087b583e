// Sine, cosine, power, logarithm, arc tangent and hypotenuse that return the same bits on
// every platform the suite is built for. The C libraries differ in their last bit (the
// 32-bit Windows runtime computes these on the x87 unit), which made the plug-ins'
// outputs differ between platforms. Here each function is evaluated in double-double
// arithmetic (about 106 bits) with plain IEEE additions and multiplications only, and
// rounded once at the end, so the result is the correctly rounded value in all but
// vanishingly rare cases and identical wherever SSE2 double arithmetic is used (the
// build turns off contraction into fused multiply-adds). They cost a few hundred
// operations each: meant for coefficients computed once per block, not per sample.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace portable {

namespace dd {

// A value hi + lo with |lo| <= half an ulp of hi.
struct Number {
    double hi;
    double lo;
};

inline Number twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

inline Number fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Exact product of two doubles as hi + lo (Dekker's splitting; arguments well inside range).
inline Number twoProduct(double a, double b) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double p = a * b;
    const double ca = kSplitter * a;
    const double aHi = ca - (ca - a);
    const double aLo = a - aHi;
    const double cb = kSplitter * b;
    const double bHi = cb - (cb - b);
    const double bLo = b - bHi;
    return {p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

inline Number add(Number a, Number b) {
    Number s = twoSum(a.hi, b.hi);
    const Number t = twoSum(a.lo, b.lo);
    s = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(s.hi, s.lo + t.lo);
}

inline Number negate(Number a) { return {-a.hi, -a.lo}; }
inline Number subtract(Number a, Number b) { return add(a, negate(b)); }

inline Number multiply(Number a, Number b) {
    const Number p = twoProduct(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline Number multiply(Number a, double b) {
    const Number p = twoProduct(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

inline Number divide(Number a, Number b) {
    const double q1 = a.hi / b.hi;
    Number r = subtract(a, multiply(b, q1));
    const double q2 = r.hi / b.hi;
    r = subtract(r, multiply(b, q2));
    const double q3 = r.hi / b.hi;
    return add(fastTwoSum(q1, q2), Number{q3, 0.0});
}

inline Number divide(Number a, double b) { return divide(a, Number{b, 0.0}); }

// IEEE square root is exact-rounded everywhere; one Newton step adds the low part.
inline Number squareRoot(Number a) {
    if (!(a.hi > 0.0)) return {0.0, 0.0};
    const double x = std::sqrt(a.hi);
    const Number square = twoProduct(x, x);
    const double correction = (((a.hi - square.hi) - square.lo) + a.lo) / (2.0 * x);
    return fastTwoSum(x, correction);
}

constexpr Number kHalfPi = {1.5707963267948965580e+00, 6.1232339957367660359e-17};
constexpr Number kPi = {3.1415926535897931160e+00, 1.2246467991473532072e-16};
constexpr Number kLn2 = {6.9314718055994528623e-01, 2.3190468138462996154e-17};

// Series coefficients, computed once when the library loads (never on the audio thread):
// sine (-1)^n / (2n+1)!, cosine (-1)^n / (2n)!, exponential 1 / n!, odd reciprocals
// 1 / (2n+1) for the logarithm's and (with alternating signs) the arc tangent's series.
constexpr int kSeriesTerms = 25;
struct SeriesTables {
    Number sine[kSeriesTerms];
    Number cosine[kSeriesTerms];
    Number exponential[kSeriesTerms];
    Number oddReciprocal[kSeriesTerms];
};

inline SeriesTables makeSeriesTables() {
    SeriesTables t{};
    Number factorialReciprocal{1.0, 0.0};  // 1 / k!
    Number byIndex[2 * kSeriesTerms + 2];
    byIndex[0] = factorialReciprocal;
    for (int k = 1; k < 2 * kSeriesTerms + 2; ++k) {
        factorialReciprocal = divide(factorialReciprocal, double(k));
        byIndex[k] = factorialReciprocal;
    }
    for (int n = 0; n < kSeriesTerms; ++n) {
        const double sign = (n % 2) ? -1.0 : 1.0;
        t.sine[n] = multiply(byIndex[2 * n + 1], sign);
        t.cosine[n] = multiply(byIndex[2 * n], sign);
        t.exponential[n] = byIndex[n];
        t.oddReciprocal[n] = divide(Number{1.0, 0.0}, double(2 * n + 1));
    }
    return t;
}

inline const SeriesTables kSeries = makeSeriesTables();

// sum of c[n] x^n for n < count: the small high terms in double, where their rounding
// is far below the result's last bit, the leading `exactTerms` in double-double.
inline Number polynomial(const Number* c, int count, int exactTerms, Number x) {
    double tail = 0.0;
    for (int n = count - 1; n >= exactTerms; --n) tail = tail * x.hi + c[n].hi;
    Number sum{tail, 0.0};
    for (int n = exactTerms - 1; n >= 0; --n) sum = add(multiply(sum, x), c[n]);
    return sum;
}

// The same sums for two coefficient tables in lockstep: each goes through exactly the
// operations polynomial() does, and the two independent chains overlap in the processor.
inline void polynomialPair(const Number* a, const Number* b, int count, int exactTerms, Number x, Number& sumA,
                           Number& sumB) {
    double tailA = 0.0;
    double tailB = 0.0;
    for (int n = count - 1; n >= exactTerms; --n) {
        tailA = tailA * x.hi + a[n].hi;
        tailB = tailB * x.hi + b[n].hi;
    }
    sumA = {tailA, 0.0};
    sumB = {tailB, 0.0};
    for (int n = exactTerms - 1; n >= 0; --n) {
        sumA = add(multiply(sumA, x), a[n]);
        sumB = add(multiply(sumB, x), b[n]);
    }
}

// sin and cos of |r| <= pi/4 (a little more after rounding the quadrant).
inline Number sineSeries(Number r) { return multiply(polynomial(kSeries.sine, 15, 9, multiply(r, r)), r); }
inline Number cosineSeries(Number r) { return polynomial(kSeries.cosine, 15, 9, multiply(r, r)); }

// x = quadrant * pi/2 + r with |r| <= pi/4 (about; exact enough for the angles plug-ins use).
inline Number reduceQuarterTurns(double x, long long& quadrant) {
    const double k = std::nearbyint(x * 0.63661977236758134308);
    // NaN, infinite or absurd angles (a host's out-of-range value) have no meaningful
    // quadrant; converting them to an integer would be undefined.
    quadrant = std::fabs(k) < 9.0e15 ? static_cast<long long>(k) : 0;
    const Number kHi = twoProduct(k, kHalfPi.hi);
    const Number kLo = twoProduct(k, kHalfPi.lo);
    return subtract(subtract(Number{x, 0.0}, kHi), kLo);
}

inline Number logarithm(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // x = m * 2^exponent, m in [0.5, 1)
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        exponent -= 1;
    }
    // log m = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172: 2 s sum s^2n / (2n+1).
    const Number s = divide(Number{m - 1.0, 0.0}, twoSum(m, 1.0));
    const Number series = multiply(polynomial(kSeries.oddReciprocal, 23, 11, multiply(s, s)), s);
    return add(multiply(series, 2.0), multiply(kLn2, double(exponent)));
}

inline Number exponential(Number a) {
    const double k = std::nearbyint(a.hi / kLn2.hi);
    const Number r = subtract(a, multiply(kLn2, k));  // |r| <= ln 2 / 2
    const Number e = polynomial(kSeries.exponential, 25, 14, r);
    const int scale = static_cast<int>(k);
    return {std::ldexp(e.hi, scale), std::ldexp(e.lo, scale)};
}

// atan of 0 <= t <= 1: two argument halvings, atan t = 2 atan(t / (1 + sqrt(1 + t^2))),
// bring t below tan(pi/16); there atan t = t sum (-t^2)^n / (2n+1).
inline Number arcTangentOfUnitRange(Number t) {
    for (int i = 0; i < 2; ++i) t = divide(t, add(Number{1.0, 0.0}, squareRoot(add(Number{1.0, 0.0}, multiply(t, t)))));
    const Number series = multiply(polynomial(kSeries.oddReciprocal, 24, 12, negate(multiply(t, t))), t);
    return multiply(series, 4.0);
}

// sin and cos of a reduced angle r from a table of j/64: with a = j/64 the nearest and
// d = r − a (|d| <= 1/128), sin r = sin a + cos a·d + sin a·(cos d − 1) + cos a·(sin d − d),
// and likewise for cos r. The two small parts need few terms, so this costs a fraction of
// the series. Its error stays below 2^-67 of the result (a test holds it below 2^-64), far
// coarser than the series' but fine enough to decide the rounding to double:
// allowing 2^-62, the rounding is certain for all but about one angle in 160, and then
// both methods round to the same double. The others go to the series.
constexpr int kTableSteps = 52;  // j up to 52: |r| <= 0.8125, past pi/4 and its rounding
constexpr double kTableScale = 64.0;
struct TurnTable {
    Number sine[kTableSteps + 1];
    Number cosine[kTableSteps + 1];
};

inline TurnTable makeTurnTable() {
    TurnTable t{};
    for (int j = 0; j <= kTableSteps; ++j) {
        const Number a{j / kTableScale, 0.0};
        t.sine[j] = sineSeries(a);
        t.cosine[j] = cosineSeries(a);
    }
    return t;
}

// Computed when the library loads, after kSeries (defined before it in every unit).
inline const TurnTable kTurnTable = makeTurnTable();

// Whether y.hi is the rounding to nearest of every value within 2^-62 |y| of y.hi + y.lo
// (y normalised: |y.lo| <= half an ulp of y.hi; y.hi normal).
inline bool roundsSurely(Number y) {
    std::uint64_t bits;
    std::memcpy(&bits, &y.hi, sizeof bits);
    const bool powerOfTwo = (bits & 0x000fffffffffffffULL) == 0;
    bits &= 0x7ff0000000000000ULL;  // 2^e, where 2^e <= |y.hi| < 2^(e+1)
    double unit;
    std::memcpy(&unit, &bits, sizeof unit);
    // Half the gap to the neighbour on y.lo's side: 2^(e-53), or 2^(e-54) below a power of two.
    const double halfGap = unit * (powerOfTwo ? 0x1p-54 : 0x1p-53);
    return std::fabs(y.lo) + std::fabs(y.hi) * 0x1p-62 < halfGap;
}

// sin r and cos r from the table, to within 2^-67 of each (r.hi from 2^-30 to 0.8).
inline void tableSums(Number r, Number& sineSum, Number& cosineSum) {
    constexpr double kRoundingShift = 0x1.8p52;  // adding and taking it away rounds to a whole number
    const double j = (r.hi * kTableScale + kRoundingShift) - kRoundingShift;
    const int index = static_cast<int>(std::fabs(j));
    const double dh = r.hi - j / kTableScale;  // exact: r.hi and j/64 lie within a factor 2
    const double dl = r.lo;
    const Number s = j < 0.0 ? negate(kTurnTable.sine[index]) : kTurnTable.sine[index];
    const Number c = kTurnTable.cosine[index];
    // cos d − 1 = −d²/2 + d⁴/24 − d⁶/720 + d⁸/40320, d² = dh² + 2 dh dl (dl² is far below).
    const Number dh2 = twoProduct(dh, dh);
    const double d2 = dh2.hi;
    const double cosineTail = d2 * d2 * (1.0 / 24.0 - d2 * (1.0 / 720.0 - d2 * (1.0 / 40320.0)));
    const Number cosineLess1{-0.5 * dh2.hi, -0.5 * (dh2.lo + 2.0 * dh * dl) + cosineTail};
    // sin d − d = −d³/6 + d⁵/120 − d⁷/5040 + d⁹/362880, with dl's share of −d³/6.
    const double sineTail =
        dh * d2 * (-1.0 / 6.0 + d2 * (1.0 / 120.0 - d2 * (1.0 / 5040.0 - d2 * (1.0 / 362880.0)))) - 0.5 * d2 * dl;
    const Number d{dh, dl};
    sineSum = add(add(add(s, multiply(c, d)), multiply(s, cosineLess1)), Number{c.hi * sineTail, 0.0});
    cosineSum = add(add(subtract(c, multiply(s, d)), multiply(c, cosineLess1)), Number{-s.hi * sineTail, 0.0});
}

// sin and cos of r (|r.hi| from 2^-30 to 0.8), when the table decides their rounding.
inline bool tableSineCosine(Number r, double& sine, double& cosine) {
    Number sineSum, cosineSum;
    tableSums(r, sineSum, cosineSum);
    if (!roundsSurely(sineSum) || !roundsSurely(cosineSum)) return false;
    sine = sineSum.hi;
    cosine = cosineSum.hi;
    return true;
}

}  // namespace dd

// Beyond this the quarter-turn reduction loses the angle; such angles only come from
// out-of-range host values and take the C library's answer.
constexpr double kLargestReducedAngle = 1.0e9;

inline double sin(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(x) > kLargestReducedAngle) return std::sin(x);
    long long quadrant = 0;
    const dd::Number r = dd::reduceQuarterTurns(x, quadrant);
    switch (quadrant & 3) {
        case 0: return dd::sineSeries(r).hi;
        case 1: return dd::cosineSeries(r).hi;
        case 2: return -dd::sineSeries(r).hi;
        default: return -dd::cosineSeries(r).hi;
    }
}

inline double cos(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (std::fabs(x) > kLargestReducedAngle) return std::cos(x);
    long long quadrant = 0;
    const dd::Number r = dd::reduceQuarterTurns(x, quadrant);
    switch (quadrant & 3) {
        case 0: return dd::cosineSeries(r).hi;
        case 1: return -dd::sineSeries(r).hi;
        case 2: return -dd::cosineSeries(r).hi;
        default: return dd::sineSeries(r).hi;
    }
}

struct SineCosine {
    double sine;
    double cosine;
};

// {sin(x), cos(x)} with the same bits as the two functions, for about the price of one:
// the angle is reduced once and both series are summed side by side.
// The table decides most reduced angles (see tableSineCosine); the series the rest, among
// them angles within 2^-30 of a quarter turn, where a result lies close to zero or one.
inline SineCosine sineCosine(double x) {
    if (!std::isfinite(x) || std::fabs(x) > kLargestReducedAngle) return {portable::sin(x), portable::cos(x)};
    long long quadrant = 0;
    const dd::Number r = dd::reduceQuarterTurns(x, quadrant);
    double sine, cosine;
    // The reduction leaves |r| at pi/4 and a hair; the bound keeps the table's index in range
    // whatever it returns.
    const double size = std::fabs(r.hi);
    if (!(size >= 0x1p-30 && size <= 0.8 && dd::tableSineCosine(r, sine, cosine))) {
        dd::Number sineSum, cosineSum;
        dd::polynomialPair(dd::kSeries.sine, dd::kSeries.cosine, 15, 9, dd::multiply(r, r), sineSum, cosineSum);
        sine = dd::multiply(sineSum, r).hi;  // as sineSeries(r)
        cosine = cosineSum.hi;               // as cosineSeries(r)
    }
    switch (quadrant & 3) {
        case 0: return {sine, cosine};
        case 1: return {cosine, -sine};
        case 2: return {-sine, -cosine};
        default: return {-cosine, sine};
    }
}

// sineCosine(−x) from sc = sineCosine(x). Every step of the reduction and the series is
// odd or even in the angle under round-to-nearest, so for a non-zero angle within the
// reduced range the result is {−sine, cosine} exactly; other angles are worked out anew.
inline SineCosine sineCosineOfNegated(double x, const SineCosine& sc) {
    if (x != 0.0 && std::fabs(x) <= kLargestReducedAngle) return {-sc.sine, sc.cosine};
    return sineCosine(-x);
}

inline double log(double x) {
    if (!(x > 0.0) || !std::isfinite(x) || x < std::numeric_limits<double>::min()) return std::log(x);
    return dd::logarithm(x).hi;
}

// x^y for x > 0 (the plug-ins' case); other bases take the C library's answer.
inline double pow(double x, double y) {
    if (!(x > 0.0) || !std::isfinite(x) || !std::isfinite(y) || x < std::numeric_limits<double>::min())
        return std::pow(x, y);
    if (y == 0.0 || x == 1.0) return 1.0;
    const dd::Number exponent = dd::multiply(dd::logarithm(x), y);
    if (exponent.hi > 709.0 || exponent.hi < -708.0) return std::pow(x, y);
    return dd::exponential(exponent).hi;
}

inline double atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y) || std::isinf(x) || std::isinf(y)) return std::atan2(y, x);
    if (y == 0.0) return std::signbit(x) ? std::copysign(dd::kPi.hi, y) : y;
    if (x == 0.0) return std::copysign(dd::kHalfPi.hi, y);
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const bool steep = ay > ax;
    dd::Number a =
        dd::arcTangentOfUnitRange(steep ? dd::divide(dd::Number{ax, 0.0}, ay) : dd::divide(dd::Number{ay, 0.0}, ax));
    if (steep) a = dd::subtract(dd::kHalfPi, a);
    if (x < 0.0) a = dd::subtract(dd::kPi, a);
    return std::copysign(a.hi, y);
}

inline double hypot(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return std::hypot(x, y);
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (ax == 0.0 || ay == 0.0) return ax + ay;
    if (ax > 1e150 || ay > 1e150 || ax < 1e-150 || ay < 1e-150) return std::hypot(x, y);
    return dd::squareRoot(dd::add(dd::twoProduct(ax, ax), dd::twoProduct(ay, ay))).hi;
}

}  // namespace portable
