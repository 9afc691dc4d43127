-- Shared by the wrk scripts: the "userId token" lines that lexavo_server_seed wrote (path in LEXAVO_TOKENS), and
-- pacing: with LEXAVO_RATE set, the connections together offer about that many requests a second (a random wait
-- before each request, so they do not fire in step); without it each connection sends as fast as it is answered.
local shared = { players = {} }
for line in io.lines(os.getenv("LEXAVO_TOKENS")) do
  local id, token = line:match("^(%S+) (%S+)$")
  if id then shared.players[#shared.players + 1] = { id = id, token = token } end
end
local rate = tonumber(os.getenv("LEXAVO_RATE") or "0")
local connections = tonumber(os.getenv("LEXAVO_CONNECTIONS") or "256")
if rate > 0 then
  local mean = connections * 1000 / rate
  shared.delay = function() return math.random(0, math.floor(2 * mean)) end
end
shared.failures = 0
shared.response = function(status)
  if status ~= 200 then
    shared.failures = shared.failures + 1
    if shared.failures < 5 then print("status " .. status) end
  end
end
return shared
