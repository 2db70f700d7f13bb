#!/usr/bin/env python3
"""Writes every armature of Hexpop: assets/animal/<folder>/<name>.csb.

    tools/anim/make_anims.py [ASSETS_DIR]

The pieces they move are frames of animal/fx.png and animal/mapfx.png, drawn by hexpop-art
(tools/art/AnimParts.cpp).
All scatter comes from seeded generators, so every run writes the same files.
"""

import math
import random
import sys
from dataclasses import dataclass
from pathlib import Path

from armature import SHEETS, Movement, armature, bone, ease_in_out, ease_out, file_text, polar, spread

BUBBLE_COLOURS = range(1, 8)
FIREWORKS = ["qingse", "honse", "huangse", "lvse", "zise"]


@dataclass
class BurstStyle:
    piece: str  # frame name stem of the flying pieces, completed by the colour
    pieces: int
    fan: float  # degrees the pieces spread over, centred straight up
    reach: float  # how far the pieces fly, in units (a bubble is 66)
    drop: float  # how far gravity pulls them down by the end
    spin: float  # degrees a piece turns on its way
    ring_squash: float  # the ring's height over its width
    duration: int


# A matched bubble shatters into shell pieces all round; a fallen one splashes up off the ground.
SHATTER = BurstStyle("anim_shard", 8, 360, 80, 16, 280, 1.0, 27)
SPLASH = BurstStyle("anim_drop", 10, 150, 78, 130, 0, 0.45, 30)


def burst_armature(name, style, seed):
    rng = random.Random(seed)
    pieces = []
    for i in range(style.pieces):
        step = style.fan / style.pieces
        angle = 90 - style.fan / 2 + step * (i + 0.5) + rng.uniform(-0.3, 0.3) * step
        reach = style.reach * rng.uniform(0.55, 1.15)
        pieces.append((f"piece{i + 1}", angle, reach, rng.choice((-1, 1)), rng.uniform(0.8, 1.25)))
    sparks = [(f"spark{i + 1}", 45 + 90 * i + rng.uniform(-20, 20), rng.uniform(28, 42), 1 + 3 * i)
              for i in range(4)]
    bones = [bone("flash", "anim_flash_1.png"),
             bone("ring", "anim_ring_1.png", z=1, opacity=0)]
    bones += [bone(p[0], f"{style.piece}_1.png", z=2, opacity=0) for p in pieces]
    bones += [bone(s[0], "anim_spark.png", z=3, opacity=0) for s in sparks]
    movements = [burst_movement(colour, style, pieces, sparks) for colour in BUBBLE_COLOURS]
    return armature(name, bones, movements)


def burst_movement(colour, style, pieces, sparks):
    m = Movement(f"Animation_bubble{colour}", style.duration)
    end = style.duration
    m.key("flash", "image", 0, f"anim_flash_{colour}.png")
    # Starts the size of the bubble it replaces (66 units).
    m.curve("flash", "scale", spread(0, 14, 5), lambda t: (1 + 0.9 * ease_out(t),) * 2)
    m.fade_out("flash", 4, 14)
    m.key("ring", "image", 0, f"anim_ring_{colour}.png")
    m.curve("ring", "scale", spread(0, 18, 5),
            lambda t: (0.66 + ease_out(t), (0.66 + ease_out(t)) * style.ring_squash))
    m.fade_out("ring", 6, 18)
    for name, angle, reach, turn, size in pieces:
        m.key(name, "image", 0, f"{style.piece}_{colour}.png")
        m.curve(name, "position", spread(0, end - 2, 7), lambda t: flight(angle, reach, style.drop, t))
        m.curve(name, "rotation", [0, end - 2], lambda t: -angle + turn * style.spin * t)
        m.curve(name, "scale", [0, end - 2], lambda t: (size * (1.1 - 0.5 * t),) * 2)
        m.fade_out(name, end * 0.5, end - 2)
    for name, angle, distance, start in sparks:
        m.key(name, "position", 0, *polar(angle, distance))
        m.curve(name, "scale", spread(start, start + 10, 3), lambda t: (math.sin(math.pi * t) * 0.9,) * 2)
        m.flash_on(name, start, 10)
        m.curve(name, "rotation", [start, start + 10], lambda t: 90 * t)
    return m


def flight(angle, reach, drop, t):
    x, y = polar(angle, reach * ease_out(t, 3))
    return x, y - drop * t * t


