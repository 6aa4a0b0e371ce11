"""The world boss's segment bars, its trailing bar and the healing bars."""
from .extras import bar

# Segment 1 to 3 in turn, then the trailing bar that runs behind them.
COLOURS = [((0.95, 0.3, 0.25), (0.6, 0.08, 0.08)), ((0.98, 0.62, 0.2), (0.7, 0.32, 0.05)),
           ((0.55, 0.85, 0.3), (0.22, 0.5, 0.1)), ((0.98, 0.95, 0.85), (0.75, 0.7, 0.6))]


def make(tables, out):
    for k, (top, bottom) in enumerate(COLOURS, start=1):
        out.put(f"images/common/large_progress_{k}.png", bar(556, 22, top, bottom))
