#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens web addresses outside the game. Only http and https addresses are opened.
class Browser {
 public:
  virtual ~Browser() = default;
  bool open(const std::string& url);
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  virtual void launch(const std::string& /*url*/) {}

 private:
  std::vector<std::string> opened_;
};

bool isWebAddress(const std::string& url);

}  // namespace engine
