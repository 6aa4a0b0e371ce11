"""The march: the power thresholds that grade a team (march_advance) and the recommendation groups
of march_recommend_hero."""

from battle_gen import ids

ORDER = 55

FIRST, LAST = (65, [7560, 22680, 30240, 37800]), (100, [19225, 57677, 76903, 96129])
CLEAN = "1,2,3|4,5,6|7,8,9|10,11|12,13,14"
GROUPS = [14, 15, 15, 15, 15, 20]
LEFT_OUT = 41  # the one hero no group recommends


def build(ctx):
    table = ctx.table("march_advance", ["college_level", "rate_fight", "clean_numb"])
    (low, a), (high, b) = FIRST, LAST
    for level in range(low, high + 1):
        f = (level - low) / (high - low)
        table.add(college_level=level, rate_fight=[round(x + (y - x) * f) for x, y in zip(a, b)], clean_numb=CLEAN)
    heroes = [ids.hero(h) for h in range(1, ids.HERO_COUNT + 1) if h != LEFT_OUT]
    cells, start = {}, 0
    for g, size in enumerate(GROUPS, 1):
        cells["recommend_hero%d" % g] = heroes[start:start + size]
        start += size
    table = ctx.table("march_recommend_hero", ["id"] + ["recommend_hero%d" % g for g in range(1, 7)])
    table.add(id=1, **cells)