def launcher_glow():
    """pao_1: a halo breathing round the launcher and three sparks circling it."""
    m = Movement("Animation1", 180, loop=True)
    m.cycle("halo", "scale", 12, lambda p: (1 + 0.05 * math.sin(2 * math.pi * p),) * 2)
    m.cycle("halo", "opacity", 12, lambda p: 150 + 70 * math.sin(2 * math.pi * p))
    m.keys("orbit", "rotation", [(0, 0), (180, 360)])
    bones = [bone("halo", "anim_launcher_glow.png", opacity=150), bone("orbit", z=1)]
    for i in range(3):
        name = f"spark{i + 1}"
        x, y = polar(90 + 120 * i, 104)
        bones.append(bone(name, "anim_spark.png", parent="orbit", z=1, x=x, y=y, scale_x=0.7, scale_y=0.7))
        m.cycle(name, "scale", 12, lambda p: (0.75 + 0.35 * math.sin(6 * math.pi * p),) * 2, offset=i / 9)
        m.keys(name, "rotation", [(0, 0), (180, -720)])
    return armature("pao_1", bones, [m])


def launcher_rings():
    """quan: two rings swelling out of the launcher's rim and fading, half a beat apart."""
    m = Movement("Animation1", 120, loop=True)
    bones = []
    for i, offset in enumerate((0.0, 0.5)):
        name = f"ring{i + 1}"
        bones.append(bone(name, "anim_launcher_ring.png", z=i, opacity=0))
        pulse(m, name, offset, lambda p: (0.9 + 0.25 * p,) * 2, lambda p: 230 * math.sin(math.pi * p))
    return armature("quan", bones, [m])


def pulse(m, name, offset, scale_at, opacity_at):
    """A one-way pulse, phase 0 to 1, `offset` into its cycle at frame 0. It ends at `seam` and
    restarts a frame later, where opacity_at(1) and opacity_at(0) keep it unseen."""
    seam = round(m.duration * (1 - offset))
    frames = sorted(set(spread(0, m.duration, 9)) | {seam} | ({seam + 1} if seam < m.duration else set()))
    for frame in frames:
        phase = offset + frame / m.duration - (1 if frame > seam else 0)
        m.key(name, "scale", frame, *scale_at(phase))
        m.key(name, "opacity", frame, opacity_at(phase))


def ready_halo():
    """pao_2: a soft halo round a ready bubble and a twinkle on its shine."""
    m = Movement("Animation1", 90, loop=True)
    m.cycle("halo", "scale", 8, lambda p: (0.95 + 0.08 * math.sin(2 * math.pi * p),) * 2)
    m.cycle("halo", "opacity", 8, lambda p: 150 + 80 * math.sin(2 * math.pi * p))
    m.curve("twinkle", "scale", spread(0, 24, 5), lambda t: (0.95 * math.sin(math.pi * t),) * 2)
    m.curve("twinkle", "rotation", [0, 24], lambda t: 90 * t)
    bones = [bone("halo", "anim_halo.png", opacity=150),
             bone("twinkle", "anim_spark.png", z=1, x=-13, y=14, scale_x=0, scale_y=0)]
    return armature("pao_2", bones, [m])


def coin_shower():
    """jinbidiaoluo: coins dropping from its origin (the top of the window) past the bottom, spinning."""
    rng = random.Random("coins")
    duration, count, fall_to = 100, 26, -1360
    m = Movement("Animation1", duration)
    bones = []
    for i in range(count):
        name = f"coin{i + 1}"
        x = -330 + 660 * (i + rng.uniform(0.1, 0.9)) / count
        top = rng.uniform(60, 260)
        start = rng.uniform(0, 34)
        fall = rng.uniform(56, duration - start)
        sway = rng.uniform(-30, 30)
        size = rng.uniform(0.95, 1.35)
        bones.append(bone(name, "anim_coin.png", z=i % 3, x=x, y=top, scale_x=size, scale_y=size))
        m.curve(name, "position", spread(start, start + fall, 8),
                lambda t: (x + sway * t, top + (fall_to - top) * (0.3 * t + 0.7 * t * t)))
        spin(m, name, start, start + fall, rng.uniform(9, 14), size)
        m.curve(name, "rotation", [start, start + fall], lambda t: sway * t)
    return armature("jinbidiaoluo", bones, [m])


def spin(m, name, start, end, half_turn, size):
    """A coin turning about its upright axis: its width swings between full and edge-on."""
    frame, wide = start, True
    while frame <= end:
        m.key(name, "scale", frame, size if wide else size * 0.12, size)
        frame += half_turn
        wide = not wide


# The standing fog is painted whole by hexpop-art as two images: an opaque body, copied rather
# than blended, over cell x 160 to 800 and y 300 to the cell's top, and its hem of thinning puffs
# below it, 308 high (8 of them under the body), ending inside the cell.
FOG_BODY = ("anim_fog_body.png", 80, -260)
FOG_HEM = ("anim_fog_hem.png", 80, -996)


