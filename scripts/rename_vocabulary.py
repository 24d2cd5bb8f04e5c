#!/usr/bin/env python3
"""Rewrites the tree from the borrowed engine vocabulary to the runtime's own words.

Run once at the top of a checkout (it moves files with git mv and rewrites every tracked text
file but the stored replays, which scripts/record-replays records again). It is deterministic,
so a branch started before the rename can be carried over: run it on the branch and on the
branch's base, and apply the difference of the two to the renamed main.

    scripts/rename_vocabulary.py          # rewrite the checkout in the current folder

It is not idempotent ("Sprite" is both a new and an old word): run it on a tree once.

The words (old -> new), component names in data files included:
    RectTransform -> UiRect, anchoredPosition -> offset, sizeDelta -> size
    SpriteRenderer -> Sprite (and the image it draws, Sprite -> SpriteImage)
    ParticleSystem -> Particles, startLifetime -> lifetime
    AudioSource -> SoundPlayer, AnimationCurve -> Curve
    MeshFilter -> MeshShape, MeshRenderer -> MeshDrawer
    FindObjectsOfType -> FindAll, FindObjectOfType -> FindFirst
    GetComponentsInChildren -> FindAllInTree, GetComponentInChildren -> FindInTree
    SetActive -> SetShown, activeSelf -> shown, activeInHierarchy -> visibleInTree
    orthographicSize -> halfViewHeight, the tag "MainCamera" -> "Camera"
    OnTriggerEnter/Stay/Exit -> OnOverlapBegin/Stay/End
    the alias SM -> SerializationManagement
The game's folders that shared a name with one of the runtime's:
    src/core -> src/levelrun, src/ui -> src/widgets, src/services -> src/platform
    (tests/ alike, the modules game_core, game_ui, game_services and their test programs too)
"""
import os
import re
import subprocess
import sys

# Files and folders moved, old path -> new path (applied in order).
MOVES = [
    ("src/runtime/render/sprite.h", "src/runtime/render/sprite_image.h"),
    ("src/runtime/render/sprite.cpp", "src/runtime/render/sprite_image.cpp"),
    ("src/runtime/render/sprite_renderer.h", "src/runtime/render/sprite.h"),
    ("src/runtime/render/sprite_renderer.cpp", "src/runtime/render/sprite.cpp"),
    ("src/runtime/ui/rect_transform.h", "src/runtime/ui/ui_rect.h"),
    ("src/runtime/ui/rect_transform.cpp", "src/runtime/ui/ui_rect.cpp"),
    ("tests/runtime/ui/rect_transform_test.cpp", "tests/runtime/ui/ui_rect_test.cpp"),
    ("src/runtime/render/particle_system.h", "src/runtime/render/particles.h"),
    ("src/runtime/render/particle_system.cpp", "src/runtime/render/particles.cpp"),
    ("tests/runtime/render/particle_system_test.cpp", "tests/runtime/render/particles_test.cpp"),
    ("src/runtime/audio/audio_source.h", "src/runtime/audio/sound_player.h"),
    ("src/runtime/audio/audio_source.cpp", "src/runtime/audio/sound_player.cpp"),
    ("src/art/art_ground.cpp", "src/art/ground_tiles.cpp"),
    ("src/art/art_effects.cpp", "src/art/effect_sprites.cpp"),
    ("src/art/art_tanks.cpp", "src/art/tank_sprites.cpp"),
    ("src/core", "src/levelrun"),
    ("src/ui", "src/widgets"),
    ("src/services", "src/platform"),
    ("tests/core", "tests/levelrun"),
    ("tests/ui", "tests/widgets"),
    ("tests/services", "tests/platform"),
]

