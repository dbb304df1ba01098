#include "chaos_peer.hpp"

#include <sstream>

#include "loopback_client.hpp"

namespace chaos {

namespace {

using lumora::testing::ScriptedPeer;

// Larger than the largest reply the app takes, a picture's.
constexpr std::size_t kOversizedBytes = 17 * 1024 * 1024;
constexpr std::size_t kRecentKept = 40;
constexpr int kErrorStatuses[] = {400, 401, 403, 404, 429, 500, 502, 503};

// Takes the digits after the last colon, which passes over the one in the scheme. An address
// without a port makes `stoi` throw.
unsigned short portOf(const std::string& base) {
  const auto colon = base.rfind(':');
  return static_cast<unsigned short>(std::stoi(base.substr(colon + 1)));
}

// Goes on searching behind the inserted text, so a `to` that contains `from` cannot loop for ever.
// `from` must not be empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool isJson(const ScriptedPeer::Response& r) {
  return r.contentType.find("json") != std::string::npos;
}

}  // namespace

// The port is read from the member, since the parameter has been moved from by then; `upstream_`
// must therefore be declared before `upstreamPort_`. The callback captures `this` and uses the
// other members, so `peer_` has to be constructed after them.
ChaosPeer::ChaosPeer(std::string upstream, unsigned seed, double faultRate)
    : upstream_(std::move(upstream)),
      upstreamPort_(portOf(upstream_)),
      faultRate_(faultRate),
      oversized_("{\"status\":\"true\",\"pad\":\"" + std::string(kOversizedBytes, 'x') + "\"}"),
      rng_(seed),
      peer_([this](const ScriptedPeer::Request& r) { return answer(r); }) {}

FaultCounts ChaosPeer::counts() const {
  const std::lock_guard lock(mutex_);
  return counts_;
}

std::string ChaosPeer::recent() const {
  const std::lock_guard lock(mutex_);
  std::ostringstream out;
  for (const auto& line : recent_)
    out << "  " << line << "\n";
  return out.str();
}

// Call with `mutex_` held, as it draws from `rng_`. A rate of 0.25 leaves about three replies in
// four intact; the rest are spread evenly over the kinds from 1 up. When calm, nothing is drawn
// and the generator stays where it was.
Fault ChaosPeer::choose() {
  if (calm_ || !std::bernoulli_distribution(faultRate_)(rng_)) return Fault::Valid;
  return static_cast<Fault>(std::uniform_int_distribution<std::size_t>(1, kFaultKinds - 1)(rng_));
}

// Here, where the kept connections' type is whole; the peer, declared last, stops first.
ChaosPeer::~ChaosPeer() = default;

ScriptedPeer::Response ChaosPeer::forward(const ScriptedPeer::Request& request) {
  using lumora::server::testing::LoopbackClient;
  lumora::server::testing::Request up;
  up.method = request.method;
  up.target = request.target;
  const std::string bearer = "Bearer ";
  // `rfind` from position 0 matches at the start alone, and 7 is the length of "Bearer ".
  if (request.authorization.rfind(bearer, 0) == 0) up.token = request.authorization.substr(7);
  up.body = request.body;
  up.form = request.method == "POST";
  // A kept connection the server has closed meanwhile fails at once; a new one is tried then.
  for (int fresh = 0; fresh < 2; ++fresh) {
    // Owned by this pass: a client that fails is destroyed here and never returns to the pool.
    std::unique_ptr<LoopbackClient> client;
    if (fresh == 0) {
      const std::lock_guard lock(idleMutex_);
      if (!idle_.empty()) {
        client = std::move(idle_.back());
        idle_.pop_back();
      }
    }
    try {
      if (!client) client = std::make_unique<LoopbackClient>(upstreamPort_);
      // No lock is held during the exchange, so a slow reply does not keep other requests from the
      // pool.
      const auto reply = client->request(up);
      if (!reply) continue;
      ScriptedPeer::Response out{reply->status, reply->body};
      out.contentType = reply->contentType;
      // Addresses the server names lead back through this peer.
      if (isJson(out)) replaceAll(out.body, upstream_, base());
      if (reply->keepAlive) {
        const std::lock_guard lock(idleMutex_);
        idle_.push_back(std::move(client));
      }
      return out;
    } catch (const std::exception&) {
    }
  }
  // Reached when both passes failed. `answer` treats this like any other reply and may still put a
  // fault on it.
  return {502, "upstream down"};
}

ScriptedPeer::Response ChaosPeer::answer(const ScriptedPeer::Request& request) {
  // Every request reaches the server, so a fault can hide a change that did happen.
  ScriptedPeer::Response reply = forward(request);
  // What the server itself answered, for the record of recent requests.
  const std::string upstream = std::to_string(reply.status) + " " + reply.body.substr(0, 60);
  const std::lock_guard lock(mutex_);
  Fault fault = choose();
  switch (fault) {
    case Fault::Valid:
      break;
    case Fault::NotJson:
      reply.body = notJson(reply.body, rng_);
      reply.contentType = "text/html";
      break;
    case Fault::ListForObject:
    case Fault::NullFields:
    case Fault::SwappedTypes:
    case Fault::HugeString:
    case Fault::DeepNesting:
      reply.body = reshape(fault, reply.body, rng_);
      reply.contentType = "application/json";
      break;
    case Fault::HttpError:
      reply.status = kErrorStatuses[std::uniform_int_distribution<std::size_t>(
          0, std::size(kErrorStatuses) - 1)(rng_)];
      if (std::bernoulli_distribution(0.5)(rng_)) reply.body = notJson(reply.body, rng_);
      break;
    case Fault::Stall:
      reply.hold = true;
      break;
    case Fault::Dropped: {
      // Anywhere from before the status line to the last byte but one.
      const std::size_t whole = reply.body.size() + 50;  // a status line and head are longer
      reply.cutAfter = std::uniform_int_distribution<std::size_t>(0, whole)(rng_);
      break;
    }
    case Fault::Oversized:
      reply.body = oversized_;
      break;
    case Fault::Late:
      reply.late = true;
      break;
  }
  ++counts_[static_cast<std::size_t>(fault)];
  recent_.push_back(request.method + " " + request.target.substr(0, 120) + " -> " +
                    faultName(fault) + " (server: " + upstream + ")");
  if (recent_.size() > kRecentKept) recent_.pop_front();
  return reply;
}

}  // namespace chaos
