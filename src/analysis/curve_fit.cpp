#include "analysis/curve_fit.h"

#include <algorithm>
#include <cmath>

namespace kurvo {

namespace {

// Neumaier's compensated sum: the rounding error of every addition is
// carried along and added back at the end.
struct CompensatedSum {
    double sum = 0, carry = 0;
    void Add(double v) {
        const double t = sum + v;
        carry += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
        sum = t;
    }
    // A sum past the largest double is that infinity (its carry is NaN).
    double Value() const { return std::isfinite(sum) ? sum + carry : sum; }
};

// Mean shifted by the first value, so that equal values give exactly
// that value and large offsets do not enter the sum.
double ShiftedMean(const std::vector<double>& v) {
    const double first = v[0];
    CompensatedSum s;
    for (double value : v) s.Add(value - first);
    const double mean = first + s.Value() / double(v.size());
    if (std::isfinite(mean) || !std::isfinite(first)) return mean;
    // Values near the largest double overflow the differences: halves of
    // the differences, each divided by n, cannot, and the mean lies
    // between the values, so adding the sum twice stays in range.
    CompensatedSum scaled;
    for (double value : v) scaled.Add((value / 2 - first / 2) / double(v.size()));
    return (first + scaled.Value()) + scaled.Value();
}

}  // namespace

void TCurveFit::Clear() {
    xs_.clear();
    ys_.clear();
    fresh_ = true;
}

void TCurveFit::AddPoint(double x, double y) {
    xs_.push_back(x);
    ys_.push_back(y);
    fresh_ = true;
}

const TCurveFit::Sums& TCurveFit::Moments() const {
    if (!fresh_) return sums_;
    fresh_ = false;
    sums_ = ScaledSums(1);
    const Sums& s = sums_;
    const auto finite = [](double v) { return std::isfinite(v); };
    const double results[] = {s.sumX, s.sumY, s.sumX2, s.sumY2, s.meanD, s.sxx, s.syy, s.sdd, s.sxy};
    // Data near the largest double overflow their sums, squares and
    // differences: the same sums of the data times 2^-600 (exact) stay in
    // range, and only a result that is itself too large stays infinite.
    if (!std::all_of(std::begin(results), std::end(results), finite) &&
        std::all_of(xs_.begin(), xs_.end(), finite) && std::all_of(ys_.begin(), ys_.end(), finite))
        sums_ = ScaledSums(std::ldexp(1.0, -600));
    return sums_;
}

TCurveFit::Sums TCurveFit::ScaledSums(double k) const {
    Sums s;
    s.scale = k;
    const size_t n = xs_.size();
    if (n == 0) return s;
    CompensatedSum sx, sy, sx2, sy2;
    CompensatedSum shiftD;
    const double firstD = xs_[0] * k - ys_[0] * k;
    for (size_t i = 0; i < n; ++i) {
        const double x = xs_[i] * k, y = ys_[i] * k;
        sx.Add(x);
        sy.Add(y);
        sx2.Add(x * x);
        sy2.Add(y * y);
        shiftD.Add((x - y) - firstD);
    }
    s.sumX = sx.Value() / k;
    s.sumY = sy.Value() / k;
    s.sumX2 = sx2.Value() / k / k;
    s.sumY2 = sy2.Value() / k / k;
    s.meanX = ShiftedMean(xs_);
    s.meanY = ShiftedMean(ys_);
    const double meanD = firstD + shiftD.Value() / double(n);  // scaled
    s.meanD = meanD / k;

    // Second pass: the deviations, with the sum of the deviations taken
    // off again (it is 0 in exact arithmetic; subtracting it removes the
    // first-order effect of the mean's rounding).
    CompensatedSum dx, dy, dd, xx, yy, ddd, xy;
    for (size_t i = 0; i < n; ++i) {
        const double ex = xs_[i] * k - s.meanX * k;
        const double ey = ys_[i] * k - s.meanY * k;
        const double ed = (xs_[i] * k - ys_[i] * k) - meanD;
        dx.Add(ex);
        dy.Add(ey);
        dd.Add(ed);
        xx.Add(ex * ex);
        yy.Add(ey * ey);
        ddd.Add(ed * ed);
        xy.Add(ex * ey);
    }
    const double nn = double(n);
    s.sxx = std::max(0.0, xx.Value() - dx.Value() * dx.Value() / nn);
    s.syy = std::max(0.0, yy.Value() - dy.Value() * dy.Value() / nn);
    s.sdd = std::max(0.0, ddd.Value() - dd.Value() * dd.Value() / nn);
    s.sxy = xy.Value() - dx.Value() * dy.Value() / nn;
    return s;
}

double TCurveFit::PopulationSDX() const {
    return Count() ? std::sqrt(Moments().sxx / Count()) / Moments().scale : 0;
}
double TCurveFit::PopulationSDY() const {
    return Count() ? std::sqrt(Moments().syy / Count()) / Moments().scale : 0;
}
double TCurveFit::SampleSDX() const {
    return Count() < 3 ? 0 : std::sqrt(Moments().sxx / (Count() - 1)) / Moments().scale;
}
double TCurveFit::SampleSDY() const {
    return Count() < 3 ? 0 : std::sqrt(Moments().syy / (Count() - 1)) / Moments().scale;
}
double TCurveFit::SampleSDDifference() const {
    return Count() < 3 ? 0 : std::sqrt(Moments().sdd / (Count() - 1)) / Moments().scale;
}

double TCurveFit::Correlation() const {
    if (Count() <= 2) return 0;
    const Sums& s = Moments();
    if (s.sxx <= 0 || s.syy <= 0) return 0;
    return std::clamp(s.sxy / (std::sqrt(s.sxx) * std::sqrt(s.syy)), -1.0, 1.0);
}

bool TCurveFit::LinearFit(double& slope, double& intercept, double& quality) const {
    slope = intercept = quality = 0;
    if (Count() < 2) return true;
    const Sums& s = Moments();
    if (s.sxx <= 0) return false;
    slope = s.sxy / s.sxx;
    intercept = s.meanY - slope * s.meanX;
    if (s.syy == 0) {
        quality = 1;
        return true;
    }
    CompensatedSum residual;
    for (size_t i = 0; i < xs_.size(); ++i) {
        const double e = (ys_[i] * s.scale - s.meanY * s.scale) - slope * (xs_[i] * s.scale - s.meanX * s.scale);
        residual.Add(e * e);
    }
    quality = 1 - residual.Value() / s.syy;
    return true;
}

namespace {

bool HasDistinctValues(std::vector<double> values, size_t needed) {
    std::sort(values.begin(), values.end());
    return size_t(std::unique(values.begin(), values.end()) - values.begin()) >= needed;
}

// The least-squares problem in t = (x - centre)/half: columns t^k of the
// Vandermonde matrix (column-major, n rows), each scaled to unit length.
struct ScaledProblem {
    size_t n = 0;
    int cols = 0;
    std::vector<double> a, b, t, colScale;
};

bool ScaleColumns(ScaledProblem& p) {
    p.colScale.assign(size_t(p.cols), 1.0);
    for (int k = 0; k < p.cols; ++k) {
        double* col = &p.a[size_t(k) * p.n];
        long double norm2 = 0;
        for (size_t i = 0; i < p.n; ++i) norm2 += (long double)col[i] * col[i];
        const double norm = double(std::sqrt(norm2));
        if (!(norm > 0)) return false;
        p.colScale[size_t(k)] = norm;
        for (size_t i = 0; i < p.n; ++i) col[i] /= norm;
    }
    return true;
}

// Householder QR (R overwrites the upper triangle, Q^T is applied to b),
// then back substitution and the column scaling undone.
bool SolveByQR(ScaledProblem& p, std::vector<long double>& u) {
    const size_t n = p.n;
    std::vector<double> diag(size_t(p.cols));
    for (int k = 0; k < p.cols; ++k) {
        double* col = &p.a[size_t(k) * n];
        long double norm2 = 0;
        for (size_t i = size_t(k); i < n; ++i) norm2 += (long double)col[i] * col[i];
        const double norm = double(std::sqrt(norm2));
        // Unit columns: a remaining length this small means column k lies
        // in the span of the earlier ones.
        if (!(norm > 1e-12)) return false;
        const double head = col[k];
        const double alpha = head > 0 ? -norm : norm;
        col[k] = head - alpha;  // v = x - alpha e_k, stored in place
        // |v|^2 = 2(|x|^2 - alpha x_k); alpha and x_k differ in sign, so
        // nothing cancels.
        const long double vnorm2 = 2 * (norm2 - (long double)alpha * head);
        diag[size_t(k)] = alpha;
        auto reflect = [&](double* target) {
            long double dot = 0;
            for (size_t i = size_t(k); i < n; ++i) dot += (long double)col[i] * target[i];
            const double f = double(2 * dot / vnorm2);
            for (size_t i = size_t(k); i < n; ++i) target[i] -= f * col[i];
        };
        for (int j = k + 1; j < p.cols; ++j) reflect(&p.a[size_t(j) * n]);
        reflect(p.b.data());
    }
    u.assign(size_t(p.cols), 0.0L);
    for (int k = p.cols - 1; k >= 0; --k) {
        long double sum = p.b[size_t(k)];
        for (int j = k + 1; j < p.cols; ++j) sum -= (long double)p.a[size_t(j) * n + size_t(k)] * u[size_t(j)];
        u[size_t(k)] = sum / diag[size_t(k)];
    }
    for (int k = 0; k < p.cols; ++k) u[size_t(k)] /= p.colScale[size_t(k)];
    return true;
}

// sum u_k ((x - centre)/half)^k as a polynomial in x.
void ToPowersOfX(const std::vector<long double>& u, double centre, double half, FitCoefficients& coefficients) {
    const int cols = int(u.size());
    std::array<long double, kMaxFitDegree + 2> result{}, power{};
    power[0] = 1;
    for (int k = 0; k < cols; ++k) {
        for (int j = 0; j <= k; ++j) result[size_t(j)] += u[size_t(k)] * power[size_t(j)];
        // power *= (x - centre) / half
        for (int j = k + 1; j >= 0; --j)
            power[size_t(j)] = ((j > 0 ? power[size_t(j - 1)] : 0.0L) - centre * power[size_t(j)]) / half;
    }
    coefficients.fill(0);
    for (int k = 0; k < cols; ++k) coefficients[size_t(k)] = double(result[size_t(k)]);
}

}  // namespace

bool TCurveFit::PolynomialFit(int m, FitCoefficients& coefficients, double& quality) const {
    const size_t n = xs_.size();
    if (m < 1 || m > kMaxFitDegree || n < size_t(m) + 1 || !HasDistinctValues(xs_, size_t(m) + 1)) return false;
    const auto [lo, hi] = std::minmax_element(xs_.begin(), xs_.end());
    const double centre = *lo / 2 + *hi / 2;
    const double half = *hi / 2 - *lo / 2;
    if (!(half > 0)) return false;
    const Sums& s = Moments();

    // The right side is y - mean y.
    ScaledProblem p{n, m + 1, std::vector<double>(n * size_t(m + 1)), std::vector<double>(n), std::vector<double>(n), {}};
    for (size_t i = 0; i < n; ++i) {
        p.t[i] = (xs_[i] - centre) / half;
        double power = 1;
        for (int k = 0; k < p.cols; ++k) {
            p.a[size_t(k) * n + i] = power;
            power *= p.t[i];
        }
        p.b[i] = ys_[i] - s.meanY;
    }
    std::vector<long double> u;
    if (!ScaleColumns(p) || !SolveByQR(p, u)) return false;
    u[0] += s.meanY;

    // Quality from the residuals of the scaled form (at the sums' scale).
    CompensatedSum residual;
    for (size_t i = 0; i < n; ++i) {
        long double value = 0;
        for (int k = p.cols - 1; k >= 0; --k) value = value * p.t[i] + u[size_t(k)];
        const double e = double(ys_[i] - value) * s.scale;
        residual.Add(e * e);
    }
    quality = s.syy != 0 ? 1 - residual.Value() / s.syy : 1;
    ToPowersOfX(u, centre, half, coefficients);
    return true;
}

}  // namespace kurvo
