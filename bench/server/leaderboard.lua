-- wrk: signed-in leaderboard reads, each by a random player (so each answer also ranks its caller).
package.path = package.path .. ";" .. (os.getenv("LEXAVO_BENCH_DIR") or ".") .. "/?.lua"
local shared = require("tokens")
local players = shared.players
delay = shared.delay
response = shared.response
function init(args) math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16)) end
function request()
  local p = players[math.random(#players)]
  return wrk.format("GET", "/v1/languages/ENGLISH/leaderboard", { ["Authorization"] = "Bearer " .. p.token })
end
