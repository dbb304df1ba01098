#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "admin/content_edit.hpp"
#include "content/live_content.hpp"
#include "game/game_context.hpp"
#include "http/http_types.hpp"
#include "storage/campaign_flag.hpp"
#include "storage/operators.hpp"
#include "storage/storage.hpp"

namespace lumora::server {

// Thrown by a console handler for input it cannot use (400).
class AdminBadRequest : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a console handler gets: the storage (it opens its own transactions), the live content,
// the signed-in operator and the request's query and JSON body.
struct AdminContext {
  Storage& storage;
  LiveContent& content;
  CampaignFlag& campaign;
  const GameContext& game;   // settings, clock and ids; the content is `content`
  std::mutex& contentEdits;  // one content edit at a time, so the history stays a chain
  const std::string& contentFileDigest;
  const std::string& operatorName;
  OperatorRole role;
  const std::string& sessionDigest;  // the digest of the signed-in session's id
  const std::map<std::string, std::string>& query;
  const nlohmann::json& body;
  std::int64_t nowMs;

  // A text field of the body, or AdminBadRequest.
  std::string bodyText(const std::string& key) const;
};

// The least role an endpoint needs. By default a GET only looks and a POST changes something;
// a POST that only reads (a search, a preview) says so.
enum class Needs { ByMethod, Viewer, Editor, Admin };

struct AdminEndpoint {
  std::string method;  // "GET" or "POST"
  std::string path;    // "/admin/api/campaign"
  std::function<HttpResponse(AdminContext&)> handle;
  Needs needs = Needs::ByMethod;
};

// What an operator's edit was made from: the content version (the latest edit's number) the
// page showed, and the sections it changes. No version: made on whatever is live.
struct EditBase {
  std::optional<std::int64_t> version;
  std::vector<std::string> sections;
};

// A change of the content made on the live version: checked, kept in the history with the
// whole document before and after it, audited as `what`, then live for every request that
// starts after. A refusal answers 422 with what is wrong and changes nothing; an edit whose
// sections changed since its base answers 409 with those changes and the live sections.
HttpResponse editContent(AdminContext& ctx, const std::string& what,
                         const std::function<CheckedContent(const Content& live)>& change,
                         const EditBase& base = {});

HttpResponse adminJson(const nlohmann::json& body, int status = 200);
HttpResponse adminError(int status, const std::string& message);
// A CSV file to save, named for what it holds and the day in Thailand ("finishers-2027-03-01").
HttpResponse csvDownload(const std::vector<std::vector<std::string>>& rows, const std::string& stem,
                         std::int64_t nowMs);

std::vector<AdminEndpoint> campaignAdminEndpoints();
std::vector<AdminEndpoint> playerAdminEndpoints();
std::vector<AdminEndpoint> contentAdminEndpoints();
std::vector<AdminEndpoint> prizeAdminEndpoints();
std::vector<AdminEndpoint> participantAdminEndpoints();
std::vector<AdminEndpoint> operatorAdminEndpoints();

}  // namespace lumora::server
