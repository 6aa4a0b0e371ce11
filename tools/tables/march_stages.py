"""The march map's stage positions: each stage's building (x, y) and reward box (bx, by), in map
units from the map's left edge and down from its top edge, stage 1 first."""

POSITIONS = [
    (75, 315, 131, 216), (163, 147, 248, 109), (328, 27, 398, 95), (415, 181, 414, 251),
    (460, 310, 545, 304), (670, 274, 744, 196), (779, 108, 826, 48), (905, 20, 984, 4),
    (1103, 9, 1155, 81), (1197, 154, 1240, 213), (1290, 264, 1355, 319), (1482, 349, 1565, 255),
    (1581, 158, 1659, 132), (1706, 73, 1756, 13), (1856, 113, 1945, 168),
]


def tables():
    rows = [[str(i + 1)] + [str(v) for v in p] for i, p in enumerate(POSITIONS)]
    return {"march_stage": (["id", "x", "y", "bx", "by"], rows)}
