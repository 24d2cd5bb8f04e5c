#!/usr/bin/env python3
# Writes the four boss scenes (assets/scenes/Boss 1.json ... Boss 7.json) from the table STAGES
# below: the first stage group's HUD and panels (read from "Level 0.json") with a reward row on the
# win panel, the stage's picture and path, and its boss with the jointed limbs wired up (joints,
# rest points, hints, foot steppers, reaches and their GlobalIK). Edit the table, run
#   scripts/boss_scenes.py            # every scene, or name some: scripts/boss_scenes.py "Boss 5"
# and check the result with `treadfire --check-data`. `scripts/boss_scenes.py --check` writes
# nothing and fails, naming them, when the scenes in assets/ are not what the table makes (a test
# runs it, so that hand edits of the scenes find their way into the table).
import json, copy, os, sys
REPO=os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
base=json.load(open(REPO+'/assets/scenes/Level 0.json'))

def rect(amin, amax, pos, size, pivot=(0.5,0.5)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "offset": list(pos), "size": list(size), "pivot": list(pivot)}

def sprite(name, order, layer="Units", color=None):
    d={"sortingLayer": layer, "sortingOrder": order, "sprite": name}
    if color: d["color"]=color
    return d

DAMAGE={"tint": "#ff7a66", "effectDuration": 0.12}

def bound_to_the_stage(node):
    # Level 0's buttons call its LevelManager; on a boss stage the same methods are the stage's.
    if isinstance(node, dict):
        if node.get('target')=='Level' and node.get('component')=='LevelManager':
            node['component']='BossStageManagement'
        for v in node.values(): bound_to_the_stage(v)
    elif isinstance(node, list):
        for v in node: bound_to_the_stage(v)
    return node

def canvas_with_rewards():
    canvas=bound_to_the_stage(copy.deepcopy([o for o in base['objects'] if o['name']=='Canvas'][0]))
    cp=[c for c in canvas['children'] if c['name']=='Congratulations Panel'][0]
    box=[c for c in cp['children'] if c['name']=='Box'][0]
    box['components']['UiRect']['size']=[860, 1240]
    title=[c for c in box['children'] if c['name']=='Title'][0]
    title['components']['Text']['text']='CASTLE TAKEN'
    # Move score up a little and add the reward row under it.
    kids=[{"name": "Rewards Caption", "components": {"UiRect": rect((0.5,1),(0.5,1),(0,-520),(700,70)),
            "Text": {"text": "SPECIAL ATTACKS WON", "fontSize": 48, "color": "#f7dc6f"}}}]
    for i in range(4):
        x=-300+i*200
        kids.append({"name": f"Reward {i}", "active": False, "components": {
            "UiRect": rect((0.5,1),(0.5,1),(x,-660),(150,150)),
            "UiImage": {"color": "#ffffff", "sprite": "ui_rounded", "raycastTarget": False, "preserveAspect": True}},
          "children": [{"name": "Count", "components": {"UiRect": rect((1,0),(1,0),(-6,6),(90,70),(1,0)),
            "Text": {"text": "1", "fontSize": 56, "color": "#ffffff", "alignment": "Right"}}}]})
    box['children']=box['children'][:3]+kids+box['children'][3:]
    return canvas

def level_fields():
    lvl=[o for o in base['objects'] if o['name']=='Level'][0]
    f=copy.deepcopy(lvl['components']['LevelManager'])
    for k in ['levelLoader','startLine','endLine']: f.pop(k,None)
    music=copy.deepcopy(lvl['components']['SoundPlayer'])
    return f, music

