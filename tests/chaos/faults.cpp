/*
 * Damages a reply body on request, drawing its random choices from the caller's generator, so the
 * same seed and order of calls give the same damage. To reshape a body, it parses the JSON,
 * gathers pointers to the fitting nodes, changes one or more of them in place and writes the tree
 * out again. Bodies that must not be JSON are fixed texts or a cut of the original, made without
 * parsing. The generator is the only state that outlives a call.
 */
#include "faults.hpp"

#include <nlohmann/json.hpp>

#include <vector>

namespace chaos {

namespace {

using nlohmann::json;

constexpr std::size_t kHugeBytes = 300 * 1024;
constexpr int kNestingDepth = 50'000;
// Stands for the value that deep nesting replaces, so that the nesting is spliced in as text: no
// tree that deep is built or walked on this side.
const std::string kPlaceholder = "\x01nest\x01";

// Indexed by the enum's value, so the order here must follow Fault.
const char* const kNames[kFaultKinds] = {
    "valid",        "not-json",   "list-for-object", "null-fields", "swapped-types", "huge-string",
    "deep-nesting", "http-error", "stall",           "dropped",     "oversized",     "late",
};

std::size_t pick(std::size_t n, std::mt19937& rng) {
  return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

bool coin(std::mt19937& rng) {
  return std::bernoulli_distribution(0.5)(rng);
}

// Every value of the tree, the root first.
void collect(json& value, std::vector<json*>& out) {
  out.push_back(&value);
  if (value.is_structured()) {
    for (auto& child : value)
      collect(child, out);
  }
}

// The pointers reach into root itself: they hold only while no list or object above them is
// replaced or resized.
std::vector<json*> where(json& root, bool (json::*is)() const noexcept) {
  std::vector<json*> all, out;
  collect(root, all);
  for (json* v : all) {
    if (((*v).*is)()) out.push_back(v);
  }
  return out;
}

// The empty case must not reach pick(), where n - 1 would wrap round to the largest size.
json* anyOf(std::vector<json*> values, json& fallback, std::mt19937& rng) {
  return values.empty() ? &fallback : values[pick(values.size(), rng)];
}

void swapType(json& v, std::mt19937& rng) {
  if (v.is_number()) {
    v = v.dump();
  } else if (v.is_boolean()) {
    v = v.get<bool>() ? 1 : 0;
  } else if (v.is_string()) {
    const json number = json::parse(v.get<std::string>(), nullptr, false);
    // "12" becomes 12, while text that is no number, such as "abc" or "true", becomes 0 or -1.
    v = number.is_number() ? number : json(coin(rng) ? -1 : 0);
  }
}

std::string hugeText(std::mt19937& rng) {
  static const char* const kPieces[] = {"ลูมอร่า", "🏃", "x", "%s", "\\u0000", "\n", "ก้าว"};
  std::string out;
  while (out.size() < kHugeBytes)
    out += kPieces[pick(std::size(kPieces), rng)];
  return out;
}

}  // namespace

const char* faultName(Fault fault) {
  return kNames[static_cast<std::size_t>(fault)];
}

std::string reshape(Fault fault, const std::string& body, std::mt19937& rng) {
  json root = json::parse(body, nullptr, false);
  // A picture under ListForObject thus comes back as [{"status":"true"}].
  if (root.is_discarded()) root = json::object({{"status", "true"}});
  switch (fault) {
    case Fault::ListForObject: {
      json* object = anyOf(where(root, &json::is_object), root, rng);
      *object = json::array({*object});
      break;
    }
    case Fault::NullFields: {
      json* object = anyOf(where(root, &json::is_object), root, rng);
      if (!object->is_object() || object->empty()) {
        *object = nullptr;
        break;
      }
      bool any = false;
      for (auto& [key, value] : object->items()) {
        if (coin(rng)) value = nullptr, any = true;
      }
      // Every coin may have come up tails: the first field is nulled then, so the fault always
      // touches something.
      if (!any) object->begin().value() = nullptr;
      break;
    }
    case Fault::SwappedTypes: {
      for (json* v : where(root, &json::is_primitive)) {
        if (coin(rng)) swapType(*v, rng);
      }
      break;
    }
    case Fault::HugeString:
      *anyOf(where(root, &json::is_primitive), root, rng) = hugeText(rng);
      break;
    case Fault::DeepNesting: {
      *anyOf(where(root, &json::is_primitive), root, rng) = kPlaceholder;
      std::string text = root.dump();
      const auto at = text.find('"' + kPlaceholder + '"');
      const bool objects = coin(rng);
      std::string nest;
      for (int i = 0; i < kNestingDepth; ++i)
        nest += objects ? "{\"a\":" : "[";
      nest += "1";
      nest += std::string(kNestingDepth, objects ? '}' : ']');
      if (at != std::string::npos) text.replace(at, kPlaceholder.size() + 2, nest);
      return text;
    }
    default:
      break;
  }
  return root.dump();
}

std::string notJson(const std::string& body, std::mt19937& rng) {
  switch (pick(5, rng)) {
    case 0:
      return "<html><body><h1>502 Bad Gateway</h1></body></html>";
    case 1:
      return "";
    case 2:
      return body.substr(0, body.size() / 2);
    case 3:
      // The length is given because the text holds zero bytes: without it the string would end
      // after the first two.
      return std::string("\xff\xfe\x00{\"status\":\x00\"true\"}", 22);
    default:
      // Begins with a complete JSON value, which a parser that ignores what follows would accept.
      return "true, \"coin\": 100 }";
  }
}

}  // namespace chaos
