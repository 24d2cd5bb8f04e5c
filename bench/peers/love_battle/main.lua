-- The peer's battle frame: what window_battle draws (bench/support/battle_scene.cpp), written as a
-- LÖVE 11 program would draw it, for docs/performance.md's comparison.
--
--   love bench/peers/love_battle --frames N [--sprites S] [--screenshot FILE]
--
-- The same pictures at the same sizes (atlas.png, written by window_battle --write-peer-atlas):
-- 1,000 sprites from one atlas (136 opaque ground tiles, then tanks, turrets, bullets and crates
-- scattered and turned, every fifth tinted, the enemy bullets additive, in the same drawing
-- order), 2,000 particles in 20 emitters (100 a second living 1 s, additive glows and smoke,
-- drawn from the same atlas) and 50 UI elements (20 translucent panels, 15 icons, 15 labels).
-- Fixed 1/60 s updates, no vsync and no sleep between frames; the last line printed is
-- "p50 X ms p99 Y ms" over the frame-to-frame times after the first tenth.

local W, H = 540, 1080
local PPU = H / 32                -- frame pixels per world unit: the view is 16 x 32 units
local frames = 600
local sprites = 1000
local screenshot = nil           -- --screenshot FILE: the last frame as a PNG there

local atlas, quads, info = nil, {}, nil
local tiles, things, emitters = {}, {}, {}
local font
local times, last = {}, nil

local function toFrame(x, y) return (x + 8) * PPU, (16 - y) * PPU end

-- A sprite of the atlas placed as the game places it: pivot on the point, world size from its
-- pixels per unit, turned by `degrees` (counter-clockwise in the world: clockwise on screen).
local function spriteDraw(name, x, y, degrees)
  local r = info[name]
  local k = PPU / r[7]
  local px, py = r[5] * r[3], (1 - r[6]) * r[4]
  love.graphics.draw(atlas, quads[name], x, y, -math.rad(degrees), k, k, px, py)
end

