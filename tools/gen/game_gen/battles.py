"""Battle rows: any family adds the battles its stages fight; the battle table is written from here
once every family has built."""

KEYS = ["fight_id", "campaign_type", "map", "bgm", "monster_1", "monster_2", "monster_3", "coordinate1",
        "coordinate2", "coordinate3", "story1_id", "story2_id", "is_npc", "ex_params"]

# Battle modes of the battle entry.
PROLOGUE, GUIDED_STAGE, STAGE, ARENA, MARCH, PEAK, WORLD_BOSS, GUILD, PROPHESY, NEW_YEAR_BOSS, NEW_YEAR_CURE = (
    -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10)
MODES = {-2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
# Grid cells an enemy may be listed on.
COLUMNS, ROWS = (-8, 56), (1, 10)


class Battles:
    def __init__(self, monsters):
        self.monsters = monsters
        self.rows = {}

    def add(self, fight_id, mode, maps, bgm, waves=(), cells=None, stories_before=(), stories_after=(),
            ex_params=()):
        """waves: up to three lists of monster ids; cells: per wave the (column, row) of each monster,
        or None for automatic placement; stories: one id per wave, 0 for none."""
        if fight_id in self.rows:
            raise ValueError("battle %d added twice" % fight_id)
        if mode not in MODES:
            raise ValueError("battle %d: no mode %s" % (fight_id, mode))
        waves = [list(w) for w in waves] + [[]] * (3 - len(waves))
        if len(waves) > 3:
            raise ValueError("battle %d has %d waves" % (fight_id, len(waves)))
        for w in waves:
            for mid in w:
                self.monsters.require(mid, "battle %d" % fight_id)
        if cells is not None:
            cells = [list(c) for c in cells] + [[]] * (3 - len(cells))
            for w, c in zip(waves, cells):
                if len(c) < len(w):
                    raise ValueError("battle %d: %d cells for %d monsters" % (fight_id, len(c), len(w)))
                for x, y in c:
                    if not (COLUMNS[0] <= x <= COLUMNS[1] and ROWS[0] <= y <= ROWS[1]):
                        raise ValueError("battle %d: cell %d,%d is off the grid" % (fight_id, x, y))
        self.rows[fight_id] = dict(
            fight_id=fight_id, campaign_type=mode, map="|".join(maps), bgm=bgm,
            monster_1=waves[0], monster_2=waves[1], monster_3=waves[2],
            coordinate1="", coordinate2="", coordinate3="",
            story1_id=list(stories_before), story2_id=list(stories_after), is_npc=1 if cells is None else 0,
            ex_params=list(ex_params))
        if cells is not None:
            for k in range(3):
                self.rows[fight_id]["coordinate%d" % (k + 1)] = "|".join("%d,%d" % c for c in cells[k])
        return fight_id

    def waves(self, fight_id):
        row = self.rows[fight_id]
        return [row["monster_%d" % k] for k in (1, 2, 3)]

    def write(self, ctx):
        if not self.rows:
            return
        table = ctx.table("battle", KEYS)
        for fight_id in sorted(self.rows):
            table.add(**self.rows[fight_id])
