#pragma once

#include <memory>
#include <string>

#include "app/facebook.hpp"
#include "engine/http.hpp"

namespace lumora {

// Speaks to the Facebook service over HTTP (the local stand-in, or a peer a test puts there).
class GraphFacebook : public Facebook {
 public:
  GraphFacebook(engine::Http& http, std::string graph, std::string loginHint)
      : http_(http), graph_(std::move(graph)), loginHint_(std::move(loginHint)) {}

  void login(const std::string& appId, const std::vector<std::string>& permissions,
             engine::Owner owner, OnLogin onLogin, OnFail onFail) override;
  void request(const std::string& path, engine::Owner owner, OnGraph onReply,
               OnFail onFail) override;
  void showDialog(const std::string& action, const DialogParams& params, engine::Owner owner,
                  OnDialog onResult, OnFail onFail) override;
  std::string pictureUrl(const std::string& id, std::optional<int> size) const override;
  std::string token() const override { return token_; }

 private:
  engine::Http& http_;
  std::string graph_;
  std::string loginHint_;
  std::string token_;
  // Each login starts a new session; replies to calls of an older one reach no one.
  std::shared_ptr<const int> session_ = std::make_shared<const int>(0);
  // A login's reply is read even after its caller has gone: the token still counts.
  engine::Lifetime lifetime_;
};

}  // namespace lumora