def limb(prefix, at, upper="boss_limb_upper", lower="boss_limb_lower", end="boss_foot", order=3, scale=1.0, tint=None):
    """A two-bone limb: Hip (upper bone) -> Knee (lower bone) -> Ankle (end piece), joints unrotated."""
    L=1.25
    ankle={"name": "Ankle", "position": [0, L], "components": {"Sprite": sprite(end, order-2, color=tint), "DamageEffect": DAMAGE}}
    knee={"name": "Knee", "position": [0, L], "components": {"Sprite": sprite(lower, order-1, color=tint), "DamageEffect": DAMAGE}, "children": [ankle]}
    hip={"name": prefix, "position": list(at), "scale": [scale, scale, 1], "components": {"Sprite": sprite(upper, order, color=tint), "DamageEffect": DAMAGE}, "children": [knee]}
    return hip

def leg_set(root, legs, gait):
    """legs: name -> (hip, home, hint). Adds hips, homes, hints, foot targets, IK and steppers under `root` path."""
    kids=[]
    for name,(hip,home,hint) in legs.items():
        kids.append(limb(f"Leg {name}", hip))
        kids.append({"name": f"Home {name}", "position": list(home)})
        kids.append({"name": f"Hint {name}", "position": list(hint)})
        kids.append({"name": f"Foot {name}", "position": list(home), "components": {"LegStepper": {
            "home": f"{root}/Home {name}", "stepDistance": 1.1, "stepTime": 0.2, "overshoot": 0.45,
            "waitFor": [f"{root}/Foot {o}" for o in gait[name]]}}})
        kids.append({"name": f"IK {name}", "components": {"GlobalIK": {
            "bones": [f"{root}/Leg {name}", f"{root}/Leg {name}/Knee", f"{root}/Leg {name}/Knee/Ankle"],
            "target": f"{root}/Foot {name}", "hint": f"{root}/Hint {name}"}}})
    return kids

def arm(root, name, shoulder, hint, reach, end="boss_gun_hand", tint=None, speed=5, scale=1.0):
    kids=[limb(f"Arm {name}", shoulder, end=end, tint=tint, scale=scale, order=7)]
    # The hand is the last bone: a final bone turns it toward the target.
    kids.append({"name": f"Arm Hint {name}", "position": list(hint)})
    kids.append({"name": f"Arm Rest {name}", "position": [shoulder[0]*1.6, shoulder[1]-1.8]})
    kids.append({"name": f"Reach {name}", "position": [shoulder[0]*1.6, shoulder[1]-1.8], "components": {"LimbReach": {
        "origin": f"{root}/Arm {name}", "rest": f"{root}/Arm Rest {name}", "reach": reach, "speed": speed}}})
    kids.append({"name": f"Arm IK {name}", "components": {"GlobalIK": {
        "bones": [f"{root}/Arm {name}", f"{root}/Arm {name}/Knee", f"{root}/Arm {name}/Knee/Ankle"],
        "target": f"{root}/Reach {name}", "hint": f"{root}/Arm Hint {name}",
        "includeFinal": True, "length": 0.9*scale, "up": [0, 1, 0]}}})
    return kids

def laser(root, length=30, tint=None):
    return {"name": "Laser", "position": [0, -2.2], "components": {"BigLaser": {
        "duration": 3, "delay": 1, "mainPiece": f"{root}/Laser/Beam Column/Beam", "train": f"{root}/Laser/Train",
        "upPoint": f"{root}/Laser/Up", "downPoint": f"{root}/Laser/Down"}},
      "children": [
        {"name": "Beam Column", "scale": [1.4, length, 1], "children": [
          {"name": "Beam", "tag": "BossLesser", "active": False, "position": [0, -0.5], "components": {
            "Sprite": {"sortingLayer": "Effects", "sortingOrder": 2, "sprite": "boss_laser_beam"},
            "BoxCollider": {"isTrigger": True, "size": [0.9, 1]}}}]},
        {"name": "Train", "active": False, "scale": [2.2, 2.2, 1], "components": {"Sprite": {"sortingLayer": "Effects", "sortingOrder": 3, "sprite": "boss_laser_train"}}},
        {"name": "Up", "position": [0, 0]},
        {"name": "Down", "position": [0, -length]}]}