# Text rewrites, applied in order to every file. The include paths come first, while they still
# read as before; "Sprite" becomes "SpriteImage" before "SpriteRenderer" becomes "Sprite".
REWRITES = [
    (r'runtime/render/sprite\.h\b', 'runtime/render/sprite_image.h'),
    (r'runtime/render/sprite\.cpp\b', 'runtime/render/sprite_image.cpp'),
    (r'sprite_renderer', 'sprite'),
    (r'rect_transform', 'ui_rect'),
    (r'particle_system', 'particles'),
    (r'audio_source', 'sound_player'),
    (r'\bart/art_ground\.cpp', 'art/ground_tiles.cpp'),
    (r'\bart/art_effects\.cpp', 'art/effect_sprites.cpp'),
    (r'\bart/art_tanks\.cpp', 'art/tank_sprites.cpp'),
    (r'\bart_ground\.cpp', 'ground_tiles.cpp'),
    (r'\bart_effects\.cpp', 'effect_sprites.cpp'),
    (r'\bart_tanks\.cpp', 'tank_sprites.cpp'),
    (r'#include "core/', '#include "levelrun/'),
    (r'#include "ui/', '#include "widgets/'),
    (r'#include "services/', '#include "platform/'),
    (r'\b(src|tests)/core\b', r'\1/levelrun'),
    (r'\b(src|tests)/ui\b', r'\1/widgets'),
    (r'\b(src|tests)/services\b', r'\1/platform'),
    (r'\bgame_core\b', 'game_levelrun'),
    (r'\bgame_ui\b', 'game_widgets'),
    (r'\bgame_services\b(?!\.h)', 'game_platform'),
    (r'\btests_core\b', 'tests_levelrun'),
    (r'\btests_ui\b', 'tests_widgets'),
    (r'\btests_services\b', 'tests_platform'),
    (r'\bSprite\b', 'SpriteImage'),
    (r'\bSpriteRenderer\b', 'Sprite'),
    (r'SpriteRenderer', 'Sprite'),
    (r'RectTransform', 'UiRect'),
    (r'\banchoredPosition\b', 'offset'),
    (r'\bsizeDelta\b', 'size'),
    (r'ParticleSystem', 'Particles'),
    (r'\bstartLifetime\b', 'lifetime'),
    (r'AudioSource', 'SoundPlayer'),
    (r'\baudioSource\b', 'soundPlayer'),
    (r'AnimationCurve', 'Curve'),
    (r'MeshFilter', 'MeshShape'),
    (r'MeshRenderer', 'MeshDrawer'),
    (r'FindObjectsOfType', 'FindAll'),
    (r'FindObjectOfType', 'FindFirst'),
    (r'GetComponentsInChildren', 'FindAllInTree'),
    (r'GetComponentInChildren', 'FindInTree'),
    (r'SetActive', 'SetShown'),
    (r'\bactiveSelf_', 'shown_'),
    (r'\bactiveSelf\b', 'shown'),
    (r'\bactiveInHierarchy_', 'visibleInTree_'),
    (r'\bactiveInHierarchy\b', 'visibleInTree'),
    (r'\borthographicSize\b', 'halfViewHeight'),
    (r'"MainCamera"', '"Camera"'),
    (r'MainCamera', 'SceneCamera'),
    (r'OnTriggerEnter', 'OnOverlapBegin'),
    (r'OnTriggerStay', 'OnOverlapStay'),
    (r'OnTriggerExit', 'OnOverlapEnd'),
    (r'^[ \t]*using SM = SerializationManagement;[ \t]*\n', ''),
    (r'\bSM::', 'SerializationManagement::'),
]
COMPILED = [(re.compile(p, re.M), r) for p, r in REWRITES]

SKIPPED = re.compile(r'^(tests/replays/.*\.replay|scripts/rename_vocabulary\.py)$')


def tracked_files():
    out = subprocess.run(["git", "ls-files", "-z"], check=True, capture_output=True).stdout
    return [p for p in out.decode().split("\0") if p]


def rewrite(text):
    for pattern, replacement in COMPILED:
        text = pattern.sub(replacement, text)
    return text


def main():
    if os.path.exists("src/runtime/render/sprite_image.h"):
        sys.exit("rename_vocabulary: this tree is renamed already (src/runtime/render/sprite_image.h exists)")
    for old, new in MOVES:
        if os.path.exists(old):
            subprocess.run(["git", "mv", old, new], check=True)
    changed = []
    for path in tracked_files():
        if SKIPPED.match(path) or not os.path.isfile(path):
            continue
        try:
            with open(path, encoding="utf-8") as f:
                text = f.read()
        except UnicodeDecodeError:
            continue  # binary (pictures)
        new = rewrite(text)
        if new != text:
            changed.append(path)
            with open(path, "w", encoding="utf-8") as f:
                f.write(new)
    print(f"rename_vocabulary: rewrote {len(changed)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
