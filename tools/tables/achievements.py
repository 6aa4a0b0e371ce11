"""achievement: what the player can achieve, in stages.

Each row: id, the name and description keys (texts in translations/loose2.tsv), the kind the
server judges (1 team level, 2 stages won, 3 heroes owned), the stage targets and the points each
stage gives (parallel lists, rising targets), and whether the list hides it.
"""

KEYS = ["id", "name", "desc", "kind", "targets", "points", "is_hide"]

ACHIEVEMENTS = [
    (1, 1, "10|20|40", "10|20|40", 0),
    (2, 2, "1|5|20", "10|20|40", 0),
    (3, 3, "3|6|10", "10|20|40", 0),
]


def tables():
    rows = [[str(i), f"ACHIEVEMENT_NAME_{i}", f"ACHIEVEMENT_DESC_{i}", str(kind), targets, points, str(hide)]
            for i, kind, targets, points, hide in ACHIEVEMENTS]
    return {"achievement": (KEYS, rows)}