def path(points, name="Boss Path"):
    kids=[]; cps=[]
    for i,(p,h) in enumerate(points):
        kids.append({"name": f"Point {i}", "position": list(p), "children": [{"name": "Handle", "position": [h[0]-p[0], h[1]-p[1]]}]})
        cps.append({"point": f"{name}/Point {i}", "handle": f"{name}/Point {i}/Handle"})
    return {"name": name, "components": {"BezierCurve": {"controlPoints": cps}}, "children": kids}

def spawner(name, at, options, delays, rotation=None, damage=None, aimed=True):
    """A gun of its own (BulletSpawner): `options` a BulletLevel, `delays` (min, max) seconds;
    aimed: its shots are for the tank only (they pass the boss's own side, as the towers' do)."""
    gun={"options": options, "minGenerateDelay": delays[0], "maxGenerateDelay": delays[1], "disableAudio": True}
    if damage is not None: gun.update({"overrideDamage": True, "damageAmount": damage})
    if aimed: gun.update({"randomizePlayerOnly": True, "playerOnly": True})
    o={"name": name, "position": list(at), "components": {"BulletSpawner": gun}}
    if rotation is not None: o["rotation"]=rotation
    return o

def pickups(kinds, every):
    """A pickup generator dropping `kinds` (templates) every `every` (min, max) seconds."""
    return {"name": "Pickups", "components": {"StuffGenerator": {
        "templates": [{"template": k} for k in kinds], "maxCount": 2, "lifeTime": 14,
        "leftSpawnPoint": "Pickups/Left", "rightSpawnPoint": "Pickups/Right",
        "minScaleMultiplier": 1, "maxScaleMultiplier": 1, "defaultRotation": 0,
        "minTime": every[0], "maxTime": every[1],
        "handleMovement": True, "moveDirection": [0, -1, 0], "minSpeed": 2.2, "maxSpeed": 2.6}},
      "children": [{"name": "Left", "position": [-5.5, 18]}, {"name": "Right", "position": [5.5, 18]}]}

def sentry(stage):
    """A hover gun circling the arena on its own path (CurveMovement), carried by the left twin so
    that it falls with it; its gun follows it from outside (ParentFollower) and fires straight down."""
    s=stage['sentry']
    gun=spawner("Gun", (0, 0), s['shot'], s['delays'], rotation=180, damage=s['damage'], aimed=True)
    gun["components"]["ParentFollower"]={"destroyWithParent": True}
    body={"name": "Sentry", "position": list(s['path'][0][0]), "scale": [0.5, 0.5, 1], "components": {
        "CurveMovement": {"curve": "Sentry Path", "speed": s['speed']},
        "Sprite": sprite("boss_twin_core", 9, color="#ffb070")},
      "children": [gun]}
    return body

def boss_root(name, at, health, boss, collider, kind="Boss", parent_path=None):
    comps={"Rigidbody": {"bodyType": "Kinematic"}, "BoxCollider": {"size": list(collider)},
           "HealthHandler": {"maxHealth": health}}
    comps[kind]=boss
    return {"name": name, "tag": "Enemy", "position": list(at), "components": comps, "children": []}

COMMON_BOSS={"dieEffect": {"template": "Heavy Enemy Explosion"}, "dieClip": "explosion",
             "doubleKillClip": "double kill", "rareKillClip": "rare kill", "enableShooting": True}