def fog():
    """1yunwu: the fog over a map cell, standing as the painted bank; played, the bank breaks into
    puffs that drift apart and thin away. Its origin sits 400 from the cell's left and 1150 above
    its bottom; the cell is 960 x 1480."""
    rng = random.Random("fog")
    centre = (80, -410)
    m = Movement("Animation1", 96)
    bones = [bone("hem", FOG_HEM[0], x=FOG_HEM[1], y=FOG_HEM[2]),
             bone("body", FOG_BODY[0], z=1, x=FOG_BODY[1], y=FOG_BODY[2])]
    # The bank thins while puffs, unseen at rest, take its place over it and drift apart.
    m.curve("body", "opacity", spread(10, 46, 4), lambda t: 255 * (1 - ease_in_out(t)))
    m.curve("hem", "position", spread(6, 60, 4),
            lambda t: (FOG_HEM[1], FOG_HEM[2] - 260 * ease_in_out(t)))
    m.curve("hem", "opacity", spread(6, 60, 4), lambda t: 255 * (1 - ease_in_out(t)))
    for row, y in enumerate(spread(330, -1030, 4)):
        for column in range(3):
            name = f"puff{row + 1}_{column + 1}"
            x = -200 + 290 * column + (60 if row % 2 else -40) + rng.uniform(-30, 30)
            py = y + rng.uniform(-25, 25)
            size = rng.uniform(1.6, 1.9)
            # All under z 10, where the map hangs its "coming soon" sign.
            bones.append(bone(name, f"anim_fog_{rng.randint(1, 3)}.png", z=2 + row // 2, x=x, y=py,
                              scale_x=size, scale_y=size, opacity=0))
            away = math.atan2(py - centre[1], x - centre[0])
            reach = rng.uniform(300, 460)
            start = 12 + rng.uniform(0, 14) + 10 * math.hypot(x - centre[0], py - centre[1]) / 900
            end = min(96, start + rng.uniform(52, 66))
            frames = spread(start, end, 5)
            dx, dy = math.cos(away) * reach, math.sin(away) * reach
            m.keys(name, "opacity", [(0, 0), (10, 255)] + [
                (f, 255 * (1 - ease_in_out((f - start) / (end - start)))) for f in frames])
            m.curve(name, "position", frames, lambda t: (x + dx * ease_in_out(t), py + dy * ease_in_out(t)))
            m.curve(name, "scale", [start, end], lambda t: (size * (1 + 0.35 * t), size * (1 + 0.35 * t)))
    return armature("1yunwu", bones, [m])


def fireworks():
    """yanhuabaozha: a firework bursting about its origin, one movement per colour."""
    rng = random.Random("fireworks")
    # An outer ring of fast sparks and an inner one of slow ones, so the burst has depth.
    streaks = [(360 * i / 16 + rng.uniform(-6, 6), rng.uniform(150, 190)) for i in range(16)]
    streaks += [(360 * (i + 0.5) / 10 + rng.uniform(-8, 8), rng.uniform(80, 105)) for i in range(10)]
    streaks = [(f"streak{i + 1}", angle, reach) for i, (angle, reach) in enumerate(streaks)]
    crackles = [(f"crackle{i + 1}", rng.uniform(0, 360), rng.uniform(50, 150), rng.uniform(26, 50))
                for i in range(8)]
    bones = [bone("bloom", "anim_bloom_qingse.png", opacity=0)]
    bones += [bone(s[0], "anim_streak_qingse.png", z=1, opacity=0) for s in streaks]
    bones += [bone(c[0], "anim_spark.png", z=2, opacity=0) for c in crackles]
    movements = [firework_movement(colour, streaks, crackles) for colour in FIREWORKS]
    return armature("yanhuabaozha", bones, movements)


def firework_movement(colour, streaks, crackles):
    m = Movement(colour, 66)
    m.key("bloom", "image", 0, f"anim_bloom_{colour}.png")
    m.curve("bloom", "scale", spread(0, 16, 5), lambda t: (0.3 + 1.0 * ease_out(t, 3),) * 2)
    m.fade_out("bloom", 4, 16)
    for name, angle, reach in streaks:
        m.key(name, "image", 0, f"anim_streak_{colour}.png")
        m.curve(name, "position", spread(0, 60, 7), lambda t: flight(angle, reach, 45, t))
        m.key(name, "rotation", 0, -angle)
        m.keys(name, "scale", [(0, (0.5, 0.5)), (8, (1.25, 1.25)), (60, (0.6, 0.6))])
        m.fade_out(name, 30, 60)
    for name, angle, distance, start in crackles:
        x, y = polar(angle, distance)
        m.key(name, "position", 0, x, y - 25)
        m.curve(name, "scale", spread(start, start + 12, 3), lambda t: (1.1 * math.sin(math.pi * t),) * 2)
        m.flash_on(name, start, 12)
    return m


