#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

// Background sound streams. Handles are plain numbers; 0 is never a valid one.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual int openStream(const std::string& file) = 0;
  // Plays a stream on a channel; loops < 0 repeats without end. Returns a playing handle.
  virtual int play(int stream, int channel, int loops) = 0;
  virtual void stop(int handle) = 0;
  virtual bool playing(int handle) const = 0;
};

// Keeps track of what would play without making a sound: tests, and machines with no audio.
class SilentSound : public Sound {
 public:
  int openStream(const std::string& file) override;
  int play(int stream, int channel, int loops) override;
  void stop(int handle) override { playing_.erase(handle); }
  bool playing(int handle) const override { return playing_.count(handle) > 0; }
  const std::string& fileOf(int stream) const { return streams_.at(stream); }

 private:
  std::map<int, std::string> streams_;
  std::set<int> playing_;
  int nextHandle_ = 1;
};

}  // namespace engine