def crawler(stage):
    r="Boss"
    b=dict(COMMON_BOSS)
    b.update(stage['boss'])
    root=boss_root("Boss", (0, 26), stage['health'], b, (4.4, 4.2))
    root['children'].append({"name": "Hull", "rotation": 180, "components": {"Sprite": sprite(stage.get('hull','boss_crawler_hull'), 5), "DamageEffect": DAMAGE}})
    root['children'].append({"name": "Turret", "rotation": 180, "position": [0, 0.1], "components": {"Sprite": sprite(stage.get('turret','boss_crawler_turret'), 8), "DamageEffect": DAMAGE}})
    legs={"FL": ((1.41,-1.06),(3.1,-2.7),(4.2,-0.6)), "FR": ((-1.41,-1.06),(-3.1,-2.7),(-4.2,-0.6)),
          "BL": ((1.41,1.13),(3.1,2.8),(4.2,0.8)), "BR": ((-1.41,1.13),(-3.1,2.8),(-4.2,0.8))}
    gait={"FL":["FR","BL"],"BR":["FR","BL"],"FR":["FL","BR"],"BL":["FL","BR"]}
    root['children']+=leg_set(r, legs, gait)
    return [root]


def twins(stage):
    parent={"name": "Twins", "position": [0, stage['station']], "children": []}
    for side,x in (("Left",-3.6),("Right",3.6)):
        root=f"Twins/{side}"
        b=dict(COMMON_BOSS); b.update(stage['boss'])
        b.update(stage.get(side,{}))
        b.update({"lesser": f"{root}/Beam", "stopPos": stage['station']+0.3, "movementAnimation": stage['movement']})
        body=boss_root(side, (x, 19), stage['health'], b, (3.4, 3.4), kind="TwinBoss")
        body['position']=[x, 19]
        tint=stage.get('limbTint')
        body['children'].append({"name": "Body", "rotation": 180, "components": {"Sprite": sprite("boss_twin_body", 5), "DamageEffect": DAMAGE}})
        body['children'].append({"name": "Core", "rotation": 180, "components": {"Sprite": sprite("boss_twin_core", 8), "DamageEffect": DAMAGE}})
        body['children'].append({"name": "Beam", "tag": "BossLesser", "active": False, "position": [0, -1.6], "children": [
            {"name": "Glow", "position": [0, -15], "scale": [1.1, 30, 1], "components": {
              "Sprite": {"sortingLayer": "Effects", "sortingOrder": 2, "sprite": "boss_laser_beam", "color": "#7fe0ff"}}}],
          "components": {"BoxCollider": {"isTrigger": True, "offset": [0, -15], "size": [0.8, 30]}}})
        for arm_side,sx in (("L",1),("R",-1)):
            body['children']+=arm(root, arm_side, (1.75*sx, 0.1), (3.6*sx, 1.6), 2.4, tint=tint)
        if side=="Left" and stage.get('sentry'): body['children'].append(sentry(stage))
        parent['children'].append(body)
    return [parent]

def tail(root, base, segments, hint, reach, stinger_gun=None):
    L=1.25
    # Built inside out: the stinger at the tip, each segment holding the next at its top joint.
    node={"name": "Stinger", "position": [0, L], "components": {"Sprite": sprite("boss_stinger", 12), "DamageEffect": DAMAGE}}
    if stinger_gun: node["children"]=[spawner("Venom", (0, 0.7), *stinger_gun)]
    names=[]
    for i in reversed(range(segments)):
        node={"name": f"Tail {i}", "position": [0, L] if i else list(base), "components": {"Sprite": sprite("boss_tail_segment", 11 - i*0), "DamageEffect": DAMAGE}, "children": [node]}
    path=[f"{root}/Tail 0"]
    for i in range(1, segments): path.append(path[-1]+f"/Tail {i}")
    path.append(path[-1]+"/Stinger")
    kids=[node,
      {"name": "Tail Hint", "position": list(hint)},
      {"name": "Tail Rest", "position": [base[0], base[1]-3]},
      {"name": "Tail Reach", "position": [base[0], base[1]-3], "components": {"LimbReach": {
          "origin": f"{root}/Tail 0", "rest": f"{root}/Tail Rest", "reach": reach, "speed": 4}}},
      {"name": "Tail IK", "components": {"GlobalIK": {"bones": path, "target": f"{root}/Tail Reach", "hint": f"{root}/Tail Hint",
          "includeFinal": True, "length": 1.3, "up": [0, 1, 0]}}}]
    return kids

