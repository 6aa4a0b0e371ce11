"""arenas: the daily rewards by rank band of the arena (arena_reward) and the peak arena (top_reward),
the peak arena's hourly reward, its map spots and layouts, and its robot opponents (top_robot)."""

ORDER = 60

RANGES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 70, 100, 200, 300, 400, 500, 700, 1000, 2000, 3000, 4000,
          5000, 7000, 10000, 15000, 100000]

# Per band of the arena: crystals, mana, arena coins, items [(item, count)].
ARENA = [
    (550, 100000, 800, [(50001004, 12), (50001006, 4)]),
    (500, 95000, 780, [(50001004, 10), (50001006, 3)]),
    (460, 90000, 760, [(50001004, 8), (50001006, 3)]),
    (420, 85000, 740, [(50001004, 7), (50001006, 2)]),
    (390, 80000, 720, [(50001004, 6), (50001006, 2)]),
    (360, 75000, 700, [(50001004, 5), (50001006, 1)]),
    (340, 70000, 680, [(50001004, 4), (50001006, 1)]),
    (320, 65000, 650, [(50001004, 3), (50001006, 1)]),
    (310, 60000, 620, [(50001004, 3), (50001003, 3)]),
    (300, 55000, 600, [(50001004, 2), (50001003, 3)]),
    (260, 50000, 590, [(50001004, 1), (50001003, 3)]),
    (230, 45000, 580, [(50001004, 1), (50001003, 2)]),
    (200, 40000, 570, [(50001003, 3), (50001002, 2)]),
    (180, 36000, 560, [(50001003, 2), (50001002, 2)]),
    (160, 32000, 540, [(50001003, 2), (50001002, 1)]),
    (120, 28000, 520, [(50001003, 1), (50001002, 2)]),
    (90, 25000, 500, [(50001002, 2), (50001003, 1)]),
    (80, 22000, 450, [(50001002, 2)]),
    (75, 19000, 400, [(50001002, 1), (50001001, 2)]),
    (70, 16000, 350, [(50001002, 1)]),
    (65, 13000, 300, [(50001001, 3)]),
    (60, 11000, 250, [(50001001, 2)]),
    (55, 9000, 200, [(50001001, 2)]),
    (52, 8000, 150, [(50001001, 2)]),
    (50, 7000, 120, [(50001001, 1)]),
    (48, 6000, 100, [(50001001, 1)]),
    (46, 5500, 80, [(50001001, 1)]),
    (45, 5000, 50, [(50001001, 1)]),
    (45, 2500, 0, []),
    (40, 2000, 0, []),
]

# Per band of the peak arena: crystals, mana, peak coins, items.
PEAK = [
    (450, 400000, 4200, [(50001004, 15), (50001006, 5)]),
    (400, 380000, 3900, [(50001004, 12), (50001006, 4)]),
    (370, 360000, 3600, [(50001004, 10), (50001006, 4)]),
    (340, 340000, 3300, [(50001004, 8), (50001006, 3)]),
    (310, 320000, 3000, [(50001004, 7), (50001006, 3)]),
    (290, 300000, 2800, [(50001004, 6), (50001006, 2)]),
    (270, 280000, 2600, [(50001004, 5), (50001006, 2)]),
    (255, 260000, 2400, [(50001004, 4), (50001006, 1)]),
    (240, 240000, 2250, [(50001004, 3), (50001003, 3)]),
    (225, 220000, 2100, [(50001004, 2), (50001003, 3)]),
    (200, 200000, 2000, [(50001004, 1), (50001003, 3)]),
    (180, 180000, 1900, [(50001004, 1), (50001003, 2)]),
    (160, 160000, 1800, [(50001003, 3), (50001002, 2)]),
    (140, 140000, 1700, [(50001003, 2), (50001002, 2)]),
    (120, 120000, 1600, [(50001003, 2), (50001002, 1)]),
    (100, 100000, 1500, [(50001003, 1), (50001002, 2)]),
    (80, 90000, 1400, [(50001002, 2), (50001003, 1)]),
    (70, 80000, 1300, [(50001002, 2)]),
    (60, 70000, 1200, [(50001002, 1), (50001001, 2)]),
    (50, 60000, 1100, [(50001002, 1)]),
    (40, 50000, 1000, [(50001001, 3)]),
    (35, 45000, 950, [(50001001, 2)]),
    (30, 40000, 900, [(50001001, 2)]),
    (25, 35000, 850, [(50001001, 2)]),
    (20, 30000, 800, [(50001001, 1)]),
    (18, 26000, 780, [(50001001, 1)]),
    (16, 23000, 760, [(50001001, 1)]),
    (15, 20000, 750, [(50001001, 1)]),
    (15, 10000, 0, []),
    (15, 8000, 0, []),
]


