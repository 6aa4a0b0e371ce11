"""Id schemes shared by the tables."""

HERO_COUNT = 95


def hero(h):
    return 10001000 + h


def skill(h, slot):
    """A hero's slot skill: 100 (slot + 1) 0 then the hero's number."""
    return 10000000 + (slot + 1) * 10000 + h


def variant(h, slot, k):
    """Child skills, swaps and follow-ups of a slot skill."""
    return skill(h, slot) + k * 1000


def second_model(h):
    return 10002000 + h


def stone(h):
    return 60001000 + h


def summon(h, n=1):
    return 95000000 + h * 10 + n


def guided_monster(mid):
    """The weaker twin of a chapter-1 campaign monster, fielded by the guided stages: 801 0xxxx."""
    return mid - 10000
