/*
 * Builds one flat list of endpoints by calling each group's function with the same content and
 * moving the entries over, in the order the groups are listed.
 */
#include "endpoints/endpoints.hpp"

namespace lumora::server {

std::vector<Endpoint> gameEndpoints(const Content& content) {
  std::vector<Endpoint> all;
  for (auto group :
       {memberEndpoints, onboardingEndpoints, friendEndpoints, runEndpoints, quizEndpoints,
        provinceEndpoints, dailyEndpoints, missionEndpoints, helpEndpoints, shopEndpoints,
        notificationEndpoints, friendViewEndpoints, donationEndpoints, rankingEndpoints}) {
    for (Endpoint& endpoint : group(content))
      all.push_back(std::move(endpoint));
  }
  return all;
}

}  // namespace lumora::server
