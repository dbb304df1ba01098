-- wrk script: each request from one of the players bench_seed stored, at random, with that
-- player's own token: the URL's path and query, then &fbid= and the player's id.
--
--   wrk ... -s bench/players.lua URL -- PLAYERS [finished|running]
--
-- "finished": only the finished half, whose requests only read (a run still going may finish
-- on its player's first request, which then writes once). "running": only the other half, whose
-- first request brings up a run left alone for up to three days, most often to its finish.
local players, finishedOnly, running

function init(args)
  players = tonumber(args[1]) or 10000
  finishedOnly = args[2] == "finished"
  running = args[2] == "running"
  -- Each thread has a state of its own: seeded apart.
  math.randomseed(os.time() + tonumber(tostring({}):match("0x(%x+)") or "0", 16) % 1000003)
end

function request()
  local n = math.random(0, players - 1)
  if finishedOnly then n = n - n % 2 elseif running then n = n - n % 2 + 1 end
  local id = string.format("3%014d", n)
  return wrk.format(nil, wrk.path .. "&fbid=" .. id, { ["Authorization"] = "Bearer LUMseed" .. n })
end
