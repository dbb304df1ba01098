#pragma once

namespace lumora::server {

// The rewards a province gives once, as the claims table names them.
namespace claim {
inline constexpr const char* checkin = "checkin";
inline constexpr const char* sloganQuiz = "slogan_quiz";
inline constexpr const char* jobShare = "job_share";
inline constexpr const char* jobQuiz = "job_quiz";
inline constexpr const char* knowledgeShare = "knowledge_share";
inline constexpr const char* mission = "mission";
}  // namespace claim

}  // namespace lumora::server
