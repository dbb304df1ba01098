#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lumora::server {

// One finisher as the categories see them.
struct CategoryEntrant {
  std::string fbid;
  std::string gender;    // as registered: "male", "female" or ""
  std::string birthday;  // as registered, in whatever order the form got it
};

// A prize category and its first finishers, in finishing order.
struct PrizeCategory {
  std::string name;              // "gender: female", "age: 30-39"
  std::vector<std::size_t> who;  // indexes into the finishers given
};

// The year in a birthday as typed (1990-01-01, 01/01/1990, a Buddhist-era 2533-01-01), or
// nothing when it holds no plausible year.
std::optional<int> birthYear(const std::string& birthday);

// The first `n` finishers of each gender and of each age group (by the year they turn
// `currentYear` minus their birth year). `finishers` come in finishing order; so do the
// categories' lists. Categories nobody is in are left out; those without a known gender or year
// make one of their own, so that nobody silently drops out.
std::vector<PrizeCategory> prizeCategories(const std::vector<CategoryEntrant>& finishers,
                                           std::size_t n, int currentYear);

}  // namespace lumora::server
