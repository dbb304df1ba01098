#pragma once

#include "app/facebook.hpp"
#include "engine/http.hpp"

namespace lumora {

// Speaks to the Facebook service over HTTP (the local stand-in, or a peer a test puts there).
class GraphFacebook : public Facebook {
 public:
  GraphFacebook(engine::Http& http, std::string graph, std::string loginHint)
      : http_(http), graph_(std::move(graph)), loginHint_(std::move(loginHint)) {}

  void login(const std::string& appId, const std::vector<std::string>& permissions,
             engine::Owner owner, FacebookListener listener) override;
  void request(const std::string& path) override;
  void showDialog(const std::string& action, const DialogParams& params) override;
  std::string pictureUrl(const std::string& id, std::optional<int> size) const override;
  std::string token() const override { return token_; }

 private:
  // Sends to the listener of the current login, if it and its owner still exist.
  void emit(FacebookEvent event);
  // The owner of the listener that is current when a call starts.
  engine::Owner listenerOwner() const { return owner_; }

  engine::Http& http_;
  std::string graph_;
  std::string loginHint_;
  std::string token_;
  engine::Owner owner_;
  FacebookListener listener_;
  // Each login starts a new round; replies of an older round reach no one.
  std::shared_ptr<const int> round_ = std::make_shared<const int>(0);
};

}  // namespace lumora
