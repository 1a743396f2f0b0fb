/*
 * TVector and TMatrix keep their elements in one flat vector and are addressed 1-based, and any
 * mutation calls Changed(). Reads outside the bounds give 0 and writes outside them are ignored,
 * so callers get no error for a bad index. Multiply builds the product in a scratch vector before
 * it replaces C. Invert finds row scales, runs a Crout LU decomposition in place and then solves
 * each column of the identity. Only after every column is solved does the result replace the data.
 */
#include "analysis/matrix.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace kurvo {

namespace {
// Shared by vectors and matrices whenever allocation fails.
constexpr const char* kNoMemory = "not enough memory on heap";
// A pivot smaller than this in magnitude is replaced by it, and the decomposition then reports the
// matrix as singular.
constexpr double kTinyPivot = 1e-10;
}  // namespace

// The dimension must be positive, and every element starts at 0. A failed allocation becomes
// ESDLVectorError.
TVector::TVector(int32_t n) : count_(n) {
    if (n <= 0) throw ESDLVectorError("vector dimension zero or negative");
    try {
        data_.assign(size_t(n), 0.0);
    } catch (const std::bad_alloc&) {
        throw ESDLVectorError(kNoMemory);
    }
}

// Get(0) or Get(count_ + 1) returns 0 instead of throwing.
double TVector::Get(int32_t k) const { return k >= 1 && k <= count_ ? data_[size_t(k - 1)] : 0.0; }

void TVector::Set(int32_t k, double value) {
    // An ignored write also skips Changed().
    if (k < 1 || k > count_) return;
    data_[size_t(k - 1)] = value;
    Changed();
}

// The dimension is kept; only the values are zeroed.
void TVector::Clear() {
    std::fill(data_.begin(), data_.end(), 0.0);
    Changed();
}

TMatrix::TMatrix(int32_t columns, int32_t rows) : columns_(columns), rows_(rows) {
    if (columns <= 0 || rows <= 0) throw ESDLMatrixError("array dimensions zero or negative");
    try {
        // The product is taken in size_t so that it cannot overflow int32. A size above max_size
        // throws length_error, which is reported as a memory error too.
        data_.assign(size_t(columns) * size_t(rows), 0.0);
    } catch (const std::bad_alloc&) {
        throw ESDLMatrixError(kNoMemory);
    } catch (const std::length_error&) {
        throw ESDLMatrixError(kNoMemory);
    }
}

double TMatrix::Get(int32_t column, int32_t row) const {
    return Inside(column, row) ? data_[Index(column, row)] : 0.0;
}

void TMatrix::Set(int32_t column, int32_t row, double value) {
    if (!Inside(column, row)) return;
    data_[Index(column, row)] = value;
    Changed();
}

void TMatrix::Fill(double value) {
    std::fill(data_.begin(), data_.end(), value);
    Changed();
}

// C = A·B needs A's columns to equal B's rows, and C must have B's columns and A's rows. For
// example, A with 3 columns and 2 rows times B with 4 columns and 3 rows fills a C with 4 columns
// and 2 rows. In every other case, or when a pointer is null, it returns false and nothing is
// touched.
bool TMatrix::Multiply(const TMatrix& a, const TMatrix* b, TMatrix* c) {
    if (!b || !c || a.columns_ != b->rows_ || c->columns_ != b->columns_ || c->rows_ != a.rows_)
        return false;
    // Into a scratch copy, so that C may be A or B.
    std::vector<double> product(c->data_.size());
    for (int32_t i = 1; i <= a.rows_; ++i)
        for (int32_t j = 1; j <= b->columns_; ++j) {
            double sum = 0;
            for (int32_t k = 1; k <= a.columns_; ++k)
                sum += a.data_[a.Index(k, i)] * b->data_[b->Index(j, k)];
            product[c->Index(j, i)] = sum;
        }
    // A and B were only read while the product was built, so C can safely alias either of them.
    c->data_ = std::move(product);
    c->Changed();
    return true;
}

namespace {

// In the steps of the inversion a(i, j) is row i, column j, 1-based.

// 1 / the largest magnitude of each row; false for a row of zeros.
template <class A>
bool RowScales(A& a, int n, std::vector<double>& scale) {
    // This is implicit pivoting: each row is weighed as if its largest entry were 1. A row (2, -8,
    // 4) gets 1/8 = 0.125. A zero row fails before any element changes.
    for (int i = 1; i <= n; ++i) {
        double big = 0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a(i, j)));
        if (big == 0) return false;
        scale[size_t(i)] = 1 / big;
    }
    return true;
}

