/*
 * Puts each finisher into one gender group and one age group and keeps the first n of every group.
 * prizeCategories walks the finishers in order and stores their positions, not copies, in a map
 * keyed by category name. birthYear supplies the year for the age group, and a gender or year not
 * recognised leads to an "unknown" group.
 */
#include "admin/prize_categories.hpp"

#include <cctype>
#include <map>

namespace lumora::server {

namespace {

constexpr int kBuddhistEraOffset = 543;

std::string ageGroup(std::optional<int> year, int currentYear) {
  if (!year) return "unknown";
  const int age = currentYear - *year;
  if (age < 20) return "under 20";
  if (age >= 60) return "60 and over";
  // Integer division drops the last digit: 37 / 10 * 10 = 30, giving "30-39".
  const int decade = age / 10 * 10;
  return std::to_string(decade) + "-" + std::to_string(decade + 9);
}

std::string genderGroup(const std::string& gender) {
  return gender == "male" || gender == "female" ? gender : "unknown";
}

}  // namespace

std::optional<int> birthYear(const std::string& birthday) {
  for (std::size_t i = 0; i < birthday.size();) {
    if (!std::isdigit(static_cast<unsigned char>(birthday[i]))) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < birthday.size() && std::isdigit(static_cast<unsigned char>(birthday[end])))
      ++end;
    // Digits count as a year only in a run of exactly four, so 19900101 without separators yields
    // nothing. 2533 becomes 2533 - 543 = 1990.
    if (end - i == 4) {
      int year = std::stoi(birthday.substr(i, 4));
      if (year > 2400) year -= kBuddhistEraOffset;
      if (year >= 1900 && year <= 2100) return year;
    }
    i = end;
  }
  return std::nullopt;
}

std::vector<PrizeCategory> prizeCategories(const std::vector<CategoryEntrant>& finishers,
                                           std::size_t n, int currentYear) {
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < finishers.size(); ++i) {
    const CategoryEntrant& f = finishers[i];
    for (std::string name : {"gender: " + genderGroup(f.gender),
                             "age: " + ageGroup(birthYear(f.birthday), currentYear)}) {
      auto& who = groups[name];
      if (who.size() < n) who.push_back(i);
    }
  }
  std::vector<PrizeCategory> out;
  // The map hands the groups out sorted by name, so age categories come before gender ones.
  for (auto& [name, who] : groups)
    out.push_back({name, std::move(who)});
  return out;
}

}  // namespace lumora::server