def walker(stage):
    r="Boss"
    b=dict(COMMON_BOSS); b.update(stage['boss'])
    if stage.get('laser'):
        b.update({"bigLaser": "Boss/Laser", "laserInterval": stage['laser']})
    root=boss_root("Boss", (0, 27), stage['health'], b, stage['collider'])
    root['children'].append({"name": "Hull", "rotation": 180, "components": {"Sprite": sprite(stage['hull'], 5), "DamageEffect": DAMAGE}})
    if stage.get('turret'):
        root['children'].append({"name": "Turret", "rotation": 180, "position": [0, 0.1], "components": {"Sprite": sprite(stage['turret'], 8), "DamageEffect": DAMAGE}})
    legs=stage['legs']
    gait={"FL":["FR","BL"],"BR":["FR","BL"],"FR":["FL","BR"],"BL":["FL","BR"]}
    kids=leg_set(r, legs, gait)
    sc=stage.get('legScale',1.0)
    for k in kids:
        if k['name'].startswith('Leg '): k['scale']=[sc, sc, 1]
    root['children']+=kids
    for side,(shoulder,hint,reach) in stage.get('arms',{}).items():
        root['children']+=arm(r, side, shoulder, hint, reach, end=stage.get('hand','boss_claw'), tint=stage.get('armTint'), speed=stage.get('armSpeed',5), scale=stage.get('armScale',1.0))
    if stage.get('tail'):
        base,segments,hint,reach=stage['tail']
        root['children']+=tail(r, base, segments, hint, reach, stage.get('stingerGun'))
    for name,at in stage.get('missilePods',{}).items():
        root['children'].append(spawner(name, at, *stage['missiles'], rotation=180))
    if stage.get('laser'):
        root['children'].append(laser(r))
    return [root]

def scene(stage):
    f,music=level_fields()
    f.update({"background": "Background", "castleTemplate": {"template": "Castle"}, "castlePosition": [0, 65.5],
              "attacksSlots": [f"Canvas/Congratulations Panel/Box/Reward {i}" for i in range(4)],
              "attacksCounts": [f"Canvas/Congratulations Panel/Box/Reward {i}/Count" for i in range(4)],
              "grantAttacksCount": 4,
              "attacksSprites": ["icon_shield", "icon_explosion", "icon_rockets", "icon_support", "icon_bomb",
                                 "icon_fire", "icon_drones", "icon_boomerang", "icon_power", "icon_heal"]})
    cam=copy.deepcopy(base['objects'][0]); cam['components']['Camera']['backgroundColor']=stage['sky']
    objs=[cam, canvas_with_rewards(),
          {"name": "Level", "components": {"SoundPlayer": music, "BossStageManagement": f}},
          {"name": "Background", "components": {"Sprite": {"sortingLayer": "Background", "sprite": stage['ground']}}}]
    if 'path' in stage: objs.append(path(stage['path']))
    if 'sentry' in stage: objs.append(path(stage['sentry']['path'], "Sentry Path"))
    objs+=stage['make'](stage)
    objs.append(pickups(stage['pickups'], stage['pickupsEvery']))
    # Bullets that leave the field below or beside it vanish there (the top is watched by the bullets).
    objs+=[copy.deepcopy(o) for o in base['objects'] if o['name']=='Bullet Killers']
    return {"objects": objs}

STAGES={
 "Boss 1": {"sky": "#3a3c28", "ground": "stage_ground_1", "health": 3600, "make": crawler,
   "path": [((-3.5,8),(-3.5,10)), ((0,10.5),(2.5,10.5)), ((3.5,8),(3.5,6)), ((0,6.5),(-2.5,6.5))],
   "boss": {"timeBetweenBulletsMin": 0.45, "timeBetweenBulletsMax": 0.6, "bulletDamage": 120,
            "shootProperties": {"bulletTemplate": {"template": "Enemy Shell"}, "amount": 4, "speed": 6.5, "angleOffset": 36},
            "shootYOffset": -2.4, "enemyTemplate": {"template": "enemy_light"}, "timeBetweenEnemies": 8,
            "iterationTime": 0.4, "enemiesCount": 3, "movementCurve": "Boss Path", "movementAnimation": "Crawler Movement",
            "stopShootTime": 1.4, "shootDuration": 2.2},
   "pickups": ["Pickup Heal", "Pickup Shield", "Pickup Explosion", "Pickup Rockets"], "pickupsEvery": (9, 14)},
}