// Crout's LU decomposition in place with implicit (scaled) partial
// pivoting; false when a pivot is tiny (it is set to the tiny value).
template <class A>
bool DecomposeLU(A& a, int n, std::vector<double>& scale, std::vector<int>& perm) {
    // The loop keeps going after a tiny pivot, so every column is still decomposed.
    bool singular = false;
    for (int j = 1; j <= n; ++j) {
        // Rows above the diagonal become U by subtracting the products of the L and U parts
        // already computed (Crout order, column by column).
        for (int i = 1; i < j; ++i) {
            double sum = a(i, j);
            for (int k = 1; k < i; ++k) sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
        }
        double big = 0;
        int chosen = j;
        for (int i = j; i <= n; ++i) {
            double sum = a(i, j);
            for (int k = 1; k < j; ++k) sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
            const double merit = scale[size_t(i)] * std::fabs(sum);
            // With >= the last row of equal merit wins. Because big starts at 0, a column of zeros
            // still picks a row.
            if (merit >= big) {
                big = merit;
                chosen = i;
            }
        }
        if (chosen != j) {
            for (int k = 1; k <= n; ++k) std::swap(a(chosen, k), a(j, k));
            // Row j has moved to `chosen`, so its scale goes with it.
            scale[size_t(chosen)] = scale[size_t(j)];
        }
        // Each interchange is recorded in step order, and SolveUnitColumn replays the record.
        perm[size_t(j)] = chosen;
        if (std::fabs(a(j, j)) < kTinyPivot) {
            a(j, j) = kTinyPivot;
            singular = true;
        }
        // Dividing by the pivot turns the entries below it into the L multipliers; the unit
        // diagonal of L is implied.
        if (j < n)
            for (int i = j + 1; i <= n; ++i) a(i, j) /= a(j, j);
    }
    return !singular;
}

// Column j of the inverse: forward and back substitution of the j-th
// column of the identity.
template <class A>
void SolveUnitColumn(A& a, int n, const std::vector<int>& perm, int j, std::vector<double>& column) {
    // Index 0 is unused, and entries 1..n hold the column.
    std::fill(column.begin(), column.end(), 0.0);
    column[size_t(j)] = 1;
    int first = 0;
    // Forward substitution with the unit-diagonal L applies each interchange as it goes. `first`
    // marks the first nonzero entry; the leading zeros add nothing, so subtraction starts there.
    for (int i = 1; i <= n; ++i) {
        const size_t p = size_t(perm[size_t(i)]);
        double sum = column[p];
        column[p] = column[size_t(i)];
        if (first)
            for (int k = first; k < i; ++k) sum -= a(i, k) * column[size_t(k)];
        else if (sum != 0)
            first = i;
        column[size_t(i)] = sum;
    }
    // Back substitution with U, dividing by its diagonal.
    for (int i = n; i >= 1; --i) {
        double sum = column[size_t(i)];
        for (int k = i + 1; k <= n; ++k) sum -= a(i, k) * column[size_t(k)];
        column[size_t(i)] = sum / a(i, i);
    }
}

}  // namespace

bool TMatrix::Invert() {
    if (columns_ != rows_) return false;
    const int n = rows_;
    std::vector<double> scale, column;
    std::vector<int> perm;
    std::vector<double> result;
    try {
        // The helper vectors are 1-based, hence n + 1 entries. An allocation failure returns false
        // before the matrix is touched.
        scale.assign(size_t(n) + 1, 0.0);
        column.assign(size_t(n) + 1, 0.0);
        perm.assign(size_t(n) + 1, 0);
        result.assign(size_t(n) * size_t(n), 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Maps a(row, column) onto Index(column, row).
    auto a = [this](int i, int j) -> double& { return data_[Index(j, i)]; };
    if (!RowScales(a, n, scale) || !DecomposeLU(a, n, scale, perm)) return false;
    for (int j = 1; j <= n; ++j) {
        SolveUnitColumn(a, n, perm, j, column);
        for (int i = 1; i <= n; ++i) result[Index(j, i)] = column[size_t(i)];
    }
    // The decomposed values are replaced only once every column of the inverse is known.
    data_ = std::move(result);
    Changed();
    return true;
}

}  // namespace kurvo
