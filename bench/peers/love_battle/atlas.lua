-- Written by window_battle --write-peer-atlas: name = {x, y, w, h, pivotX, pivotY (y up), pixelsPerUnit}
return {
  tile_grass = {0, 0, 128, 128, 0.5, 0.5, 64},
  tile_road = {129, 0, 128, 128, 0.5, 0.5, 64},
  tank_enemy_hull = {258, 0, 88, 112, 0.5, 0.5, 64},
  tank_enemy_turret = {347, 0, 64, 112, 0.5, 0.29464287, 64},
  tank_player_hull = {412, 0, 88, 112, 0.5, 0.5, 64},
  bullet_player = {501, 0, 20, 40, 0.5, 0.5, 64},
  bullet_enemy = {522, 0, 28, 28, 0.5, 0.5, 64},
  pickup_crate = {551, 0, 64, 64, 0.5, 0.5, 64},
  smoke = {616, 0, 64, 64, 0.5, 0.5, 64},
  particle_soft = {681, 0, 32, 32, 0.5, 0.5, 64},
  ui_rounded = {714, 0, 64, 64, 0.5, 0.5, 64},
  white = {779, 0, 8, 8, 0.5, 0.5, 8},
}