STAGES["Boss 3"]={"sky": "#5a4a30", "ground": "stage_ground_3", "health": 2400, "make": twins, "station": 7.2,
   "movement": "Twin Movement", "limbTint": "#c8dcf0",
   "boss": {"timeBetweenBulletsMin": 0.5, "timeBetweenBulletsMax": 0.75, "bulletDamage": 90,
            "shootProperties": {"bulletTemplate": {"template": "Enemy Orb"}, "amount": 3, "speed": 6, "angleOffset": 24},
            "shootYOffset": -2.0, "stopShootTime": 1.6, "shootDuration": 2.0, "swapTime": 10,
            "enableExtraShoot": True, "extraShootTime": 1.0,
            "extraShoot": {"bulletTemplate": {"template": "Enemy Shell"}, "amount": 2, "speed": 8, "angleOffset": 50}},
   "Left": {"enemyTemplate": {"template": "enemy_kamikaze"}, "timeBetweenEnemies": 9, "enemiesCount": 2, "iterationTime": 0.6},
   "Right": {"enemyTemplate": None},
   "sentry": {"path": [((-5.5,12),(-5.5,14)), ((0,14.5),(3,14.5)), ((5.5,12),(5.5,10)), ((0,9.5),(-3,9.5))], "speed": 0.35,
              "shot": {"bulletTemplate": {"template": "Enemy Orb"}, "amount": 2, "speed": 5, "angleOffset": 12},
              "delays": (2.6, 3.6), "damage": 45},
   "pickups": ["Pickup Heal", "Pickup Shield", "Pickup Laser", "Pickup Rockets"], "pickupsEvery": (8, 13)}

STAGES["Boss 5"]={"sky": "#c8d4dc", "ground": "stage_ground_5", "health": 4000, "make": walker,
   "hull": "boss_scorpion_hull", "collider": (4.2, 5.0), "laser": 8,
   "legs": {"FL": ((1.5,-1.03),(3.3,-2.4),(4.3,-0.3)), "FR": ((-1.5,-1.03),(-3.3,-2.4),(-4.3,-0.3)),
            "BL": ((1.62,0.31),(3.4,1.9),(4.4,1.2)), "BR": ((-1.62,0.31),(-3.4,1.9),(-4.4,1.2))},
   "arms": {"L": ((1.0,-2.3),(3.0,-1.2),2.2), "R": ((-1.0,-2.3),(-3.0,-1.2),2.2)}, "hand": "boss_claw", "armTint": "#d8c8a8",
   "tail": ((0, 2.5), 4, (3.5, 4.5), 4.6),
   "path": [((-4,9),(-4,11)), ((0,11),(2.5,11)), ((4,9),(4,7)), ((0,7),(-2.5,7))],
   "boss": {"timeBetweenBulletsMin": 0.4, "timeBetweenBulletsMax": 0.55, "bulletDamage": 150,
            "shootProperties": {"bulletTemplate": {"template": "Enemy Shell"}, "amount": 5, "speed": 7, "angleOffset": 44},
            "shootYOffset": -2.6, "enemyTemplate": {"template": "enemy_medium"}, "timeBetweenEnemies": 9,
            "iterationTime": 0.5, "enemiesCount": 3, "movementCurve": "Boss Path", "movementAnimation": "Scorpion Movement",
            "stopShootTime": 1.3, "shootDuration": 2.4, "enableExtraShoot": True, "extraShootTime": 1.2,
            "extraShoot": {"bulletTemplate": {"template": "Enemy Orb"}, "amount": 2, "speed": 6, "angleOffset": 20, "positionOffset": 2.4}},
   "stingerGun": ({"bulletTemplate": {"template": "Enemy Bullet"}, "amount": 1, "speed": 7}, (2.2, 3.2)),
   "pickups": ["Pickup Heal", "Pickup Shield", "Pickup Bomb", "Pickup Laser"], "pickupsEvery": (8, 12)}

