-- Shared by the wrk scripts: the "userId token" lines that lexavo_server_seed wrote (path in LEXAVO_TOKENS).
local players = {}
for line in io.lines(os.getenv("LEXAVO_TOKENS")) do
  local id, token = line:match("^(%S+) (%S+)$")
  if id then players[#players + 1] = { id = id, token = token } end
end
return players
