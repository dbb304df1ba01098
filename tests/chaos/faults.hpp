#pragma once

#include <array>
#include <cstddef>
#include <random>
#include <string>

namespace chaos {

// What the chaos peer does with one request. Every kind but Valid is something a broken network,
// proxy or server does to a phone game in the field.
enum class Fault {
  Valid,          // the real reply
  NotJson,        // an HTML error page, an empty body, half a body, bytes that are not text
  ListForObject,  // an object of the reply wrapped in a list
  NullFields,     // fields of an object set to null
  SwappedTypes,   // numbers as text, text as numbers, flags as numbers
  HugeString,     // one value replaced by a string of a few hundred kilobytes
  DeepNesting,    // one value replaced by lists nested tens of thousands deep
  HttpError,      // 4xx or 5xx, with the real body or an error page
  Stall,          // no reply at all, the connection held open
  Dropped,        // the connection closed before or in the middle of the reply
  Oversized,      // a reply larger than any the app accepts
  Late,           // the real reply, held until the driver has moved on
};
inline constexpr std::size_t kFaultKinds = 12;

const char* faultName(Fault fault);

// A body with the shape fault applied: the JSON reply changed in one place. A body that is not
// JSON (a picture) is replaced by JSON of the wrong kind.
std::string reshape(Fault fault, const std::string& body, std::mt19937& rng);

// A body that is not JSON, picked at random.
std::string notJson(const std::string& body, std::mt19937& rng);

using FaultCounts = std::array<int, kFaultKinds>;

}  // namespace chaos
