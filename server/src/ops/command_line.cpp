/*
 * Turns the command line and an optional TOML file into one ServerCommand, or into the exit status
 * the program should end with. Options are bound by CLI11 either to fields of the command or to
 * local variables that still need converting. Most are also registered with a printer as functions
 * that read the value later. After parsing, the locals are converted, the time scale and then the
 * --set rules are applied, and only then is the printable configuration made, so it shows the
 * final values.
 */
#include "ops/command_line.hpp"

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <sstream>
#include <vector>

#include "facebook/graph_facebook.hpp"

namespace lumora::server {

namespace {

// Quotes the text as a TOML basic string, putting a backslash before each quote and backslash: a"b
// comes out as "a\"b".
std::string tomlString(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The options as a configuration file would give them, in the order they are declared, so that
// --print-config shows what the server runs with and can be saved as a file to start from.
class ConfigPrinter {
 public:
  // Takes a function rather than a value because entries are added before parsing; it is called
  // only in text(), so whatever it refers to must still exist then.
  void add(const std::string& name, std::function<std::string()> value) {
    entries_.emplace_back(name, std::move(value));
  }
  std::string text() const {
    std::string out;
    for (const auto& [name, value] : entries_) {
      const std::string text = value();
      // A function that answers an empty text drops its line. An option whose value is an empty
      // string still prints, since tomlString gives a pair of quotes for it.
      if (!text.empty()) out += name + " = " + text + "\n";
    }
    return out;
  }

 private:
  std::vector<std::pair<std::string, std::function<std::string()>>> entries_;
};

constexpr const char* kMask = "\"********\"";

}  // namespace

std::string maskedPassword(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return url;
  const auto at = url.find('@', scheme + 3);
  const auto slash = url.find('/', scheme + 3);
  if (at == std::string::npos || (slash != std::string::npos && slash < at)) return url;
  const auto colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon + 1) + "********" + url.substr(at);
}

std::variant<ServerCommand, int> parseCommandLine(int argc, const char* const* argv,
                                                  const std::string& defaultContentPath) {
  ServerCommand command;
  ServerOptions& options = command.options;
  command.contentPath = defaultContentPath;
  std::string synchronous = "normal";
  std::string logFormat = "text";
  // Kept as text so that empty means "not given", which lets --demo choose its own scale without
  // overriding an explicit 1.
  std::string timeScale;
  std::vector<std::string> sets;
  // The number helper binds to an int, so the caps are parsed in copies. They start from the
  // defaults, which therefore stand, and are printed, when no option is given.
  int maxConnections = static_cast<int>(options.http.maxConnections);
  int maxPerAddress = static_cast<int>(options.http.maxConnectionsPerAddress);
  std::string addOperator, backupTo, restoreFrom;

  CLI::App app{"", "lumora-server"};
  app.footer(
      "Every option may also be given in the --config file; the command line wins.\n"
      "SIGTERM finishes the requests in flight and exits; SIGHUP opens --log-file again.");
  app.set_config("--config", "",
                 "read options from a TOML file, the same names as the flags "
                 "without their dashes; flags given as well win");
  app.get_config_ptr()->type_name("FILE");
  // A misspelt name in the file is an error, as it is on the command line.
  app.allow_config_extras(false);
  // An option given twice takes its last value, so that a flag added at the end overrides.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  ConfigPrinter printer;
  // These helpers register one name with both CLI11 and the printer, so the two cannot drift
  // apart. They capture the variable by reference, so it must live until printer.text() has run;
  // the returned option lets the caller chain a type name and a check.
  auto text = [&](const std::string& name, std::string& value, const std::string& help) {
    printer.add(name, [&value] { return tomlString(value); });
    return app.add_option("--" + name, value, help);
  };
  auto number = [&](const std::string& name, int& value, const std::string& help) {
    printer.add(name, [&value] { return std::to_string(value); });
    return app.add_option("--" + name, value, help)->type_name("N");
  };
  auto flag = [&](const std::string& name, bool& value, const std::string& help) {
    printer.add(name, [&value] { return value ? std::string("true") : std::string("false"); });
    return app.add_flag("--" + name, value, help);
  };

  text("listen", command.listen,
       "where to listen, HOST:PORT; port 0 picks a free one, which the first line on standard "
       "output names (default 127.0.0.1:8080)")
      ->type_name("HOST:PORT");
  // Registered by hand instead of through text(), because only the printed form is masked; dbPath
  // itself keeps the password needed to connect.
  printer.add("db", [&] { return tomlString(maskedPassword(options.dbPath)); });
  app.add_option("--db", options.dbPath,
                 "the SQLite database file, or a PostgreSQL database as postgresql://...; "
                 "created or migrated at start (default lumora.db)")
      ->type_name("FILE|URI");
  text("content", command.contentPath,
       "the content file: provinces, routes, quizzes, tools, prizes (default content/lumora.json "
       "beside the program)")
      ->type_name("FILE");
  flag("demo", options.demo,
       "fill an empty database with the demo world; turns the stand-in on unless --graph is "
       "given");
  flag("stand-in", options.standIn,
       "the built-in Facebook stand-in under /graph/, which signs anyone in as any account: for "
       "development and demos only");
  printer.add("graph", [&] { return tomlString(maskedPassword(options.graphUrl)); });
  app.add_option("--graph", options.graphUrl,
                 "an outside Facebook service (http://) to check tokens with; without it the "
                 "server needs --stand-in or --demo")
      ->type_name("URL")
      ->check(
          [](const std::string& url) {
            // CLI11 takes an empty string from a check as acceptance and anything else as the
            // error message. An empty URL passes here; whether a service is needed at all is
            // decided in main.
            return url.empty() || GraphFacebook::supports(url)
                       ? std::string()
                       : std::string(
                             "--graph needs an http:// address (for the Graph API, a "
                             "TLS proxy on this machine)");
          },
          "");
  // Prints the scale held in the settings, not the timeScale text, so a value that came from
  // --demo or --set shows too.
  printer.add("time-scale", [&] {
    std::ostringstream n;
    n << options.settings.time_scale;
    return n.str();
  });
  app.add_option("--time-scale", timeScale,
                 "game time runs N times real time (default 1, 60 with --demo)")
      ->type_name("N");
  number("threads", command.threads,
         "HTTP threads; 0 (the default) is one per CPU the process may use")
      ->check(CLI::Range(0, 1024));
  number("max-connections", maxConnections,
         "connections held at once (default 10000, and fewer than the open-file limit allows); "
         "past it the longest idle goes")
      ->check(CLI::Range(1, 1'000'000));
  number("max-per-address", maxPerAddress,
         "connections held at once from one address (default 1024)")
      ->check(CLI::Range(1, 1'000'000));
  text("synchronous", synchronous,
       "normal (default): a commit survives a crash, and a power loss may take the last ones; "
       "full: every commit is synced")
      ->type_name("MODE")
      ->check(CLI::IsMember({"normal", "full"}));
  flag("behind-tls", options.admin.behindTls,
       "clients reach the server through TLS: the operator console's session cookie is sent "
       "over TLS only");
  printer.add("metrics-token", [&] {
    return options.metricsToken.empty() ? std::string("\"\"") : std::string(kMask);
  });
  app.add_option("--metrics-token", options.metricsToken,
                 "a bearer token that may read /metrics from anywhere; without it only loopback "
                 "may (also from LUMORA_METRICS_TOKEN)")
      ->envname("LUMORA_METRICS_TOKEN")
      ->type_name("TOKEN");
  flag("access-log", command.log.accessLog, "one log line for every request answered");
  text("log-format", logFormat, "text (default) or json: one JSON object a line")
      ->type_name("FORMAT")
      ->check(CLI::IsMember({"text", "json"}));
  text("log-file", command.log.file,
       "write the log to this file instead of standard error; SIGHUP opens it again")
      ->type_name("FILE");
  number("stop-seconds", command.stopSeconds,
         "on SIGTERM, how long requests in flight have to finish (default 10)")
      ->check(CLI::Range(0, 3600));
  printer.add("set", [&] {
    // An empty list is left out: CLI11 reads no value from one.
    if (sets.empty()) return std::string();
    // The size is 1 while only the bracket is there, so the first item gets no comma: a=1 and b=2
    // give ["a=1", "b=2"].
    std::string list = "[";
    for (const auto& s : sets)
      list += (list.size() > 1 ? ", " : "") + tomlString(s);
    return list + "]";
  });
  std::string names;
  for (const std::string& name : Settings::names())
    names += (names.empty() ? "" : ", ") + name;
  // take_all replaces the take-last default set above; without it, only the last of several --set
  // options would count.
  app.add_option("--set", sets,
                 "change one of the game's rules, NAME=VALUE; the names are " + names)
      ->type_name("NAME=VALUE")
      ->take_all();
  // This option and the three after it ask for a single action and are not registered with the
  // printer, so a saved configuration never repeats the action.
  app.add_option("--add-operator", addOperator,
                 "add an account for the operator console at /admin, its password read from "
                 "standard input, and exit")
      ->type_name("NAME");
  auto* backup = app.add_option("--backup", backupTo,
                                "copy the SQLite database, while servers use it, to FILE and exit")
                     ->type_name("FILE");
  auto* restore =
      app.add_option("--restore", restoreFrom,
                     "replace the SQLite database with a copy made by --backup and exit; no "
                     "server may be using the database")
          ->type_name("FILE");
  backup->excludes(restore);
  app.add_flag("--print-config", command.printConfig,
               "print the configuration these options make, secrets masked, and exit");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also reports --help by throwing, with an exit code of 0. Its various error codes are
    // all folded into 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  // For errors found after parsing, which CLI11 cannot report itself; the status matches that of a
  // parse error.
  auto fail = [&](const std::string& message) -> std::variant<ServerCommand, int> {
    std::cerr << message << "\nRun with --help for more information.\n";
    return 2;
  };

  // The IsMember checks have let only two words through for each of these, so whatever is not the
  // one named here is the other.
  options.synchronous = synchronous == "full" ? Synchronous::Full : Synchronous::Normal;
  command.log.format = logFormat == "json" ? LogFormat::Json : LogFormat::Text;
  // The range check keeps both numbers between 1 and 1,000,000, so the casts cannot wrap a
  // negative value.
  options.http.maxConnections = static_cast<std::size_t>(maxConnections);
  options.http.maxConnectionsPerAddress = static_cast<std::size_t>(maxPerAddress);
  if (!timeScale.empty()) {
    // set() answers an error message when it refuses the value, and nothing when it accepts it.
    if (auto error = options.settings.set("time_scale", timeScale)) {
      return fail("--time-scale: " + *error);
    }
  } else if (options.demo) {
    // The demo world runs its clock faster, so that a player sees progress within minutes.
    options.settings.time_scale = 60;
  }
  // Runs after the time scale, so --set time_scale=5 wins over both --time-scale and the scale of
  // --demo.
  for (const std::string& pair : sets) {
    // Splits at the first "=", so a value may contain more of them: a=b=c sets a to b=c.
    const auto eq = pair.find('=');
    if (eq == std::string::npos) return fail("--set: " + pair + " is not NAME=VALUE");
    if (auto error = options.settings.set(pair.substr(0, eq), pair.substr(eq + 1))) {
      return fail("--set: " + *error);
    }
  }
  // These stay unset when empty, since main takes the mere presence of a value as the order to run
  // that action.
  if (!addOperator.empty()) command.addOperator = addOperator;
  if (!backupTo.empty()) command.backupTo = backupTo;
  if (!restoreFrom.empty()) command.restoreFrom = restoreFrom;
  // Must come after every change to the settings and before the return, because the printer's
  // functions read the locals and the command in place.
  command.effectiveConfig = printer.text();
  return command;
}

}  // namespace lumora::server
