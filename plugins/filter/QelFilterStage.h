// One stage of the resonant filter: a two-integrator state-variable filter in single
// precision that clears itself at digital silence. Plain class, free of the host layer.
#pragma once

class TQelFilter {
public:
    virtual ~TQelFilter() = default;
    virtual void tick(float input) = 0;
    virtual void reset() = 0;
};

class TQelFilter1 final : public TQelFilter {
public:
    enum Output { kLow, kBand, kHigh };

    // [audio-thread] At block start the frequency coefficient 2 sin(pi cutoff / rate) is
    // recomputed only when the cutoff or the sample rate changed; it is the same value a
    // per-sample computation gives. Settings under which the loop would grow without bound
    // (a cutoff near half a low sample rate, resonance outside 0 to 1, a negative or NaN
    // coefficient) are held at the nearest stable value.
    void configure(float cutoffHz, float resonance, float sampleRateHz);
    // [audio-thread] The settings and coefficients of `other`, as configure with its
    // settings gives them, without working them out again; the state stays.
    void configureLike(const TQelFilter1& other);

    // Inline: the filter runs two ticks per sample.
    void tick(float input) override {
        const bool sounds = sounding(input);
        if (!(sounds | lastSounded_)) {
            reset();
            return;
        }
        lastSounded_ = sounds;
        const float x = inputGain_ * input;
        high_ = x - low_ - damping_ * band_;
        band_ = frequency_ * high_ + band_;
        low_ = frequency_ * band_ + low_;
        // A non-finite input (or an overflow) would otherwise stay in the loop for ever.
        // Testing low alone is enough: f is finite and not negative (configure holds it
        // so), so a non-finite high makes band non-finite (f × inf is inf, or NaN for
        // f = 0), and a non-finite band makes low non-finite the same way.
        if (!isFinite(low_)) reset();
    }
    // Clears the state; also done after any tick that left a non-finite value in it.
    void reset() override {
        low_ = band_ = high_ = 0.0f;
        lastSounded_ = false;
    }

    float low() const { return low_; }
    float band() const { return band_; }
    float high() const { return high_; }
    // The output of filter type 0, 1 or 2 (low, band, high pass).
    float output(int type) const { return type == kLow ? low_ : type == kBand ? band_ : high_; }

private:
    // A NaN counts as silence too, so it cannot stay in the state. |v| > 0 is v > 0 or
    // v < 0 in one comparison: the branch then asks whether a sample sounds, which it
    // almost always does, so it is predicted; testing v > 0 first branched on the
    // signal's sign, which is not.
    static bool sounding(float v) { return __builtin_fabsf(v) > 0.0f; }
    // One comparison, false for infinities and NaN alike.
    static bool isFinite(float v) { return __builtin_fabsf(v) <= 3.40282347e+38f; }

    float cutoffHz_ = 0.0f;
    float resonance_ = 0.0f;
    float sampleRateHz_ = 0.0f;
    float low_ = 0.0f, band_ = 0.0f, high_ = 0.0f;
    // Whether the last input sounded: all the silence gate needs of it, so each input is
    // tested once.
    bool lastSounded_ = false;

    // Derived from the three settings above.
    float plainFrequency_ = 0.0f;  // 2 sin(pi cutoff / rate)
    float frequency_ = 0.0f;       // f, held within the stable range
    float damping_ = 2.025f;  // q
    float inputGain_ = 1.0f;  // g
};
