#pragma once
// What the graph shows, in words a screen reader speaks: the formulas
// plotted and the view ("y=x^2, y=2x+1; view x from -10 to 10, y from -10
// to 10"). The window gives it to its graph area after every repaint.
#include <string>

namespace kurvo {

class TGraphWindow;

std::string DescribeGraphs(const TGraphWindow& graph);

}  // namespace kurvo