def chest():
    """xiangzi: the chest squashes, flings its lid open and shines, coins leaping out; the last
    frame (open, lit) stays on screen while its coins are offered. Origin: the chest's centre."""
    rng = random.Random("chest")
    m = Movement("Animation1", 78)
    bones = [
        bone("rays", "anim_rays.png", scale_x=0.3, scale_y=0.3, opacity=0),
        bone("burst", "anim_bloom_huangse.png", z=6, y=10, opacity=0),
        bone("chest"),
        bone("hinge", parent="chest", y=-1),
        bone("lid", "anim_chest_lid.png", parent="hinge", z=1, y=34),
        bone("gold", "anim_chest_gold.png", parent="chest", z=2, y=-2, opacity=0),
        bone("body", "anim_chest_body.png", parent="chest", z=3, y=-43),
    ]
    m.keys("chest", "scale", [(0, (1, 1)), (7, (1.1, 0.86)), (13, (0.94, 1.1)), (18, (1, 1))])
    m.keys("chest", "rotation", [(0, 0), (3, -5), (6, 5), (9, -3), (12, 0)])
    # The lid flips over its hinge: squashed flat, swapped for its inside, and swung up past open.
    m.keys("hinge", "scale", [(13, (1, 1)), (17, (1, 0.05)), (18, (1, 0.05)), (23, (1, 1.12)), (27, (1, 1))])
    m.key("lid", "image", 0, "anim_chest_lid.png")
    m.key("lid", "image", 18, "anim_chest_lid_open.png")
    m.key("lid", "position", 17, 0, 34)
    m.key("lid", "position", 18, 0, 44)
    m.curve("gold", "opacity", [17, 22], lambda t: 255 * t)
    m.curve("rays", "scale", spread(18, 32, 4), lambda t: (0.3 + 0.8 * ease_out(t),) * 2)
    m.keys("rays", "opacity", [(18, 0), (26, 255), (78, 220)])
    m.curve("rays", "rotation", [18, 78], lambda t: 50 * t)
    m.curve("burst", "scale", spread(18, 34, 4), lambda t: (0.6 + 1.6 * ease_out(t),) * 2)
    m.keys("burst", "opacity", [(0, 0), (17, 0), (18, 255), (22, 230), (34, 0)])
    for i in range(5):
        name = f"coin{i + 1}"
        bones.append(bone(name, "anim_coin.png", z=4, opacity=0, scale_x=0.7, scale_y=0.7))
        start, x, height = 20 + 3 * i, (i - 2) * 36 + rng.uniform(-8, 8), rng.uniform(120, 170)
        m.curve(name, "position", spread(start, start + 30, 7),
                lambda t: (x * t * 1.6, 10 + height * 4 * t * (1 - t) + 30 * t))
        m.flash_on(name, start, 24)
        spin(m, name, start, start + 30, 7, 0.7)
    for i in range(6):
        name = f"spark{i + 1}"
        bones.append(bone(name, "anim_spark.png", z=5, opacity=0, scale_x=0, scale_y=0))
        start = 24 + 8 * i
        x, y = polar(rng.uniform(0, 360), rng.uniform(70, 125))
        m.key(name, "position", 0, x, y + 20)
        m.curve(name, "scale", spread(start, start + 14, 3), lambda t: (1.1 * math.sin(math.pi * t),) * 2)
        m.flash_on(name, start, 14)
    return armature("xiangzi", bones, [m])


# Files whose armatures draw frames of other sheets than the shared one: the map's fog and chest
# pieces are on a sheet of their own, so play never holds them.
SHEETS_OF = {
    "1yunwu/1yunwu.csb": ["animal/mapfx.json", "animal/fogbank.json"],
    "xiangzi/xiangzi.csb": SHEETS + ["animal/mapfx.json"],
}


def files():
    """Each file the game loads with the armatures it holds."""
    return {
        "baol00/baol00.csb": [burst_armature("baol00", SPLASH, "baol00")],
        "bubble_bomb/PPLqiubaozhazarko0702.csb": [
            burst_armature("PPLqiubaozhazarko0702", SHATTER, "shatter")],
        "pao_1/pao_1.csb": [launcher_glow()],
        "pao_2/pao_2.csb": [ready_halo()],
        "quan/quan.csb": [launcher_rings()],
        "jinbidiaoluo/jinbidiaoluo.csb": [coin_shower()],
        "1yunwu/1yunwu.csb": [fog()],
        "yanhuabaozha/yanhuabaozha.csb": [fireworks()],
        "xiangzi/xiangzi.csb": [chest()],
    }


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets"
    for relative, armatures in files().items():
        path = assets / "animal" / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(file_text(armatures, SHEETS_OF.get(relative, SHEETS)))
        print(path)


if __name__ == "__main__":
    main()
