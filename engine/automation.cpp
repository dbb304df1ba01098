/*
 * Turns one line of JSON into one engine action and one JSON reply. serve() feeds lines to
 * answer(), which writes what handle() returns; handle() checks the command's shape and dispatch()
 * picks the method by name. Refusals travel as BadCommand, and handle() turns these and other
 * standard exceptions into error replies, so the command methods simply throw. Touch, text and
 * time commands go through driver_, while alerts and opened addresses come straight from the
 * engine. Once quit_ is set, answer() handles no further line.
 */
#include "engine/automation.hpp"

#include <array>
#include <cmath>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace engine {

namespace {

using nlohmann::json;

// A command that cannot be carried out as asked; its message is the reply's sentence.
struct BadCommand : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes "ok" last, so a field of that name in the argument is overwritten.
json success(json fields = json::object()) {
  fields["ok"] = true;
  return fields;
}

json failure(const std::string& sentence) {
  return {{"ok", false}, {"error", sentence}};
}

// The result refers into command, so it is valid only as long as that object lives unchanged.
const std::string& textArg(const json& command, const char* key) {
  const auto it = command.find(key);
  if (it == command.end() || !it->is_string()) {
    throw BadCommand(std::string("The command needs a text \"") + key + "\".");
  }
  return it->get_ref<const std::string&>();
}

double numberArg(const json& command, const char* key) {
  const auto it = command.find(key);
  if (it == command.end() || !it->is_number()) {
    throw BadCommand(std::string("The command needs a number \"") + key + "\".");
  }
  return it->get<double>();
}

// Compares against phaseName() instead of keeping a second list of names; a phase added to
// TouchPhase must also be added to the array to be accepted.
TouchPhase phaseArg(const json& command) {
  const std::string& name = textArg(command, "phase");
  constexpr std::array phases{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                              TouchPhase::Cancelled};
  for (const TouchPhase p : phases) {
    if (name == phaseName(p)) return p;
  }
  throw BadCommand("The phase must be began, moved, ended or cancelled.");
}

// A hit without an id is reported as null, so a caller can't tell from this reply whether an
// object lacked an id or nothing was there.
json hitReply(const Headless::Hit& hit) {
  const auto id = hit.id();
  return success({{"hit", id ? json(*id) : json(nullptr)}});
}

bool blank(const std::string& line) {
  return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

Automation::Automation(Engine& engine, AutomationHooks hooks)
    : engine_(engine), driver_(engine), hooks_(std::move(hooks)) {}

json Automation::handle(const std::string& line) {
  // The false argument turns parse exceptions off: bad text yields a discarded value, which must
  // be tested before anything else is asked of it.
  const json command = json::parse(line, nullptr, false);
  if (command.is_discarded()) return failure("The line is not JSON.");
  if (!command.is_object()) return failure("A command must be a JSON object.");
  const auto cmd = command.find("cmd");
  if (cmd == command.end() || !cmd->is_string()) {
    return failure("A command needs a text \"cmd\".");
  }
  try {
    // Only dispatching is inside the try; the checks above return their failures directly.
    return dispatch(cmd->get<std::string>(), command);
  } catch (const BadCommand& e) {
    return failure(e.what());
  } catch (const std::exception& e) {
    // The game's own code failed while serving the command; the driver keeps going.
    return failure(std::string("The command failed: ") + e.what());
  }
}

json Automation::dispatch(const std::string& cmd, const json& command) {
  if (cmd == "tree") {
    return success({{"screen", engine_.composer().current()}, {"tree", driver_.tree()}});
  }
  if (cmd == "tap") return tap(command);
  if (cmd == "touch") return touch(command);
  if (cmd == "type" || cmd == "submit") return fieldCommand(cmd, command);
  if (cmd == "advance") return advance(command);
  if (cmd == "settle") return settle(command);
  if (cmd == "alerts") return alerts();
  if (cmd == "alert") return pressAlert(command);
  if (cmd == "state") return state();
  if (cmd == "screenshot") return screenshot(command);
  if (cmd == "quit") {
    // Only sets the flag, so the reply to "quit" is still written before answer() returns false.
    quit_ = true;
    return success();
  }
  throw BadCommand("Unknown command \"" + cmd + "\".");
}

json Automation::tap(const json& command) {
  // An "id" wins over "x" and "y". One that is present but not text is an error and doesn't fall
  // back to the coordinates.
  if (command.contains("id")) {
    const std::string& id = textArg(command, "id");
    const Headless::Hit hit = driver_.tap(id);
    if (!hit.found) throw BadCommand("No shown object has the id \"" + id + "\".");
    return hitReply(hit);
  }
  const Point at{static_cast<float>(numberArg(command, "x")),
                 static_cast<float>(numberArg(command, "y"))};
  return hitReply(driver_.tapAt(at));
}

json Automation::touch(const json& command) {
  const TouchPhase phase = phaseArg(command);
  if (command.contains("id")) {
    const std::string& id = textArg(command, "id");
    const Headless::Hit hit = driver_.touch(id, phase);
    if (!hit.found) throw BadCommand("No shown object has the id \"" + id + "\".");
    return hitReply(hit);
  }
  const Point at{static_cast<float>(numberArg(command, "x")),
                 static_cast<float>(numberArg(command, "y"))};
  return hitReply(driver_.touchAt(at, phase));
}

json Automation::fieldCommand(const std::string& cmd, const json& command) {
  const std::string& id = textArg(command, "id");
  // "text" is required for "type" alone; "submit" never looks at it.
  const bool done = cmd == "type" ? driver_.type(id, textArg(command, "text")) : driver_.submit(id);
  if (!done) throw BadCommand("No shown, enabled text field has the id \"" + id + "\".");
  return success();
}

json Automation::advance(const json& command) {
  const double ms = numberArg(command, "ms");
  // The negated test also refuses NaN, which ms < 0 would let through.
  if (!(ms >= 0)) throw BadCommand("The time to advance must not be negative.");
  driver_.advance(ms);
  return success();
}

json Automation::settle(const json& command) {
  double timeoutMs = 5000;
  if (command.contains("timeout_ms")) {
    timeoutMs = numberArg(command, "timeout_ms");
    if (!(timeoutMs >= 0)) throw BadCommand("The time limit must not be negative.");
  }
  // The driver's result goes out as "pending"; the reply has ok true whatever that value is.
  return success({{"pending", driver_.settle(timeoutMs)}});
}

json Automation::alerts() const {
  json list = json::array();
  for (const AlertInfo& a : engine_.alerts().open()) {
    list.push_back({{"title", a.title}, {"message", a.message}, {"buttons", a.buttons}});
  }
  return success({{"alerts", std::move(list)}});
}

json Automation::pressAlert(const json& command) {
  const auto button = command.find("button");
  // Checked before the "button" argument is judged, so with no alert open this is the answer even
  // to a command without a button.
  if (engine_.alerts().count() == 0) throw BadCommand("No alert is open.");
  bool pressed = false;
  if (button != command.end() && button->is_string()) {
    pressed = engine_.alerts().press(button->get<std::string>());
  } else if (button != command.end() && button->is_number() &&
             std::floor(button->get<double>()) == button->get<double>()) {
    const double index = button->get<double>();
    // The range is tested while the value is still a double, because converting one that doesn't
    // fit an int is undefined. An index of -1 or 1e9 leaves pressed false and gets the "no such
    // button" reply.
    pressed = index >= 0 && index < 1e6 && engine_.alerts().press(static_cast<int>(index));
  } else {
    throw BadCommand("The command needs a \"button\": a label or an index from 0.");
  }
  if (!pressed) throw BadCommand("The newest alert has no such button.");
  return success();
}

json Automation::state() const {
  json out = {{"appData", nullptr},
              {"sound", {{"playing", json::array()}}},
              {"opened", engine_.browser().opened()}};
  if (hooks_.state) {
    const json extra = hooks_.state();
    if (extra.is_object()) {
      // Replaces whole top-level fields: a hook that returns "sound" drops the default "sound"
      // object instead of merging with it. "ok" can't be changed this way, as success() sets it
      // afterwards.
      for (const auto& [key, value] : extra.items())
        out[key] = value;
    }
  }
  return success(std::move(out));
}

json Automation::screenshot(const json& command) {
  const std::string& path = textArg(command, "path");
  if (!hooks_.screenshot) throw BadCommand("Screenshots are not available here.");
  std::string error;
  // The hook may fail without filling in error; the general sentence then stands in, so the reply
  // still says something.
  if (!hooks_.screenshot(path, error)) {
    throw BadCommand(error.empty() ? "The screenshot could not be written." : error);
  }
  return success({{"path", path}});
}

bool Automation::answer(const std::string& line, std::ostream& out) {
  if (quit_) return false;
  if (blank(line)) return true;
  // Text from servers or typed text may not be valid UTF-8; it must not stop the reply.
  out << handle(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  // The program at the other end may wait for this reply before sending its next command, so it
  // must not linger in the buffer.
  out.flush();
  return !quit_;
}

void Automation::serve(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line))
    answer(line, out);
}

}  // namespace engine