STAGES["Boss 7"]={"sky": "#201a18", "ground": "stage_ground_7", "health": 4400, "make": walker,
   "hull": "boss_colossus_hull", "turret": "boss_colossus_turret", "collider": (5.6, 5.2), "laser": 6, "legScale": 1.25,
   "legs": {"FL": ((2.03,-1.38),(4.0,-3.2),(5.2,-0.8)), "FR": ((-2.03,-1.38),(-4.0,-3.2),(-5.2,-0.8)),
            "BL": ((2.19,1.34),(4.1,3.3),(5.3,1.6)), "BR": ((-2.19,1.34),(-4.1,3.3),(-5.3,1.6))},
   "arms": {"L": ((2.5,-2.4),(4.4,-1.0),2.6), "R": ((-2.5,-2.4),(-4.4,-1.0),2.6)}, "hand": "boss_claw", "armTint": "#9a9ea4", "armScale": 1.15,
   "path": [((-4.2,9.5),(-4.2,11.5)), ((0,11.5),(3,11.5)), ((4.2,9.5),(4.2,7.5)), ((0,7.5),(-3,7.5))],
   "boss": {"timeBetweenBulletsMin": 0.35, "timeBetweenBulletsMax": 0.5, "bulletDamage": 180,
            "shootProperties": {"bulletTemplate": {"template": "Enemy Shell"}, "amount": 6, "speed": 7.5, "angleOffset": 50},
            "shootYOffset": -2.8, "enemyTemplate": {"template": "enemy_gunner"}, "timeBetweenEnemies": 10,
            "iterationTime": 0.6, "enemiesCount": 2, "movementCurve": "Boss Path", "movementAnimation": "Colossus Movement",
            "stopShootTime": 1.2, "shootDuration": 2.6, "enableExtraShoot": True, "extraShootTime": 1.0,
            "extraShoot": {"bulletTemplate": {"template": "Enemy Orb"}, "amount": 3, "speed": 6.5, "angleOffset": 30, "positionOffset": 3}},
   "missilePods": {"Missile Pod L": (2.6, 1.6), "Missile Pod R": (-2.6, 1.6)},
   "missiles": ({"bulletTemplate": {"template": "Enemy Homing Missile"}, "amount": 1, "speed": 4.5}, (6, 9)),
   "pickups": ["Pickup Heal", "Pickup Shield", "Pickup Laser", "Pickup Bomb", "Pickup Rockets"], "pickupsEvery": (8, 12)}

def text(n):
    return json.dumps(scene(STAGES[n]), indent=1)+"\n"

args=sys.argv[1:]
check='--check' in args
names=[a for a in args if a!='--check'] or list(STAGES)
unknown=[n for n in names if n not in STAGES]
if unknown:
    sys.exit(f"boss_scenes.py: no stage {', '.join(unknown)} in the table (expected one of {', '.join(STAGES)})")
stale=[]
for n in names:
    file=f"{REPO}/assets/scenes/{n}.json"
    if check:
        with open(file) as f:
            if f.read()!=text(n): stale.append(n)
        continue
    with open(file,"w") as f: f.write(text(n))
    print("wrote", n)
if stale:
    sys.exit("boss_scenes.py: assets/scenes/ differs from the table for "+", ".join(f'"{n}"' for n in stale)+
             ": run scripts/boss_scenes.py to write them from the table, or carry the scenes' edits into the table")
