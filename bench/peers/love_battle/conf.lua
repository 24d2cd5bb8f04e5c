-- The LÖVE window for the peer frame: 540 x 1080 like the game's, unpaced.
function love.conf(t)
  t.identity = "treadfire_peer_battle"
  t.window.title = "love_battle"
  t.window.width = 540
  t.window.height = 1080
  t.window.vsync = 0
  t.window.msaa = 0
  t.modules.audio = false
  t.modules.sound = false
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.touch = false
  t.modules.video = false
end
