#pragma once

#include <vector>

#include "content/content.hpp"
#include "endpoints/game_api.hpp"

namespace lumora::server {

// The endpoint tables, one per group; endpoint_table.cpp joins them.
std::vector<Endpoint> memberEndpoints(const Content& content);  // check-member.php, load-myrank.php
std::vector<Endpoint> onboardingEndpoints(const Content& content);  // registration, runner, zone
std::vector<Endpoint> friendEndpoints(const Content& content);      // the friend strip's two
std::vector<Endpoint> runEndpoints(const Content& content);         // the run screen's nine
// send-quiz.php, share.php, share-success.php
std::vector<Endpoint> quizEndpoints(const Content& content);
std::vector<Endpoint> provinceEndpoints(const Content& content);  // load-province.php
std::vector<Endpoint> dailyEndpoints(const Content& content);     // load-daily.php
std::vector<Endpoint> missionEndpoints(
    const Content& content);  // load-mission.php, send-mission.php
// load-all-friend.php, request-tool.php
std::vector<Endpoint> helpEndpoints(const Content& content);
// load-shop.php, buy-tool.php, load-bag.php, use-special.php
std::vector<Endpoint> shopEndpoints(const Content& content);
// load-donate.php, send-donate.php
std::vector<Endpoint> donationEndpoints(const Content& content);
std::vector<Endpoint> rankingEndpoints(const Content& content);  // ranking.php

// notification.php, delete-notification.php, send-water.php, send-tool.php
std::vector<Endpoint> notificationEndpoints(const Content& content);
std::vector<Endpoint> friendViewEndpoints(const Content& content);  // load-friend-data.php

// Every game endpoint.
std::vector<Endpoint> gameEndpoints(const Content& content);

}  // namespace lumora::server
