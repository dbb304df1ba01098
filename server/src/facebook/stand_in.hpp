#pragma once

#include <string>

#include "game/game_context.hpp"
#include "http/http_types.hpp"
#include "pictures/picture_cache.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// The Facebook stand-in under /graph/: login, "me", the page-like status, profile pictures
// and the two dialogs, for the accounts of our own database.
class StandIn {
 public:
  StandIn(Storage& storage, const GameContext& game, PictureCache& pictures)
      : storage_(storage), game_(game), pictures_(pictures) {}

  // `path` is the part after "/graph/".
  HttpResponse handle(const HttpRequest& request, const std::string& path);

  // A new token for the user, kept only as its digest.
  static std::string issueToken(Transaction& tx, const std::string& userId, std::int64_t nowMs,
                                int days);
  // The account an unexpired token belongs to.
  static std::optional<std::string> userForToken(Transaction& tx, const std::string& token,
                                                 std::int64_t nowMs);
  // Deletes every expired token, a short transaction at a time; answers how many went.
  static std::int64_t purgeExpired(Storage& storage, std::int64_t nowMs);

 private:
  HttpResponse answer(const std::string& path, const std::map<std::string, std::string>& q);
  HttpResponse login(const std::map<std::string, std::string>& q);
  HttpResponse me(const std::map<std::string, std::string>& q);
  HttpResponse likes(const std::map<std::string, std::string>& q, const std::string& pageId);
  HttpResponse friends(const std::map<std::string, std::string>& q);
  HttpResponse picture(const std::string& userId, const std::map<std::string, std::string>& q);
  HttpResponse feedDialog(const std::map<std::string, std::string>& q);
  HttpResponse requestDialog(const std::map<std::string, std::string>& q);
  std::optional<std::string> userOf(Transaction& tx, const std::map<std::string, std::string>& q);

  Storage& storage_;
  const GameContext& game_;
  PictureCache& pictures_;
};

}  // namespace lumora::server