function love.load(args)
  for i = 1, #args do
    if args[i] == "--frames" then frames = tonumber(args[i + 1]) or frames end
    if args[i] == "--sprites" then sprites = tonumber(args[i + 1]) or sprites end
    if args[i] == "--screenshot" then screenshot = args[i + 1] end
  end
  info = require("atlas")
  atlas = love.graphics.newImage("atlas.png")
  atlas:setFilter("linear", "linear")
  local aw, ah = atlas:getDimensions()
  for name, r in pairs(info) do quads[name] = love.graphics.newQuad(r[1], r[2], r[3], r[4], aw, ah) end
  local f = io.open("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "rb")
  if f then
    local data = love.filesystem.newFileData(f:read("*a"), "DejaVuSans.ttf")
    f:close()
    font = love.graphics.newFont(data, 22)
  else
    font = love.graphics.newFont(22)
  end

  local seed = 7
  local function nextUnit()
    seed = (seed * 1664525 + 1013904223) % 4294967296
    return math.floor(seed / 256) / 16777216
  end
  for row = 0, 16 do
    for col = 0, 7 do
      tiles[#tiles + 1] = {name = (col == 3 or col == 4) and "tile_road" or "tile_grass", x = -7 + 2 * col, y = -16 + 2 * row}
    end
  end
  local kinds = {"tank_enemy_hull", "tank_enemy_turret", "bullet_player", "bullet_enemy", "pickup_crate",
                 "bullet_player", "bullet_enemy", "tank_player_hull"}
  local units, bullets = {}, {}
  for i = 0, sprites - #tiles - 1 do
    local t = {name = kinds[i % 8 + 1]}
    t.x, t.y = nextUnit() * 16 - 8, nextUnit() * 32 - 16
    t.degrees = nextUnit() * 360
    t.additive = i % 8 == 3
    t.tinted = i % 5 == 0
    if i % 8 < 2 or i % 8 == 7 then units[#units + 1] = t else bullets[#bullets + 1] = t end
  end
  for _, t in ipairs(units) do things[#things + 1] = t end
  for _, t in ipairs(bullets) do things[#things + 1] = t end

  for e = 0, 19 do
    local smoke = e % 2 == 1
    local name = smoke and "smoke" or "particle_soft"
    local r = info[name]
    local ps = love.graphics.newParticleSystem(atlas, 150)
    ps:setQuads(quads[name])
    ps:setOffset(r[3] / 2, r[4] / 2)
    ps:setEmissionRate(100)
    ps:setParticleLifetime(1)
    ps:setSpeed(2 * PPU)
    ps:setSpread(2 * math.pi)
    local longer = math.max(r[3], r[4])
    ps:setSizes(0.5 * 0.5 * PPU / longer, 0.5 * 1.5 * PPU / longer)
    ps:setColors(1, 1, 1, 1, 1, 1, 1, 0)
    local x, y = toFrame(nextUnit() * 14 - 7, nextUnit() * 28 - 14)
    ps:setPosition(x, y)
    ps:start()
    emitters[#emitters + 1] = {ps = ps, additive = not smoke}
  end
end

local function drawHud()
  local s = 0.5  -- canvas units (1080 x 2160, y up) to frame pixels
  local function box(x, y, w, h) return x * s, H - (y + h) * s, w * s, h * s end
  love.graphics.setColor(0, 0, 0, 0.45)
  for i = 0, 19 do
    local x, y, w, h = box(40 + (i % 4) * 250, 1400 + math.floor(i / 4) * 120, 220, 100)
    love.graphics.rectangle("fill", x, y, w, h)
  end
  love.graphics.setColor(1, 1, 1, 0.9)
  for i = 0, 14 do
    local name = i % 2 == 1 and "pickup_crate" or "ui_rounded"
    local r = info[name]
    local x, y, w, h = box(60 + (i % 5) * 200, 200 + math.floor(i / 5) * 160, 120, 120)
    love.graphics.draw(atlas, quads[name], x, y, 0, w / r[3], h / r[4])
  end
  love.graphics.setColor(1, 1, 1, 1)
  love.graphics.setFont(font)
  for i = 0, 14 do
    local x, y, w, h = box(40 + (i % 3) * 340, 1900 - math.floor(i / 3) * 90, 320, 80)
    love.graphics.printf("Score " .. (1000 + i * 37), x, y + (h - font:getHeight()) / 2, w, "center")
  end
end

function love.update(dt)
  for _, e in ipairs(emitters) do e.ps:update(dt) end
end

function love.draw()
  love.graphics.clear(0, 0, 0, 1)
  -- The ground is opaque: copied, not blended, as the game copies it.
  love.graphics.setBlendMode("replace")
  love.graphics.setColor(1, 1, 1, 1)
  for _, t in ipairs(tiles) do
    local x, y = toFrame(t.x, t.y)
    spriteDraw(t.name, x, y, 0)
  end
  for _, t in ipairs(things) do
    love.graphics.setBlendMode(t.additive and "add" or "alpha")
    if t.tinted then love.graphics.setColor(1, 0.8, 0.8, 0.9) else love.graphics.setColor(1, 1, 1, 1) end
    local x, y = toFrame(t.x, t.y)
    spriteDraw(t.name, x, y, t.degrees)
  end
  love.graphics.setColor(1, 1, 1, 1)
  for _, e in ipairs(emitters) do
    love.graphics.setBlendMode(e.additive and "add" or "alpha")
    love.graphics.draw(e.ps)
  end
  love.graphics.setBlendMode("alpha")
  drawHud()
end

local function percentile(values, p)
  local sorted = {}
  for i, v in ipairs(values) do sorted[i] = v end
  table.sort(sorted)
  local i = math.floor(p * (#sorted - 1) + 0.5) + 1
  return sorted[math.min(i, #sorted)]
end

-- LÖVE's own loop without its 1 ms sleep per frame: unpaced, as window_battle runs.
function love.run()
  love.load(love.arg.parseGameArguments(arg))
  local dt = 1 / 60
  local count = 0
  last = love.timer.getTime()
  return function()
    love.event.pump()
    for name in love.event.poll() do
      if name == "quit" then return 0 end
    end
    love.update(dt)
    love.graphics.origin()
    love.draw()
    if screenshot and count + 1 == frames then
      love.graphics.captureScreenshot(function(image)
        local out = io.open(screenshot, "wb")
        out:write(image:encode("png"):getString())
        out:close()
      end)
    end
    love.graphics.present()
    local now = love.timer.getTime()
    times[#times + 1] = (now - last) * 1000
    last = now
    count = count + 1
    if count >= frames then
      local kept = {}
      for i = math.floor(#times / 10) + 1, #times do kept[#kept + 1] = times[i] end
      print(string.format("p50 %.2f ms p99 %.2f ms", percentile(kept, 0.5), percentile(kept, 0.99)))
      return 0
    end
  end
end
