/*
 * Draws a bar chart by appending SVG elements to one string in paint order: background, title,
 * base line, then each bar with its value and label. The caller's texts pass through escapeXml,
 * and numbers through number, which keeps coordinates short.
 */
#include "admin/svg_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lumora::server {

namespace {

constexpr double kWidth = 640, kHeight = 260;
constexpr double kLeft = 40, kRight = 16, kTop = 44, kBottom = 48;

// Whole values lose their decimals, others keep one: 64 gives "64", and 584 / 3 gives "194.7".
std::string number(double v) {
  char buffer[32];
  if (std::fabs(v - std::round(v)) < 1e-9) {
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
  }
  return buffer;
}

}  // namespace

std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string barChartSvg(const std::string& title, const std::vector<Bar>& bars) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + number(kWidth) +
                    " " + number(kHeight) + "\" width=\"" + number(kWidth) + "\" height=\"" +
                    number(kHeight) + "\" font-family=\"sans-serif\" font-size=\"11\">";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>";
  svg += "<text x=\"" + number(kLeft) + "\" y=\"22\" font-size=\"14\" font-weight=\"bold\">" +
         escapeXml(title) + "</text>";
  // 640 - 40 - 16 leaves 584 across and 260 - 44 - 48 leaves 168 up, with the base line at y 212.
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  const double baseY = kTop + plotH;
  svg += "<line x1=\"" + number(kLeft) + "\" y1=\"" + number(baseY) + "\" x2=\"" +
         number(kWidth - kRight) + "\" y2=\"" + number(baseY) + "\" stroke=\"#888\"/>";
  if (bars.empty()) {
    svg += "<text x=\"" + number(kWidth / 2) + "\" y=\"" + number(kTop + plotH / 2) +
           "\" text-anchor=\"middle\" fill=\"#888\">no data yet</text>";
    return svg + "</svg>";
  }
  double top = 0;
  for (const Bar& b : bars)
    top = std::max(top, b.value);
  // With no value above zero the scale is 1, which keeps the division below from dividing by zero.
  if (top <= 0) top = 1;
  const double slot = plotW / static_cast<double>(bars.size());
  // A bar takes 70% of its slot, from 2 to 64 wide: 4 bars have slots of 146, where 102.2 is cut
  // to 64.
  const double barW = std::clamp(slot * 0.7, 2.0, 64.0);
  // Labels thin out when the bars are many, so that they do not overlap.
  const std::size_t every =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(40 / slot)));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // SVG's y grows downwards, so a bar starts at baseY - h; a negative value is drawn with no
    // height.
    const double h = std::max(0.0, bars[i].value) / top * plotH;
    const double x = kLeft + slot * static_cast<double>(i) + (slot - barW) / 2;
    const double cx = x + barW / 2;
    svg += "<rect x=\"" + number(x) + "\" y=\"" + number(baseY - h) + "\" width=\"" + number(barW) +
           "\" height=\"" + number(h) + "\" fill=\"#2f7d5b\"/>";
    // 73 bars have slots of 8, so every is 40 / 8 = 5 and bars 0, 5, 10 and so on get text.
    if (i % every != 0) continue;
    svg += "<text x=\"" + number(cx) + "\" y=\"" + number(baseY - h - 4) +
           "\" text-anchor=\"middle\">" + number(bars[i].value) + "</text>";
    svg += "<text x=\"" + number(cx) + "\" y=\"" + number(baseY + 16) +
           "\" text-anchor=\"middle\">" + escapeXml(bars[i].label) + "</text>";
  }
  return svg + "</svg>";
}

}  // namespace lumora::server
