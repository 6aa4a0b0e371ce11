"""Heroes and monsters: battle figures (skeleton descriptors with a posed picture), portraits,
card pictures and drawings."""
import json
import math
import random

from . import draw as d
from .looks import looks

SKIN = (0.96, 0.80, 0.66)
HAIR = [(0.15, 0.1, 0.08), (0.45, 0.28, 0.12), (0.85, 0.7, 0.35), (0.6, 0.15, 0.1), (0.85, 0.85, 0.9),
        (0.2, 0.25, 0.5), (0.9, 0.45, 0.6), (0.3, 0.3, 0.3)]
ZOMBIE_SKIN = (0.55, 0.68, 0.50)

# Clip -> (seconds, loops, poses [time, dx, dy, rotation, sx, sy, alpha]); facing +x.
REST = [[0, 0, 0, 0, 1, 1]]


def breathe(t):
    return [[0, 0, 0, 0, 1, 1], [t / 2, 0, 0, 0, 1.0, 1.04], [t, 0, 0, 0, 1, 1]]


def strike(t, reach):
    return [[0, 0, 0, 0], [t * 0.3, -8, 0, -10], [t * 0.45, reach, 4, 22], [t * 0.7, reach * 0.4, 0, 6], [t, 0, 0, 0]]


def big_skill(t, reach):
    return [[0, 0, 0, 0, 1, 1], [t * 0.2, 0, -6, 0, 1.12, 0.82], [t * 0.45, reach * 0.3, 46, -20, 1.2, 1.2],
            [t * 0.65, reach, 0, 28, 1.15, 1.15], [t * 0.8, reach * 0.5, 0, 8, 1.05, 1.05], [t, 0, 0, 0, 1, 1]]


def clips(monster):
    reach = 30 if monster else 40
    run = [[0, 0, 0, 8], [0.125, 0, 9, 8], [0.25, 0, 0, 8], [0.375, 0, 9, 8], [0.5, 0, 0, 8]]
    fall = [[0, 0, 0, 0, 1, 1, 1], [0.2, -10, 14, -20], [0.55, -34, 0, -90, 1, 1, 1], [1.0, -34, 0, -90, 1, 1, 0.4]]
    win = [[0, 0, 0, 0], [0.25, 0, 34, 0, 0.95, 1.08], [0.5, 0, 0, 0, 1.05, 0.95], [0.75, 0, 34, 0, 0.95, 1.08],
           [1.0, 0, 0, 0]]
    out = {
        "stand": (1.2, True, breathe(1.2)), "idle": (1.2, True, breathe(1.2)), "wait": (1.2, True, breathe(1.2)),
        "wait1": (1.2, True, breathe(1.2)), "wait2": (1.2, True, breathe(1.2)), "wait3": (1.2, True, breathe(1.2)),
        "run": (0.5, True, run), "walk": (0.5, True, run),
        "hurt": (0.4, False, [[0, 0, 0, 0], [0.08, -20, 2, -14, 1.04, 0.96], [0.4, 0, 0, 0]]),
        "dead": (1.0, False, fall), "lie": (1.0, True, [[0, -34, 0, -90, 1, 1, 0.4]]),
        "win": (1.0, True, win), "win1": (1.0, True, win),
        "change": (1.0, False, [[0, 0, 0, 0, 1, 1], [0.5, 0, 10, 0, -1, 1], [1.0, 0, 0, 0, 1, 1]]),
        "summon": (1.2, False, [[0, 0, 0, 0, 1, 1, 0.2], [0.6, 0, 0, 0, 1.1, 1.1, 1], [1.2, 0, 0, 0, 1, 1, 1]]),
    }
    for name in ("attack", "attack1", "attack2", "attack3"):
        out[name] = (0.8, False, strike(0.8, reach))
    for i in range(1, 5):
        out[f"skill{i}"] = (1.2, False, big_skill(1.2, reach * (1 + i * 0.25)))
    return out


