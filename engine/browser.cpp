/*
 * Opens an address only after isWebAddress() accepts it, and records it before launching.
 */
#include "engine/browser.hpp"

#include <algorithm>
#include <cctype>

namespace engine {

bool isWebAddress(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool scheme = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
  // Refuses control characters such as line breaks anywhere in the address.
  return scheme && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20; });
}

bool Browser::open(const std::string& url) {
  if (!isWebAddress(url)) return false;
  opened_.push_back(url);
  launch(url);
  return true;
}

}  // namespace engine
