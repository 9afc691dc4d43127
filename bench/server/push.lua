-- wrk: progress pushes, each by a random player to their own record; each answer comes after the commit.
package.path = package.path .. ";" .. (os.getenv("LEXAVO_BENCH_DIR") or ".") .. "/?.lua"
local shared = require("tokens")
local players = shared.players
delay = shared.delay
response = shared.response
function init(args) math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16)) end
function request()
  local p = players[math.random(#players)]
  local body = string.format('{"currentLevel":%d,"coinCount":%d}', math.random(0, 600), math.random(0, 50000))
  return wrk.format("PUT", "/v1/users/" .. p.id .. "/languages/ENGLISH",
    { ["Authorization"] = "Bearer " .. p.token, ["Content-Type"] = "application/json" }, body)
end