def descriptor(image, look):
    k = 1.6 if look.boss else 1.0
    w, h = (172 if look.family in ("vehicle", "dog") else 126) * k, 218 * k
    if look.family in ("dog", "crow"):
        h = 138 * k
    anims = {}
    for name, (secs, loop, poses) in clips(look.kind == "monster").items():
        anim = {"duration": secs, "loop": loop, "poses": poses}
        if name.startswith(("attack", "skill")):
            anim["events"] = [{"name": "hit", "time": round(secs * 0.45, 3)}]
        anims[name] = anim
    bones = {
        "Phead": [0, h * 0.88], "Pchest": [0, h * 0.6], "Phurt": [0, h * 0.5], "Pfoot": [0, 0],
        "Pleft": [-w * 0.4, 0], "Pright": [w * 0.4, 0], "Pfootl": [-w * 0.15, 0], "Pfootr": [w * 0.15, 0],
        "Pattack": [w * 0.55, h * 0.55],
    }
    for i in range(1, 5):
        bones[f"Pskill{i}"] = [w * 0.55, h * 0.6]
    bones["Pskill"] = [w * 0.55, h * 0.6]
    body = {
        "animations": anims,
        "bones": {k2: [round(v[0], 1), round(v[1], 1)] for k2, v in bones.items()},
        "skins": ["default", "skin1", "skin2"],
        "attackPoints": [[round(w * 0.55, 1), round(h * 0.55, 1)]],
        "figure": {"image": image, "size": [round(w, 1), round(h, 1)], "anchor": [round(w / 2, 1), round(h * 0.03, 1)]},
    }
    return json.dumps(body, ensure_ascii=False, sort_keys=True, separators=(",", ":")) + "\n"


# --- drawing ------------------------------------------------------------------------------------

def limb(ctx, x0, y0, x1, y1, width, color):
    ctx.set_line_cap(1)  # round
    ctx.set_line_width(width)
    ctx.set_source_rgb(*d.darker(color, 0.55))
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.stroke()
    ctx.set_line_width(width - 2)
    ctx.set_source_rgb(*color)
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.stroke()


