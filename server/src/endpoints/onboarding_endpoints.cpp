/*
 * Takes a player from sign-up to the start of a run through three endpoints: registration,
 * character choice and zone choice. Each handler first checks its arguments against the form rules
 * or the content and throws BadRequest on a fault, then reads the stored player and answers
 * refused when the player's state does not allow the step. The endpoints open in TxMode::Read, so
 * a handler calls ctx.tx.requireWrite() before its first write, once the checks on the stored
 * player are through.
 */
#include "endpoints/advance_run.hpp"
#include "endpoints/endpoints.hpp"
#include "endpoints/shared.hpp"
#include "game/onboarding.hpp"
#include "game/registration.hpp"
#include "storage/players.hpp"

namespace lumora::server {

using nlohmann::json;

namespace {

// Room in bytes for a field of so many characters: a Thai character takes three.
constexpr std::size_t kBytesPerChar = 4;

std::vector<ParamSpec> registrationParams() {
  std::vector<ParamSpec> specs;
  for (const FormField& field : registrationFields()) {
    // A field of 50 characters gets 200 bytes. An empty value passes here, so it is left to
    // registrationFault to decide whether the field may stay blank.
    specs.push_back(textParam(field.key, field.maxChars * kBytesPerChar, Presence::EmptyAllowed));
  }
  return specs;
}

HttpResponse registerPlayer(RequestContext& ctx) {
  RegistrationForm form;
  for (const FormField& field : registrationFields())
    form[field.key] = ctx.args.text(field.key);
  // The fault names the field, never its value: the form is personal.
  if (const auto fault = registrationFault(form)) throw BadRequest(*fault);
  Players players(ctx.tx);
  // Registered once: the address given first stands, and a repeat writes nothing.
  const auto p = players.find(ctx.fbid);
  if (p && p->registered) return jsonReply(refused());
  ctx.tx.requireWrite();
  if (!players.registerPlayer(ctx.fbid, form, ctx.nowMs)) return jsonReply(refused());
  return jsonReply(done());
}

HttpResponse createCharacter(RequestContext& ctx) {
  const int chaid = ctx.args.integer("chaid");
  if (!ctx.game.content.character(chaid)) throw BadRequest("unknown character");
  Players players(ctx.tx);
  const auto p = players.find(ctx.fbid);
  // A player with no stored record reaches the rule as a null pointer, so the rule itself decides
  // that case.
  if (!mayChooseCharacter(p ? &*p : nullptr)) return jsonReply(refused());
  ctx.tx.requireWrite();
  players.setCharacter(ctx.fbid, chaid, ctx.nowMs);
  return jsonReply(done());
}

HttpResponse sendZone(RequestContext& ctx) {
  const int zoneid = ctx.args.integer("zoneid");
  const Zone* zone = ctx.game.content.zone(zoneid);
  if (!zone) throw BadRequest("unknown zone");
  // Only the first province of the route is accepted: for a route of 12, 15, 18 a request naming
  // 15 is a BadRequest.
  if (ctx.args.integer("provinceid") != zone->route.front()) {
    throw BadRequest("a run starts at its zone's first province");
  }
  Players players(ctx.tx);
  auto p = players.find(ctx.fbid);
  if (!p) return jsonReply(refused());
  switch (chooseZone(*p, zoneid)) {
    case ZoneChoice::Refuse:
      return jsonReply(refused());
    case ZoneChoice::Keep:
      return jsonReply(done());
    case ZoneChoice::Start:
      break;
  }
  ctx.tx.requireWrite();
  // startRun works on the local copy, which saveRunStart then stores. finishDue is given the
  // player after startRun, so this order must stay.
  startRun(*p, zoneid, ctx.nowMs);
  players.saveRunStart(*p, finishDue(ctx, *p));
  return jsonReply(done());
}

}  // namespace

std::vector<Endpoint> onboardingEndpoints(const Content& content) {
  return {
      {"register.php", HttpMethod::Post, TxMode::Read, registrationParams(), registerPlayer},
      {"create-character.php",
       HttpMethod::Get,
       TxMode::Read,
       {wholeParam("chaid", 1, 99)},
       createCharacter},
      {"send-zone.php",
       HttpMethod::Get,
       TxMode::Read,
       {wholeParam("zoneid", 1, 99), provinceParam(content)},
       sendZone},
  };
}

}  // namespace lumora::server
