"""The shape of the campaign map: which stages each chapter holds, which normal stages are boss
stages and how they pair with the super and guild stages."""

import math

NORMAL = [18, 21, 16, 19, 20, 20, 20, 20, 20, 20, 20, 20]
SUPER = [6, 7, 6, 7, 7, 8, 7, 7, 7, 7, 7, 8]
GUILD = [0, 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 8]
CHAPTERS = range(1, 13)
FIRST_GUILD_CHAPTER = 7

# Stage kinds of the campaign table.
ORDINARY, BOSS, SUPER_STAGE = 1, 2, 3


def stage(chapter, n):
    return chapter * 100000 + n


def normal(chapter):
    return [stage(chapter, n) for n in range(1, NORMAL[chapter - 1] + 1)]


def super_stages(chapter):
    first = NORMAL[chapter - 1] + 1
    return [stage(chapter, n) for n in range(first, first + SUPER[chapter - 1])]


def guild(chapter):
    first = NORMAL[chapter - 1] + SUPER[chapter - 1] + 1
    return [stage(chapter, n) for n in range(first, first + GUILD[chapter - 1])]


def bosses(chapter):
    """The normal boss stages, one per super stage, in path order. Chapter 1 opens on a boss stage
    and has one every third stage; the others spread theirs to end on the last stage."""
    n, k = NORMAL[chapter - 1], SUPER[chapter - 1]
    if chapter == 1:
        return [stage(1, 1 + 3 * i) for i in range(k)]
    return [stage(chapter, math.ceil(n * i / k)) for i in range(1, k + 1)]


def kind(stage_id):
    chapter = stage_id // 100000
    if stage_id in super_stages(chapter):
        return SUPER_STAGE
    return BOSS if stage_id in bosses(chapter) else ORDINARY


def battle_of(stage_id):
    """A stage's battle: its id plus 10000, which no stage or guild battle id reaches."""
    return stage_id + 10000