def humanoid(ctx, w, h, look):
    """A standing figure facing right, feet on the bottom edge."""
    rng = random.Random(look.seed)
    main, second, light = d.palette(look.seed)
    monster = look.kind == "monster"
    fam = look.family
    skin = ZOMBIE_SKIN if monster and fam not in ("raider", "brute") else SKIN
    if monster:
        main = d.hsv(rng.random(), 0.35, 0.45)
        second = d.hsv(rng.random(), 0.3, 0.3)
    bulk = {"guard": 1.25, "giant": 1.5, "brute": 1.3, "bloater": 1.6, "runner": 0.85}.get(fam, 1.0)
    hunch = 0.18 if monster and fam in ("walker", "runner", "giant", "bloater", "spitter", "screamer") else 0.0
    cx = w * 0.45
    foot = h - 2
    hip = h * 0.52
    sh = h * 0.27
    tw = w * 0.23 * bulk
    lean = hunch * w
    # Legs, the far one darker.
    limb(ctx, cx, hip, cx - w * 0.1, foot, w * 0.14, d.darker(second, 0.7))
    limb(ctx, cx, hip, cx + w * 0.12, foot, w * 0.15, second)
    # Far arm.
    reach = 0.32 if hunch else 0.18
    limb(ctx, cx + lean, sh + 6, cx + lean + w * reach, sh + h * (0.12 if hunch else 0.2), w * 0.08,
         d.darker(skin if hunch else main, 0.7))
    # Torso.
    d.polygon(ctx, [(cx - tw, hip + 2), (cx + tw, hip + 2), (cx + tw + lean, sh), (cx - tw + lean, sh)])
    d.vgrad(ctx, sh, hip, d.lighter(main, 0.2), d.darker(main, 0.75))
    ctx.fill_preserve()
    ctx.set_source_rgb(*d.darker(main, 0.4))
    ctx.set_line_width(2)
    ctx.stroke()
    if monster:  # torn shirt: a few dark gashes
        ctx.set_source_rgb(*d.darker(skin, 0.5))
        for _ in range(3):
            x = cx - tw * 0.7 + rng.random() * tw * 1.4 + lean * 0.5
            y = sh + rng.random() * (hip - sh) * 0.8
            ctx.rectangle(x, y, 3, 5)
            ctx.fill()
    elif look.char:
        d.emblem(ctx, cx + lean * 0.5, (sh + hip) / 2, min(tw * 0.75, w * 0.17), look.seed, look.char, look.rarity)
    if fam == "bloater":
        ctx.arc(cx + lean * 0.6, (sh + hip) / 2 + 4, tw * 0.9, 0, 2 * math.pi)
        d.fill_stroke(ctx, d.lighter(skin, 0.1), d.darker(skin, 0.5))
    # Head.
    hr = w * 0.15 * (1.15 if fam in ("giant", "brute") else 1.0)
    hx, hy = cx + lean * 1.3, sh - hr * 0.9
    ctx.arc(hx, hy, hr, 0, 2 * math.pi)
    d.fill_stroke(ctx, skin, d.darker(skin, 0.5))
    # Eye on the facing side.
    ctx.set_source_rgb(*((0.9, 0.1, 0.1) if monster else (0.1, 0.1, 0.15)))
    ctx.arc(hx + hr * 0.45, hy - hr * 0.1, max(1.5, hr * 0.16), 0, 2 * math.pi)
    ctx.fill()
    # Hair in a colour and cut of the hero's own, then the class's helmet, band or goggles.
    if not monster:
        hair = HAIR[look.seed // 7 % len(HAIR)]
        cut = look.seed // 53 % 4
        ctx.set_source_rgb(*hair)
        ctx.arc(hx - hr * 0.1, hy - hr * 0.25, hr * 1.0, math.pi * 0.85, math.pi * 2.1)
        ctx.fill()
        if cut == 1:  # long at the back
            ctx.rectangle(hx - hr * 1.05, hy - hr * 0.3, hr * 0.7, hr * 1.6)
            ctx.fill()
        elif cut == 2:  # a tail
            limb(ctx, hx - hr, hy - hr * 0.3, hx - hr * 1.9, hy + hr * 0.8, hr * 0.5, hair)
        elif cut == 3:  # spikes
            for k in range(4):
                a = math.pi * (1.05 + k * 0.25)
                d.polygon(ctx, [(hx + hr * math.cos(a - 0.2), hy + hr * math.sin(a - 0.2)),
                                (hx + hr * 1.6 * math.cos(a), hy + hr * 1.6 * math.sin(a)),
                                (hx + hr * math.cos(a + 0.2), hy + hr * math.sin(a + 0.2))])
                ctx.set_source_rgb(*hair)
                ctx.fill()
        if fam == "guard":
            ctx.set_source_rgb(*d.darker(light, 0.8))
            ctx.arc(hx, hy - hr * 0.15, hr * 1.08, math.pi, 2 * math.pi)
            ctx.fill()
            ctx.rectangle(hx - hr * 1.1, hy - hr * 0.2, hr * 2.2, hr * 0.3)
            ctx.fill()
        elif fam == "blade":
            ctx.set_source_rgb(*main)
            ctx.rectangle(hx - hr * 1.0, hy - hr * 0.55, hr * 2.0, hr * 0.25)
            ctx.fill()
        else:
            ctx.set_source_rgb(0.3, 0.8, 0.95)
            ctx.rectangle(hx + hr * 0.1, hy - hr * 0.35, hr * 0.85, hr * 0.35)
            ctx.fill()
    elif look.boss:
        ctx.set_source_rgb(0.95, 0.8, 0.2)
        d.polygon(ctx, [(hx - hr, hy - hr * 0.6), (hx - hr * 0.6, hy - hr * 1.7), (hx - hr * 0.1, hy - hr * 0.9),
                        (hx + hr * 0.4, hy - hr * 1.8), (hx + hr * 0.8, hy - hr * 0.9), (hx + hr * 1.2, hy - hr * 1.6),
                        (hx + hr, hy - hr * 0.6)])
        ctx.fill()
    # Near arm and weapon.
    hand = (cx + lean + w * (reach + 0.06), sh + h * (0.13 if hunch else 0.22))
    limb(ctx, cx + lean, sh + 6, hand[0], hand[1], w * 0.09, skin if hunch or monster else main)
    if not monster:
        if fam == "guard":
            d.rounded(ctx, hand[0] - 2, hand[1] - h * 0.14, w * 0.14, h * 0.28, 4)
            d.fill_stroke(ctx, d.lighter(light, 0.3), d.darker(main, 0.5))
            d.star(ctx, hand[0] + w * 0.05, hand[1], w * 0.05)
            d.fill_stroke(ctx, main)
        elif fam == "blade":
            limb(ctx, hand[0], hand[1], hand[0] + w * 0.18, hand[1] - h * 0.3, 5, (0.86, 0.88, 0.95))
        else:
            limb(ctx, hand[0] - 4, hand[1], hand[0] + w * 0.26, hand[1] - 2, 6, (0.25, 0.25, 0.3))
    elif fam in ("raider", "brute"):
        limb(ctx, hand[0], hand[1], hand[0] + w * 0.2, hand[1] - h * 0.12, 5, (0.45, 0.35, 0.25))
    if look.boss:  # a red glow at the feet marks the boss
        ctx.save()
        ctx.translate(cx, foot - 3)
        ctx.scale(w * 0.42, 5)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(0.95, 0.15, 0.1, 0.8)
        ctx.fill()


def beast(ctx, w, h, look):
    rng = random.Random(look.seed)
    fur = d.hsv(rng.random() * 0.1 + 0.05, 0.35, 0.4)
    if look.family == "crow":
        ctx.move_to(w * 0.2, h * 0.55)
        ctx.curve_to(w * 0.4, h * 0.1, w * 0.7, h * 0.1, w * 0.9, h * 0.45)
        ctx.curve_to(w * 0.6, h * 0.55, w * 0.4, h * 0.6, w * 0.2, h * 0.55)
        d.fill_stroke(ctx, (0.15, 0.15, 0.2), (0.05, 0.05, 0.08))
        ctx.arc(w * 0.55, h * 0.62, w * 0.16, 0, 2 * math.pi)
        d.fill_stroke(ctx, (0.2, 0.2, 0.25))
        ctx.arc(w * 0.72, h * 0.5, w * 0.1, 0, 2 * math.pi)
        d.fill_stroke(ctx, (0.2, 0.2, 0.25))
        d.polygon(ctx, [(w * 0.8, h * 0.47), (w * 0.98, h * 0.52), (w * 0.8, h * 0.56)])
        d.fill_stroke(ctx, (0.9, 0.7, 0.2))
        ctx.set_source_rgb(0.95, 0.1, 0.1)
        ctx.arc(w * 0.75, h * 0.48, 2, 0, 2 * math.pi)
        ctx.fill()
        limb(ctx, w * 0.5, h * 0.75, w * 0.5, h - 2, 3, (0.5, 0.45, 0.2))
        return
    if look.family == "dog":
        d.rounded(ctx, w * 0.15, h * 0.35, w * 0.6, h * 0.32, h * 0.15)
        d.fill_stroke(ctx, fur, d.darker(fur, 0.5))
        for x in (0.22, 0.32, 0.6, 0.68):
            limb(ctx, w * x, h * 0.6, w * (x + 0.03), h - 2, 6, d.darker(fur, 0.8))
        ctx.arc(w * 0.8, h * 0.35, h * 0.16, 0, 2 * math.pi)
        d.fill_stroke(ctx, fur, d.darker(fur, 0.5))
        d.polygon(ctx, [(w * 0.85, h * 0.35), (w * 0.99, h * 0.42), (w * 0.85, h * 0.48)])
        d.fill_stroke(ctx, d.darker(fur, 0.8))
        ctx.set_source_rgb(0.95, 0.1, 0.1)
        ctx.arc(w * 0.84, h * 0.31, 2.5, 0, 2 * math.pi)
        ctx.fill()
        return
    # Vehicle: an armoured box on wheels.
    d.rounded(ctx, w * 0.05, h * 0.35, w * 0.9, h * 0.4, 6)
    d.vgrad(ctx, h * 0.35, h * 0.75, (0.5, 0.52, 0.42), (0.25, 0.27, 0.2))
    ctx.fill()
    ctx.rectangle(w * 0.55, h * 0.22, w * 0.3, h * 0.16)
    d.fill_stroke(ctx, (0.4, 0.42, 0.34), (0.2, 0.2, 0.15))
    ctx.set_source_rgb(0.3, 0.7, 0.9)
    ctx.rectangle(w * 0.7, h * 0.25, w * 0.12, h * 0.08)
    ctx.fill()
    limb(ctx, w * 0.55, h * 0.3, w * 0.25, h * 0.22, 6, (0.2, 0.2, 0.2))
    for x in (0.22, 0.5, 0.78):
        ctx.arc(w * x, h * 0.8, h * 0.13, 0, 2 * math.pi)
        d.fill_stroke(ctx, (0.12, 0.12, 0.12), (0.4, 0.4, 0.4))


def figure_picture(look, w, h):
    surf, ctx = d.canvas(w, h)
    if look.family in ("dog", "crow", "vehicle"):
        beast(ctx, w, h, look)
    else:
        humanoid(ctx, w, h, look)
    return d.png(surf)


def portrait(look, w, h, card=False):
    surf, ctx = d.canvas(w, h)
    main, second, light = d.palette(look.seed)
    if look.kind == "monster":
        main, second = (0.35, 0.12, 0.12) if look.boss else (0.25, 0.3, 0.22), (0.12, 0.12, 0.1)
    # Flat bands rather than a smooth gradient: they read the same and pack far smaller.
    d.rounded(ctx, 0, 0, w, h, min(w, h) * 0.08)
    ctx.set_source_rgb(*d.darker(second, 0.6))
    ctx.fill()
    ctx.arc(w * 0.5, h * 0.42, min(w, h) * 0.42, 0, 2 * math.pi)
    ctx.set_source_rgb(*d.lighter(main, 0.15))
    ctx.fill()
    # The figure's upper half, larger, fills the picture.
    fh = h * (1.15 if card else 1.7)
    fw = fh * 0.6
    ctx.save()
    ctx.translate((w - fw) / 2 - fw * 0.05, h * (0.2 if card else 0.08))
    sub, sctx = d.canvas(int(fw), int(fh))
    if look.family in ("dog", "crow", "vehicle"):
        beast(sctx, fw, fh, look)
    else:
        humanoid(sctx, fw, fh, look)
    ctx.set_source_surface(sub, 0, 0)
    ctx.paint()
    ctx.restore()
    if look.kind == "hero":
        r = min(w, h) * 0.16
        d.emblem(ctx, w - r * 1.15, h - r * 1.15, r, look.seed, look.char, look.rarity)
    ctx.set_line_width(max(3, w * 0.04))
    ctx.set_source_rgb(*d.QUALITY.get(look.rarity, (0.8, 0.8, 0.8)))
    d.rounded(ctx, 1.5, 1.5, w - 3, h - 3, min(w, h) * 0.08)
    ctx.stroke()
    return d.png(surf)


def make(tables, out):
    make_city_people(tables, out)
    by_id = looks(tables)
    for row in tables.rows("model"):
        look = by_id[row["id"]]
        if row["json"] and not out.has(row["json"]):
            image = row["json"].rsplit(".", 1)[0] + ".png"
            k = 1.6 if look.boss else 1.0
            pw, ph = int(64 * k), int(110 * k)
            if look.family in ("vehicle", "dog"):
                pw = int(88 * k)
            if look.family in ("dog", "crow"):
                ph = int(70 * k)
            out.put(image, figure_picture(look, pw, ph))
            out.put(row["json"], descriptor(image, look))
            if row["atlas"]:
                out.put(row["atlas"], atlas_text(image))
        if row["avatars"] and not out.has(row["avatars"]):
            out.put(row["avatars"], portrait(look, *d.size_of(row["avatars"], (100, 100))))
        if row["card"] and not out.has(row["card"]):
            out.put(row["card"], portrait(look, 96, 128, card=True))
        if row["draw"] and not out.has(row["draw"]):
            out.put(row["draw"], portrait(look, 120, 160, card=True))


def atlas_text(image):
    """The atlas beside a descriptor: names the page the figure's picture is drawn from."""
    return image.rsplit("/", 1)[-1] + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"


# --- the city's people ----------------------------------------------------------------------------

WORK_CLIPS = {
    "walk": (0.8, True, [[0, 0, 0, 4], [0.2, 0, 6, 4], [0.4, 0, 0, 4], [0.6, 0, 6, 4], [0.8, 0, 0, 4]]),
    # Hammering, forging and chopping: a swing forward and back.
    "xiuli": (0.9, True, [[0, 0, 0, 0], [0.35, 0, 0, -8], [0.5, 4, 0, 18], [0.9, 0, 0, 0]]),
    "duanzao": (0.8, True, [[0, 0, 0, 0], [0.3, 0, 4, -10], [0.45, 6, 0, 22], [0.8, 0, 0, 0]]),
    "famu": (1.0, True, [[0, 0, 0, 0], [0.4, -4, 0, -16], [0.55, 8, 0, 26], [1.0, 0, 0, 0]]),
    "chi": (1.0, True, [[0, 0, 0, 0, 1, 1], [0.5, 0, 0, 6, 1, 0.96], [1.0, 0, 0, 0, 1, 1]]),
    "shuijiao": (2.0, True, [[0, 0, 0, -90, 1, 1], [1.0, 0, 0, -90, 1.04, 1], [2.0, 0, 0, -90, 1, 1]]),
    "huaquan": (0.6, True, [[0, 0, 0, 0], [0.15, 0, 8, 0], [0.3, 0, 0, 0], [0.6, 0, 0, 0]]),
}


def npc_descriptor(image, clip_names):
    w, h = 110, 190
    anims = {}
    for name in sorted(set(clip_names) | {"walk", "stand"}):
        secs, loop, poses = WORK_CLIPS.get(name, (1.2, True, breathe(1.2)))
        anims[name] = {"duration": secs, "loop": loop, "poses": poses}
    body = {"animations": anims, "bones": {"Phead": [0, h * 0.88], "Pleft": [-w * 0.4, 0], "Pright": [w * 0.4, 0]},
            "figure": {"image": image, "size": [w, h], "anchor": [w / 2, round(h * 0.03, 1)]}}
    return json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n"


def make_city_people(tables, out):
    """The city's workers and zombies; a file several rows name has every clip those rows play."""
    from .base import paths_of, seed_of
    from .looks import Look
    clips, atlases = {}, {}
    for row in tables.rows("building_npc"):
        files = paths_of(row["json"])
        row_clips = set(paths_of(row["walk_animations"]) + paths_of(row["stay_animations"]))
        for i, path in enumerate(files):
            clips.setdefault(path, set()).update(row_clips)
            names = paths_of(row["atlas"])
            if i < len(names):
                atlases[path] = names[i]
    for path in sorted(clips):
        if out.has(path):
            continue
        stem = path.rsplit("/", 1)[-1].rsplit(".", 1)[0]
        image = path.rsplit(".", 1)[0] + ".png"
        seed = seed_of("npc", stem)
        if stem.startswith("zombie"):
            look = Look(stem, "", "monster", "walker", 0, seed)
        else:
            look = Look(stem, "", "hero", ("guard", "blade", "gunner")[seed % 3], 1, seed)
        out.put(image, figure_picture(look, 56, 96))
        out.put(path, npc_descriptor(image, clips[path]))
        if path in atlases:
            out.put(atlases[path], atlas_text(image))
