-- wrk script: each request a POST of the form given after "--", as the app sends a form.
--
--   wrk ... -s bench/post.lua URL -- 'provinceid=1&missionid=1&...'
local body

function init(args)
  body = args[1] or ""
end

function request()
  return wrk.format("POST", nil, { ["Content-Type"] = "application/x-www-form-urlencoded" }, body)
end
