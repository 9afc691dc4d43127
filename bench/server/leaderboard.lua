-- wrk: signed-in leaderboard reads, each by a random player (so each answer also ranks its caller).
package.path = package.path .. ";" .. (os.getenv("LEXAVO_BENCH_DIR") or ".") .. "/?.lua"
local players = require("tokens")
local n = 0
function init(args) math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16)) end
function request()
  local p = players[math.random(#players)]
  return wrk.format("GET", "/v1/languages/ENGLISH/leaderboard",
    { ["Authorization"] = "Bearer " .. p.token })
end
function response(status) if status ~= 200 then n = n + 1; if n < 5 then print("status " .. status) end end end
