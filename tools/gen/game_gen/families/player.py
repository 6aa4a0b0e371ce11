"""player: one row per player level 1 to 100. The experience steps are the designer list; the
other columns follow their rules."""

from ..context import read_list

ORDER = 10

KEYS = ["lev", "energy", "exp", "award_energy", "total_exp", "hero_lev", "power", "expedition_mana"]

MAX_LEVEL = 100


def energy_cap(level):
    return 60 if level == 1 else 60 + level


def award_energy(level):
    """Energy granted when the player leaves the level."""
    for top, amount in ((6, 6), (9, 12), (24, 30), (29, 40), (34, 50), (39, 60), (43, 70)):
        if level <= top:
            return amount
    return level + 22


def hero_cap(level):
    return max(level, 10 + level // 2)


def _between(level, a, b, round_to):
    (la, va), (lb, vb) = a, b
    value = va + (vb - va) * (level - la) / (lb - la)
    return int(round(value / round_to) * round_to)


def power(level):
    """A strength figure: 100 a level up to 30, then in uneven steps to 51000 at 100."""
    if level <= 30:
        return 100 * level
    if level <= 80:
        return _between(level, (31, 3200), (80, 24000), 100)
    return _between(level, (80, 24000), (100, 51000), 100)


def expedition_mana(level):
    if level < 30:
        return 12000 * level
    return _between(level, (30, 688831), (100, 1541778), 1)


def build(ctx):
    steps = {int(level): int(exp) for level, exp in read_list("player_exp.tsv")}
    if sorted(steps) != list(range(1, MAX_LEVEL + 1)):
        raise ValueError("player_exp.tsv must list levels 1 to %d" % MAX_LEVEL)
    table = ctx.table("player", KEYS)
    total = 0
    for level in range(1, MAX_LEVEL + 1):
        total += steps[level]
        table.add(lev=level, energy=energy_cap(level), exp=steps[level], award_energy=award_energy(level),
                  total_exp=total, hero_lev=hero_cap(level), power=power(level),
                  expedition_mana=expedition_mana(level))
