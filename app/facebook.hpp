#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/lifetime.hpp"

namespace lumora {

struct FacebookEvent {
  enum class Type { Login, Request, Dialog };
  Type type = Type::Login;
  bool isError = false;  // a failed login, or a Graph request that failed
  std::string path;      // the Graph path or the dialog's name
  std::string response;  // JSON text of a Graph reply, or a dialog's reply text
};

using FacebookListener = std::function<void(const FacebookEvent&)>;
using DialogParams = std::vector<std::pair<std::string, std::string>>;

// The Facebook service. A login names the listener that receives every later event (login,
// Graph replies, dialog results) until the next login; it is dropped when its owner goes.
class Facebook {
 public:
  virtual ~Facebook() = default;
  virtual void login(const std::string& appId, const std::vector<std::string>& permissions,
                     engine::Owner owner, FacebookListener listener) = 0;
  virtual void request(const std::string& path) = 0;
  virtual void showDialog(const std::string& action, const DialogParams& params) = 0;
  // The public picture address of a user, with a square size when one is asked.
  virtual std::string pictureUrl(const std::string& id, std::optional<int> size) const = 0;
  // The token of the last good login; empty before one.
  virtual std::string token() const = 0;
};

}  // namespace lumora
