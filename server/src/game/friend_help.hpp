#pragma once

#include <cstdint>
#include <string>

namespace lumora::server {

// Water a friend's gift leaves the receiver with: never above 100.
double waterAfterGift(double water, int gift);

// How one of the friends a tool request went to can answer it: send the whole count asked for,
// or not, because another friend served it first or this one holds too few.
enum class ToolAnswer { Send, Served, TooFew };
ToolAnswer answerToolRequest(bool servedAlready, std::int64_t held, std::int64_t asked);

// A notification's message as the app shows it after the sender's name: the content's text of
// its kind with {num} and {tool} filled in.
std::string noticeMessage(const std::string& text, const std::string& tool, std::int64_t num);

}  // namespace lumora::server
