#pragma once

#include <string>
#include <vector>

namespace lumora::server {

struct Bar {
  std::string label;
  double value = 0;
};

// A bar chart as a standalone SVG document, with each bar's value written above it.
std::string barChartSvg(const std::string& title, const std::vector<Bar>& bars);

// Text made safe for XML and HTML.
std::string escapeXml(const std::string& text);

}  // namespace lumora::server
