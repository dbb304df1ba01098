-- wrk script: a fixed offered rate, with think time. Each thread hands out send times a fixed
-- interval apart; a connection that has its reply waits for the next free one, so together the
-- connections offer RATE requests a second however fast the server answers, and each one thinks
-- between a reply and its next request, as a phone does. Without think time (wrk's closed loop)
-- the latency measured would be the connection count divided by the throughput.
--
--   wrk -tTHREADS -cCONNECTIONS -dSECONDS -s bench/paced.lua URL -- RATE THREADS [PLAYERS]
--
-- PLAYERS > 0: each request comes from one of the finished half of the players bench_seed
-- stored, at random: the URL's path and query, then &fbid= and the player's id, with the
-- player's own token. (A run still going may finish on its player's first request, which then
-- counts its rank once; the finished ones read only.)
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } paced_timespec;
int clock_gettime(int clock, paced_timespec *now);
]]
local CLOCK_MONOTONIC = 1
local timespec = ffi.new("paced_timespec")

local function nowMs()
  ffi.C.clock_gettime(CLOCK_MONOTONIC, timespec)
  return tonumber(timespec.tv_sec) * 1000 + tonumber(timespec.tv_nsec) / 1e6
end

local interval, nextSend, players, fixed

function init(args)
  local rate = tonumber(args[1]) or 25000
  local threads = tonumber(args[2]) or 1
  players = tonumber(args[3]) or 0
  interval = 1000 * threads / rate
  nextSend = nowMs()
  fixed = wrk.format()
  math.randomseed(math.floor(nextSend * 1000) % 2147483647)
end

function delay()
  local now = nowMs()
  -- Behind (the server slow, or every connection busy): send at once, without catching up.
  if nextSend < now then nextSend = now end
  local wait = nextSend - now
  nextSend = nextSend + interval
  return wait
end

function request()
  if players <= 0 then return fixed end
  local n = 2 * math.random(0, math.floor(players / 2) - 1)
  local headers = { Authorization = "Bearer LUMseed" .. n }
  return wrk.format("GET", wrk.path .. string.format("&fbid=3%014d", n), headers)
end
