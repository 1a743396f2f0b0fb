/*
 * Data-set lines are read into a TCurveFit, the statistics boxes are listed with their labels and
 * hints, and values are gathered and formatted for them. StatisticsValues returns its figures in
 * exactly the order of StatisticsBoxes, so one index picks both a box's label and its value;
 * changing either list means changing the other. Lines equal to "#" are skipped, so the points of
 * every set go into the fit. Box 0 is the point count and is shown as an integer.
 */
#include "analysis/statistics.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "expr/real_format.h"

namespace kurvo {

namespace {

// Unless digits is given, a text longer than this is shown as asterisks.
constexpr size_t kBoxWidth = 14;  // characters a box shows

// Reading the numbers is most of the cost of the statistics of a large
// set: plain decimal texts go straight to double, everything else through
// ParseReal for its rules and its message.
double ParseCoordinate(std::string_view text) {
    if (!text.empty()) {
        const char* p = text.data();
        const char* end = p + text.size();
        const bool negative = *p == '-';
        // from_chars takes no leading sign, so the sign is taken off here and applied afterwards.
        // For "-2.5", v is 2.5 and the result is -2.5.
        if (*p == '-' || *p == '+') ++p;
        if (p < end && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) {
            double v = 0;
            const auto r = std::from_chars(p, end, v, std::chars_format::general);
            // Texts that are not used up completely, such as "2,5" or one with a trailing space,
            // fall through to ParseDataReal.
            if (r.ec == std::errc() && r.ptr == end) return negative ? -v : v;
        }
    }
    return double(ParseDataReal(std::string(text)));
}

}  // namespace

const std::array<StatisticsBox, kStatisticsBoxCount>& StatisticsBoxes() {
    // Built once. Its order must match StatisticsValues.
    static const std::array<StatisticsBox, kStatisticsBoxCount> boxes = {{
        {"Number of Points", "The number of points in the data set"},
        {"Sum (x):", "The sum of all the x coordinates"},
        {"Sum (x\xB2)", "The sum of the squares of all the x coordinates"},
        {"Mean (x):", "The mean of the x coordinates"},
        {"Popul S.D. (x):", "The population standard deviation of the x coordinates"},
        {"Sample S.D. (x):", "The sample standard deviation of the x coordinates"},
        {"Sum (y):", "The sum of all the y coordinates"},
        {"Sum (y\xB2):", "The sum of the squares of all the y coordinates"},
        {"Mean (y):", "The mean of the y coordinates"},
        {"Popul S.D. (y):", "The population standard deviation of the y coordinates"},
        {"Sample S.D. (y):", "The sample standard deviation of the y coordinates"},
        {"Mean of Differences (x,y):", "The mean of the differences between the x and y coordinates"},
        {"S.D. of Differences (x,y):",
         "The standard deviation of the differences between the x and y coordinates"},
        {"Correlation Coefficient   r=", "The correlation coefficient of the data set"},
    }};
    return boxes;
}

void AddDataSetPoints(const std::vector<std::string>& lines, TCurveFit& fit) {
    for (const std::string& line : lines) {
        if (line == "#") continue;
        const std::string_view text(line);
        // Only the first comma splits the line: "1,2,3" gives the texts "1" and "2,3".
        const size_t comma = text.find(',');
        // Without a comma both texts are empty, as BeforeComma/AfterComma give.
        const bool pair = comma != text.npos;
        const double x = ParseCoordinate(pair ? text.substr(0, comma) : std::string_view());
        const double y = ParseCoordinate(pair ? text.substr(comma + 1) : std::string_view());
        fit.AddPoint(x, y);
    }
}

// Box 12 shows the sample standard deviation of the differences.
std::array<double, kStatisticsBoxCount> StatisticsValues(const TCurveFit& fit) {
    return {double(fit.Count()),    fit.SumX(),           fit.SumX2(),
            fit.MeanX(),            fit.PopulationSDX(),  fit.SampleSDX(),
            fit.SumY(),             fit.SumY2(),          fit.MeanY(),
            fit.PopulationSDY(),    fit.SampleSDY(),      fit.MeanDifference(),
            fit.SampleSDDifference(), fit.Correlation()};
}

std::string StatisticsBoxText(int box, double value, int digits) {
    // Box 0 holds the point count, printed as a whole number.
    if (box == 0) return std::to_string(static_cast<long long>(value));
    if (digits > 0) return FormatReal(value, digits);
    std::string text = FormatReal(value, 8);
    // Nine asterisks stand in for a value too wide for a box.
    return text.size() > kBoxWidth ? std::string("*********") : text;
}

}  // namespace kurvo