def climb_crystals(band):
    """Crystals per place climbed inside a band: 550 in band 2 falling to 0.01 in band 29, none in
    the first and the last band."""
    if band in (1, len(RANGES)):
        return 0
    top, bottom, steps = 550.0, 0.01, len(RANGES) - 3
    return round(top * (bottom / top) ** ((band - 2) / steps), 2)


def bands(ctx, name, coin_column, rows, frame, with_climb):
    keys = ["id", "range", "daily_diamond", "daily_mana", coin_column, "daily_item", "daily_item_num"]
    keys += ["rank_reward_diamond", "frame_id"] if with_climb else ["frame_id"]
    table = ctx.table(name, keys)
    for band, (last, (crystals, mana, coins, items)) in enumerate(zip(RANGES, rows), 1):
        for item, _ in items:
            ctx.items.require(item, name)
        cells = dict(id=band, range=last, daily_diamond=crystals, daily_mana=mana, daily_item=[i for i, _ in items] or [0],
                     daily_item_num=[n for _, n in items] or [0], frame_id=frame if band == 1 else 0)
        cells[coin_column] = coins
        if with_climb:
            cells["rank_reward_diamond"] = climb_crystals(band)
        table.add(**cells)


HOUR_BANDS = [(0, 999, 0), (1000, 1499, 3), (1500, 1999, 6), (2000, 2499, 9), (2500, 2999, 11), (3000, 3099, 13),
              (3100, 3199, 15), (3200, 3299, 17), (3300, 3399, 19), (3400, 3499, 21), (3500, 9999, 23)]
SPOTS = [(166, 68, 0), (55, 250, 0), (214, 147, 0), (277, 320, 0), (408, 181, 0), (646, 70, 1), (794, 180, 1),
         (675, 249, 1), (580, 239, 1)]
LAYOUTS = [[1, 2, 7], [1, 4, 7]]
ROBOTS = 216
ROBOTS_PER_LEVEL = 36


def peak_map(ctx):
    hourly = ctx.table("top_hour_reward", ["id", "integral_min", "integral_max", "hour_reward"])
    for n, (low, high, reward) in enumerate(HOUR_BANDS, 1):
        hourly.add(id=n, integral_min=low, integral_max=high, hour_reward=reward)
    spots = ctx.table("peak_point", ["id", "x", "y", "is_left"])
    for n, (x, y, left) in enumerate(SPOTS, 1):
        spots.add(id=n, x=x, y=y, is_left=left)
    layouts = ctx.table("peak_points", ["id", "points"])
    for n, points in enumerate(LAYOUTS, 1):
        layouts.add(id=n, points=points)


def robots(ctx):
    table = ctx.table("top_robot", ["id", "npc_level", "team1", "team2", "team3", "point", "wins"])
    for n in range(1, ROBOTS + 1):
        first = 10001 + 3 * (n - 1)
        table.add(id=n, npc_level=55 + 5 * ((n - 1) // ROBOTS_PER_LEVEL), team1=first, team2=first + 1,
                  team3=first + 2, point=1017 if n == 1 else 999 + n, wins=(n - 1) % 20 + 1)


def build(ctx):
    bands(ctx, "arena_reward", "daily_arena_coin", ARENA, 120001004, True)
    bands(ctx, "top_reward", "daily_top_coin", PEAK, 120001005, False)
    peak_map(ctx)
    robots(ctx)
