-- wrk: progress pushes, each by a random player to their own record; each answer comes after the commit.
package.path = package.path .. ";" .. (os.getenv("LEXAVO_BENCH_DIR") or ".") .. "/?.lua"
local players = require("tokens")
local n = 0
function init(args) math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16)) end
function request()
  local p = players[math.random(#players)]
  local body = string.format('{"currentLevel":%d,"coinCount":%d}', math.random(0, 600), math.random(0, 50000))
  return wrk.format("PUT", "/v1/users/" .. p.id .. "/languages/ENGLISH",
    { ["Authorization"] = "Bearer " .. p.token, ["Content-Type"] = "application/json" }, body)
end
function response(status) if status ~= 200 then n = n + 1; if n < 5 then print("status " .. status) end end end
