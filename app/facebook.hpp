#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/lifetime.hpp"

namespace lumora {

using DialogParams = std::vector<std::pair<std::string, std::string>>;

// The Facebook service. Every call is made for an owner and ends in its reply or its failure
// callback, neither of which runs once the owner has gone. Each login starts a new session:
// Graph replies and dialog results of calls made before it reach no one.
class Facebook {
 public:
  using OnLogin = std::function<void()>;
  using OnGraph = std::function<void(const nlohmann::json& reply)>;
  // A dialog's reply text ("" when it closed without one).
  using OnDialog = std::function<void(const std::string& result)>;
  using OnFail = std::function<void()>;

  virtual ~Facebook() = default;
  virtual void login(const std::string& appId, const std::vector<std::string>& permissions,
                     engine::Owner owner, OnLogin onLogin, OnFail onFail) = 0;
  // A Graph request; a reply that is not a JSON object is a failure.
  virtual void request(const std::string& path, engine::Owner owner, OnGraph onReply,
                       OnFail onFail) = 0;
  // A dialog ("feed", "apprequests"); one that could not be shown is a failure.
  virtual void showDialog(const std::string& action, const DialogParams& params,
                          engine::Owner owner, OnDialog onResult, OnFail onFail) = 0;
  // The public picture address of a user, with a square size when one is asked.
  virtual std::string pictureUrl(const std::string& id, std::optional<int> size) const = 0;
  // The token of the last good login; empty before one.
  virtual std::string token() const = 0;
};

}  // namespace lumora
